// On Windows the desktop display's windows answer assistive technology's requests for their
// accessible objects through the MSAA and UI Automation bridge (platform/msaa), which starts
// with the first such request: until one comes, nothing of the accessibility model is built.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/assistive_technology.h"
#include "platform/classlib/win_control.h"
#include "platform/display_win32/win32_display.h"
#include "platform/msaa/msaa_bridge.h"
#include "platform/user/desktop.h"

namespace app {
namespace {

// The link is the display's object-request handler for its whole life. The bridge is made only by
// the first request that asks for an accessible object, so requests before that are declined and
// nothing of the model is built.
class WindowsLink final : public AssistiveTechnologyLink, private display::ObjectRequests {
 public:
  WindowsLink(user::Desktop& desktop, display::Win32Display& display) : desktop_(desktop), display_(display) {
    display_.setObjectRequests(this);
  }
  // The handler is removed before the bridge goes, so no request can reach a destroyed bridge.
  ~WindowsLink() override {
    display_.setObjectRequests(nullptr);
    bridge_.reset();
  }
  WindowsLink(const WindowsLink&) = delete;
  WindowsLink& operator=(const WindowsLink&) = delete;

 private:
  bool objectRequested(std::uint32_t window, void* nativeWindow, std::uintptr_t flags, std::intptr_t objectId,
                       std::intptr_t& result) override {
    if (!bridge_) {
      if (!msaa::AsksForAccessibleObject(objectId)) return false;
      bridge_ = msaa::StartBridge(Services());
      // ALBUMORA_ACCESSIBILITY_LOG=1 tells when the bridge starts.
      if (const char* log = std::getenv("ALBUMORA_ACCESSIBILITY_LOG"); log != nullptr && std::string(log) == "1") {
        std::cerr << "albumora: accessibility: MSAA and UI Automation" << std::endl;
      }
    }
    // Once started, the bridge answers every request, including ids that would not have started
    // it.
    return bridge_->AnswerObjectRequest(window, nativeWindow, flags, objectId, result);
  }

  void nativeWindowClosing(void* nativeWindow) override {
    // Before the bridge exists there is no closing window to tell it of.
    if (bridge_) bridge_->NativeWindowClosing(nativeWindow);
  }

  msaa::BridgeServices Services() {
    msaa::BridgeServices services;
    // These lambdas hold references to desktop_ and display_; the bridge that keeps them is reset
    // with this link, before those references go.
    services.defer = [&desktop = desktop_](std::function<void()> work) { desktop.queue(std::move(work)); };
    services.elementOfWindow = [](std::uint32_t window) -> std::optional<classlib::AccId> {
      // A window id that maps to no control gives no element.
      classlib::TWinControl* control = classlib::TWinControl::FindControl(user::HWND(window));
      if (control == nullptr) return std::nullopt;
      return control->AccessibleIdOf();
    };
    services.nativeWindowOf = [&desktop = desktop_, &display = display_](classlib::AccId element) -> void* {
      auto* control = dynamic_cast<classlib::TWinControl*>(classlib::AccessibleObject::FromNumber(element.object));
      // A control without an allocated handle has no native window; otherwise its handle's
      // top-level window is looked up in the display.
      if (control == nullptr || !control->HandleAllocated()) return nullptr;
      return display.nativeWindow(desktop.topLevelOf(control->WindowHandle()));
    };
    return services;
  }

  user::Desktop& desktop_;
  display::Win32Display& display_;
  std::unique_ptr<msaa::Bridge> bridge_;
};

}  // namespace

std::unique_ptr<AssistiveTechnologyLink> ConnectAssistiveTechnology(user::Desktop& desktop) {
  // Only a Win32 display can carry the link; any other display gets none.
  auto* display = dynamic_cast<display::Win32Display*>(&desktop.display());
  if (display == nullptr) return nullptr;
  return std::make_unique<WindowsLink>(desktop, *display);
}

}  // namespace app
