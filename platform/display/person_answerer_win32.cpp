// A person's message box on Windows: the system's own (MessageBoxW), owned by the system's
// window that shows the box's owner, shown on the user-interface thread like every box.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/display/message_box_answerers.h"
#include "platform/display_win32/native_message_box.h"
#include "platform/display_win32/win32_display.h"

namespace display {

namespace {

// The system's window of the owner's top-level window, when the desktop shows it on the
// Win32 display; null otherwise.
void* nativeOwner(user::HWND owner) {
  user::Desktop* desktop = user::Desktop::currentOrNull();
  if (desktop == nullptr || !owner || !desktop->isWindow(owner)) return nullptr;
  const auto* shown = dynamic_cast<const Win32Display*>(&desktop->display());
  return shown != nullptr ? shown->nativeWindow(desktop->topLevelOf(owner)) : nullptr;
}

// Presses the box's close answer while it is shown, from the thread that asks for the end:
// the first tries may come before the system has made the box (seconds, on a busy machine), so
// it tries until the box has answered. Asked on the box's own thread (from a window procedure
// run by the box's loop), it can only post the answer once and return to that loop.
class BoxCloser {
 public:
  BoxCloser(unsigned long thread, int answer) : thread_(thread), answer_(answer) {}
  void CloseWhileShown() {
    if (win32::currentThreadId() == thread_) {
      win32::closeMessageBoxes(thread_, answer_);
      return;
    }
    while (shown_.load()) {
      win32::closeMessageBoxes(thread_, answer_);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  void Answered() { shown_.store(false); }

 private:
  unsigned long thread_;
  int answer_;
  std::atomic<bool> shown_{true};
};

}  // namespace

user::MessageBoxAnswerer personAnswerer(std::stop_token closing) {
  return [closing](const user::MessageBoxRequest& request) {
    const int closed = messageBoxCloseAnswer(request.type);
    if (closing.stop_requested()) return closed;
    BoxCloser closer(win32::currentThreadId(), closed);
    const std::stop_callback close(closing, [&closer] { closer.CloseWhileShown(); });
    const int answer = win32::showMessageBox(nativeOwner(request.owner), request.text, request.caption, request.type);
    closer.Answered();
    if (closing.stop_requested() || answer == 0) return closed;
    return answer;
  };
}

}  // namespace display
