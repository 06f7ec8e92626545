#include "platform/msaa/msaa_bridge.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/msaa/bridge_core.h"
#include "platform/msaa/msaa_accessible.h"
#include "platform/msaa/uia_element.h"
#include "platform/system/shared_library.h"

namespace msaa {

bool AsksForAccessibleObject(std::intptr_t objectId) {
  // The object id travels in lParam as a 32-bit number.
  const LONG id = LONG(objectId);
  return id == LONG(OBJID_CLIENT) || id == kUiaRootObjectId;
}

namespace {

using classlib::AccEvent;
using classlib::AccId;

// The MSAA event of a model event.
DWORD WinEventOf(AccEvent event) {
  switch (event) {
    case AccEvent::FocusChanged: return EVENT_OBJECT_FOCUS;
    case AccEvent::NameChanged: return EVENT_OBJECT_NAMECHANGE;
    case AccEvent::ValueChanged: return EVENT_OBJECT_VALUECHANGE;
    case AccEvent::SelectionChanged: return EVENT_OBJECT_SELECTION;
    case AccEvent::Shown: return EVENT_OBJECT_SHOW;
    case AccEvent::Hidden: return EVENT_OBJECT_HIDE;
    case AccEvent::MenuOpened: return EVENT_SYSTEM_MENUPOPUPSTART;
    case AccEvent::MenuClosed: return EVENT_SYSTEM_MENUPOPUPEND;
    case AccEvent::ChildrenChanged: return EVENT_OBJECT_REORDER;
  }
  return EVENT_OBJECT_REORDER;
}

// Keeps the process's multithreaded apartment alive for as long as it is held. UI Automation
// answers its clients from an apartment of that kind that it starts and ends as their nodes come
// and go; ended while a client's call is still being answered, its teardown waits for that very
// call, and the client's release never returns (seen under wine). Held, the apartment outlives
// every call. CoIncrementMTAUsage exists from Windows 8 on: it is looked up, not imported.
class ApartmentHold {
 public:
  ApartmentHold() {
    std::string failure;
    void* ole = sys::openSharedLibrary("ole32.dll", failure);
    if (ole == nullptr) return;
    sys::SymbolTable table(ole);
    table.take(increment_, "CoIncrementMTAUsage");
    table.take(decrement_, "CoDecrementMTAUsage");
    if (!table.complete() || FAILED(increment_(&cookie_))) cookie_ = nullptr;
  }
  ~ApartmentHold() {
    if (cookie_ != nullptr) decrement_(cookie_);
  }
  ApartmentHold(const ApartmentHold&) = delete;
  ApartmentHold& operator=(const ApartmentHold&) = delete;

 private:
  // The cookie is a handle: a pointer-sized value passed back as it came.
  HRESULT(WINAPI* increment_)(void** cookie) = nullptr;
  HRESULT(WINAPI* decrement_)(void* cookie) = nullptr;
  void* cookie_ = nullptr;
};

class WindowsBridge final : public Bridge, private classlib::AccessibleListener {
 public:
  explicit WindowsBridge(BridgeServices services)
      : core_(std::make_shared<Core>(std::move(services))), alive_(std::make_shared<WindowsBridge*>(this)) {
    // COM's calls for the objects handed out come to this thread through its message loop.
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    classlib::SetAccessibleListener(this);
  }

  ~WindowsBridge() override {
    classlib::SetAccessibleListener(nullptr);
    *alive_ = nullptr;
    if (const UiaFunctions* uia = core_->Uia(); uia != nullptr && core_->Connected()) {
      for (HWND hwnd : served_) uia->returnRawElementProvider(hwnd, 0, 0, nullptr);
    }
    // Objects clients still hold answer from now on that they are not connected.
    core_->Disconnect();
    if (comStarted_) CoUninitialize();
  }

  WindowsBridge(const WindowsBridge&) = delete;
  WindowsBridge& operator=(const WindowsBridge&) = delete;

  bool AnswerObjectRequest(std::uint32_t window, void* nativeWindow, std::uintptr_t flags, std::intptr_t objectId,
                           std::intptr_t& result) override {
    if (!AsksForAccessibleObject(objectId)) return false;
    HWND hwnd = static_cast<HWND>(nativeWindow);
    const std::optional<AccId> element = core_->ElementOfWindow(window, hwnd);
    if (!element) return false;
    if (LONG(objectId) == kUiaRootObjectId) {
      const UiaFunctions* uia = core_->Uia();
      if (uia == nullptr) return false;
      IRawElementProviderSimple* root = MakeUiaElement(core_, *element);
      result = uia->returnRawElementProvider(hwnd, WPARAM(flags), LPARAM(objectId), root);
      root->Release();
      served_.insert(hwnd);
      return true;
    }
    IAccessible* client = MakeAccessible(core_, *element);
    result = LresultFromObject(__uuidof(IAccessible), WPARAM(flags), client);
    client->Release();
    return result > 0;  // a failure is a negative HRESULT
  }

