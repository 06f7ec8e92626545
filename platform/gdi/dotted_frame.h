// The keyboard-focus outline of plain and skinned controls: a one-pixel frame of every other
// pixel, starting at the top-left corner, so two frames drawn on one rectangle cover the same
// pixels and the later one's colour wins.
#pragma once

#include "platform/gdi/color.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/geometry.h"

namespace gdi {

// Draws the dotted frame just inside rect in colour; the pen and brush of the context stay.
void drawDottedFrame(DeviceContext& dc, const Rect& rect, Color colour);

}  // namespace gdi
