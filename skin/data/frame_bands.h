// The four band pictures of a skinned frame (top, bottom, left and right of the client area),
// cut from the frame picture, and the same bands cut from the frame's mask picture.
#pragma once

#include "platform/gdi/bitmap.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/raster_images.h"

namespace skin {

// A band that is not made stays an empty bitmap.
struct FrameBands {
  gdi::Bitmap top;
  gdi::Bitmap bottom;
  gdi::Bitmap left;
  gdi::Bitmap right;
};

// The bands of a frame of n.width x n.height from the frame picture (g.sr is the whole
// picture). Top and bottom bands tile their middles from their column 0; the side bands are
// as high as the client rectangle n.cl.
FrameBands BuildFrameBands(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n,
                           StretchFlags stretch);
// The same bands built in the memory bands already has (a painter's bands from its last paint):
// the pixels come out exactly as in new bands, whatever bands held before.
void BuildFrameBands(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n, StretchFlags stretch,
                     FrameBands& bands);

// The bands of the mask picture for a frame n.width wide, tiled only: top and bottom bands
// tile their middles from the left-top (left-bottom) point, the side bands from their row 0.
FrameBands BuildMaskBands(const SkinGeometry& g, const TargetGeometry& n, const gdi::Bitmap& mask);

}  // namespace skin
