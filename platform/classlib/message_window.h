// Hidden windows that only receive messages, for components that are no windows themselves
// (a timer's WM_TIMER, a tray icon's callbacks).
#pragma once

#include "platform/user/window_class.h"

namespace classlib {

// A hidden, zero-sized popup window of the class (registered on first use) whose messages go to
// proc.
user::HWND AllocateHWnd(const char* className, user::WindowProc proc);
// Destroys such a window, when the desktop still exists and this is its user-interface thread.
void DeallocateHWnd(user::HWND window);

}  // namespace classlib
