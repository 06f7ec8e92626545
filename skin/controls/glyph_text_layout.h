// Where a button puts its glyph and its caption inside a rectangle: beside each other (left,
// right, above or below), centred together or at a margin from the edge, moved by one pixel
// while pressed. The positions are a pure function; DrawGlyphAndText draws them.
#pragma once

#include <string_view>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/geometry.h"

namespace skin {

enum TbsButtonLayout : int { blGlyphLeft = 0, blGlyphRight = 1, blGlyphTop = 2, blGlyphBottom = 3 };

struct GlyphTextPlacement {
  gdi::Point glyph;
  gdi::Point text;
};

// glyphWidth is one image's width; margin -1 centres glyph and text together.
GlyphTextPlacement PlaceGlyphAndText(const gdi::Rect& r, int margin, TbsButtonLayout layout, int spacing,
                                     gdi::Size glyph, gdi::Size text, bool pressed);

// Draws the caption (transparent background, in the context's font and text colour, "&" marking
// the accelerator) and then image `index` (from 1) of the numGlyphs-image strip glyph.
void DrawGlyphAndText(gdi::DeviceContext& dc, const gdi::Rect& r, int margin, bool pressed, int index,
                      int numGlyphs, const gdi::Bitmap& glyph, std::string_view text, TbsButtonLayout layout,
                      int spacing);

}  // namespace skin
