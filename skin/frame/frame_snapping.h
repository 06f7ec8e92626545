// Magnetic edges: a window being dragged sticks to the edges of its work area once one of its
// edges comes closer than a given number of pixels to one of the area's edges.
#pragma once

#include "platform/gdi/geometry.h"

namespace skin {

// The snapped top-left of a window of the given size proposed at topLeft. Each edge snaps only
// strictly inside the magnetic band (closer than magneticSize pixels, on either side of the
// area's edge); left before top, and the right and bottom edges are tested with the already
// snapped left and top, so a window as large as the area ends at its right and bottom edges.
gdi::Point SnapToArea(const gdi::Rect& area, int magneticSize, gdi::Point topLeft, gdi::Size size);

}  // namespace skin
