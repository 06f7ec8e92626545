// Text on skinned controls: one line drawn with a transparent background at a point and
// clipped to a rectangle, and the single-line size used to place it.
#pragma once

#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/geometry.h"
#include "skin/data/skin_types.h"

namespace skin {

// The advance width and cell height of one line in the context's font.
gdi::Size LineExtent(const gdi::DeviceContext& dc, std::string_view text);
// Draws text at (x, y) in the context's font and text colour, nothing outside clip.
void DrawClippedLine(gdi::DeviceContext& dc, int x, int y, std::string_view text, const gdi::Rect& clip);
// The x of a line of width w placed in r by alignment (right: against the right edge; centre:
// centred; left: at the left edge).
int AlignedX(const gdi::Rect& r, int w, TAlignment alignment);

}  // namespace skin
