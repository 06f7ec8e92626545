// The one-pixel bevel every plain and skinned control draws its 3D edges with: the left and
// top edges in one colour, the right and bottom edges in another (the top-right and
// bottom-left corner pixels belong to the right and bottom edges). A raised edge is a light
// bevel over a dark one, a sunken edge the reverse.
#pragma once

#include "platform/gdi/color.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/geometry.h"

namespace gdi {

// Draws the frame just inside rect; the pen and brush of the context stay as they are.
void drawBevelFrame(DeviceContext& dc, const Rect& rect, Color topLeft, Color bottomRight);

}  // namespace gdi
