// Skin images of any size: a skin image's corners and edge ends are copied unscaled and the
// parts between them tiled (or stretched) to fill a target of another size.
#pragma once

#include "platform/gdi/bitmap.h"
#include "skin/data/raster_geometry.h"

namespace skin {

// Which band middles of a skin image are stretched instead of tiled.
struct StretchFlags {
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
};

// target := width x height(sr): sr's left leftWidth columns at the left, its right rightWidth
// columns at the right, and the columns between them tiled in between.
void CutHorizontal(int leftWidth, int rightWidth, gdi::Bitmap& target, int width, const Rect& sr,
                   const gdi::Bitmap& picture);
// As CutHorizontal without a right end: the middle is tiled up to the target's right edge.
void CutHorizontalOpenRight(int leftWidth, int rightWidth, gdi::Bitmap& target, int width, const Rect& sr,
                            const gdi::Bitmap& picture);
// target := width(sr) x height: the same on rows.
void CutVertical(int topHeight, int bottomHeight, gdi::Bitmap& target, int height, const Rect& sr,
                 const gdi::Bitmap& picture);

// target := the nine-zone image of g at the size and geometry of n. Left blank (black) when
// the right-bottom point shares an x or y with the left-top point, or the picture is empty.
void BuildSkinImage(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n, gdi::Bitmap& target,
                    StretchFlags stretch, bool fillClient);
void BuildSkinImageTiled(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n,
                         gdi::Bitmap& target, bool fillClient);
// The nine-zone image without the right band and the right corners: the top and bottom
// bands' middles are tiled up to the right edge, and so is the client fill. Each band tiles
// its middle piece at the piece's own width.
void BuildSkinImageOpenRight(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n,
                             gdi::Bitmap& target, bool fillClient);

}  // namespace skin
