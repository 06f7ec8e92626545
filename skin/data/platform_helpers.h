// What the skins ask of the windowing system: its version (for layered-window transparency),
// window opacity and the monitor area a window lies on. They use the desktop of this process;
// without one they report nothing and change nothing.
#pragma once

#include <cstdint>

#include "platform/gdi/geometry.h"
#include "platform/user/types.h"

namespace skin {

// The windowing system reports version 5.1: the generation with layered windows, so both
// answer true.
bool IsWindowsXP();
bool HasLayeredWindows();
// Sets the opacity of a layered top-level window (colour key 0, alpha only); nothing happens
// for another window or without a desktop.
void SetWindowAlpha(user::HWND window, std::uint8_t alpha);
// The work area (workArea true) or the whole area of the monitor nearest to the window when
// there is more than one monitor; otherwise the desktop's work area, or the screen rectangle
// 0, 0, screen width, screen height. An empty rectangle without a desktop.
gdi::Rect GetMonitorArea(user::HWND window, bool workArea);

}  // namespace skin
