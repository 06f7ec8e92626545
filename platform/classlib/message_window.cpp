/*
 * Creates and destroys hidden message-only windows: each class is registered with the current
 * desktop on first use, and each window sends its messages to the caller's procedure.
 */
#include "platform/classlib/message_window.h"

#include "platform/user/desktop.h"
#include "platform/user/styles.h"

namespace classlib {

user::HWND AllocateHWnd(const char* className, user::WindowProc proc) {
  user::Desktop& d = user::Desktop::current();
  if (!d.isClassRegistered(className)) {
    user::WindowClass windowClass;
    windowClass.name = className;
    d.registerClass(windowClass);
  }
  const user::HWND window = d.createWindow(0, className, "", user::WS_POPUP, 0, 0, 0, 0);
  d.setWindowProc(window, std::move(proc));
  return window;
}

void DeallocateHWnd(user::HWND window) {
  if (!window) return;
  // When there is no current desktop or the call comes from another thread, nothing is done.
  if (user::Desktop* d = user::Desktop::currentOrNull(); d != nullptr && d->isUiThread()) d->destroyWindow(window);
}

}  // namespace classlib
