// Where the frame puts its window for the window states, as pure functions: the rectangle of a
// maximized window and the place of a minimized window's caption bar in the row of bars that
// fills a work area from its bottom-left corner.
#pragma once

#include <functional>

#include "platform/gdi/geometry.h"

namespace skin {

// The maximized rectangle: the whole monitor (fullScreen) or its work area. A work area as
// large as a monitor that is exactly the screen would hide nothing behind a maximized window
// (an auto-hiding task bar could never come up), so then the rectangle stays 1 pixel inside it
// on every side. maxWidth and maxHeight, when not 0, cap the size (the top-left stays).
gdi::Rect MaximizedBounds(const gdi::Rect& monitor, const gdi::Rect& workArea, gdi::Size screen, bool fullScreen,
                          int maxWidth = 0, int maxHeight = 0);

// Whether another minimized window's bar stands exactly at a top-left point.
using BarTaken = std::function<bool(gdi::Point)>;

// The top-left of a w x h bar: from the area's bottom-left corner to the right, a row higher
// when the row is full; when the rows reach the area's top the bottom-left corner is shared.
gdi::Point MinimizedBarPosition(const gdi::Rect& area, int w, int h, const BarTaken& taken);

}  // namespace skin