  void NativeWindowClosing(void* nativeWindow) override {
    HWND hwnd = static_cast<HWND>(nativeWindow);
    if (served_.erase(hwnd) == 0) return;
    if (const UiaFunctions* uia = core_->Uia()) uia->returnRawElementProvider(hwnd, 0, 0, nullptr);
  }

 private:
  // Events are told once the handler that raised them is done: a client hooked into the
  // process may call back at once, and must find the state settled.
  void AccessibleEventRaised(AccEvent event, AccId id) override {
    core_->Invalidate();
    pending_.emplace_back(event, id);
    if (flushQueued_) return;
    flushQueued_ = true;
    core_->Defer([alive = alive_] {
      if (*alive != nullptr) (*alive)->Flush();
    });
  }

  void Flush() {
    flushQueued_ = false;
    std::vector<std::pair<AccEvent, AccId>> events;
    events.swap(pending_);
    core_->Invalidate();
    for (const auto& [event, id] : events) Tell(event, id);
  }

  void Tell(AccEvent event, AccId id) {
    const std::optional<Found> found = core_->Resolve(id);
    HWND hwnd = nullptr;
    if (found) {
      hwnd = core_->WindowOf(*found);
      if (hwnd != nullptr) windowOf_[id.Key()] = hwnd;
    } else if (auto it = windowOf_.find(id.Key()); it != windowOf_.end()) {
      hwnd = it->second;  // gone (hidden, closed): the window it was last told in
    }
    if (hwnd == nullptr) return;
    // A window's own element is the window's client object itself; any other element is named
    // by its child id, which the client object answers for.
    const bool ownWindow = found && found->element().parent == 0;
    NotifyWinEvent(WinEventOf(event), hwnd, OBJID_CLIENT, ownWindow ? CHILDID_SELF : core_->ChildIdOf(id));
    if (found) TellUiAutomation(event, *found);
  }

  void TellUiAutomation(AccEvent event, const Found& found) {
    const UiaFunctions* uia = core_->Uia();
    if (uia == nullptr || !uia->clientsAreListening()) return;
    const classlib::AccessibleElement& e = found.element();
    IRawElementProviderSimple* provider = MakeUiaElement(core_, e.id);
    switch (event) {
      case AccEvent::FocusChanged: uia->raiseAutomationEvent(provider, kUiaFocusChangedEvent); break;
      case AccEvent::SelectionChanged: uia->raiseAutomationEvent(provider, kUiaElementSelectedEvent); break;
      case AccEvent::MenuOpened: uia->raiseAutomationEvent(provider, kUiaMenuOpenedEvent); break;
      case AccEvent::MenuClosed: uia->raiseAutomationEvent(provider, kUiaMenuClosedEvent); break;
      case AccEvent::Shown:
        if (e.role == classlib::AccRole::ToolTip) uia->raiseAutomationEvent(provider, kUiaToolTipOpenedEvent);
        break;
      case AccEvent::NameChanged:
      case AccEvent::ValueChanged: {
        const bool name = event == AccEvent::NameChanged;
        VARIANT before, now;
        VariantInit(&before);
        VariantInit(&now);
        now.vt = VT_BSTR;
        now.bstrVal = MakeBstr(name ? e.name : e.value);
        uia->raiseAutomationPropertyChangedEvent(provider, name ? UIA_NamePropertyId : UIA_ValueValuePropertyId, before, now);
        VariantClear(&now);
        // A live status is announced without the focus going there.
        if (e.Has(classlib::asLive)) uia->raiseAutomationEvent(provider, kUiaLiveRegionChangedEvent);
        break;
      }
      case AccEvent::Hidden:
      case AccEvent::ChildrenChanged: break;
    }
    provider->Release();
  }

  std::shared_ptr<Core> core_;
  // Work deferred by the bridge finds it through this, cleared when it ends.
  std::shared_ptr<WindowsBridge*> alive_;
  bool comStarted_ = false;
  ApartmentHold apartment_;
  std::set<HWND> served_;  // windows a UI Automation root was handed out for
  std::vector<std::pair<AccEvent, AccId>> pending_;
  bool flushQueued_ = false;
  std::unordered_map<std::uint64_t, HWND> windowOf_;
};

}  // namespace

std::unique_ptr<Bridge> StartBridge(BridgeServices services) { return std::make_unique<WindowsBridge>(std::move(services)); }

}  // namespace msaa
