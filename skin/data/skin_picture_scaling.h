// Scaling one skin picture to a factor from its piece layout: the whole picture cut into cells
// at the layout's lines, each cell scaled on its own to its edges' rounded places, then the
// layout's pieces painted on their own into their places. Drawn from native art where the
// skin has it for the factor or a larger one (reduced from that), else from the 1x picture.
#pragma once

#include <map>

#include "platform/gdi/bitmap.h"
#include "skin/data/skin_piece_layout.h"

namespace skin {

// A picture's native higher-resolution art, by whole factor (2, 3).
using NativePictureArt = std::map<int, gdi::Bitmap>;

// The whole factor of the art a picture is drawn from at factor: the smallest native factor at
// least as large whose art is exactly that many times the 1x size, or 1.
int SourceFactorFor(const gdi::Bitmap& at1x, const NativePictureArt& native, double factor);

// The picture at factor: round(W * factor) x round(H * factor).
gdi::Bitmap ScaleSkinPicture(const gdi::Bitmap& at1x, const NativePictureArt& native, const PictureLayout& layout,
                             double factor);

}  // namespace skin
