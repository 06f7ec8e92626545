// Draws every picture of a skin from its description in a theme: each record's rectangles get
// the look their keys name (normal, hot, pressed, disabled, inactive and restore images).
#pragma once

#include <vector>

#include "platform/gdi/bitmap.h"
#include "skin/data/skin_description.h"

namespace skingen {
struct Theme;
}

namespace skingen {

struct SkinPictures {
  gdi::Bitmap frame;                // [PICTURES] picture, 8 bits
  gdi::Bitmap mask;                 // [PICTURES] mask, 1 bit
  std::vector<gdi::Bitmap> active;  // [PICTURES] activepictures, in index order
};

// The pictures at a whole scale: 1 for the skin's pictures, 2 or 3 for its native art (every
// length of the 1x pictures times the scale, drawn at that size).
SkinPictures PaintSkin(const skin::TbsSkinDescription& description, const Theme& theme, int scale = 1);

}  // namespace skingen
