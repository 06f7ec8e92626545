// Window shapes from mask pictures: black pixels are inside, every other colour outside.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"
#include "skin/data/raster_geometry.h"

namespace skin {

// Platform region data of the bitmap's black pixels moved by (ox, oy): a 32-byte header
// (size 32, type 1, rectangle count, region size 0, bounding rectangle ox, oy, ox + width,
// oy + height) and one rectangle per run of black pixels in a row, top to bottom and left to
// right. Any number of runs is kept. An empty bitmap gives no data (an empty vector).
std::vector<std::uint8_t> MaskToRegionData(const gdi::Bitmap& bitmap, int ox, int oy);

// The region of the bitmap's black pixels (empty for an empty bitmap).
gdi::Region RegionFromMask(const gdi::Bitmap& bitmap);

// The window region of a skinned window of n.width x n.height: the client rectangle n.cl and
// the black pixels of the four mask bands around it. Nothing (the window keeps its
// rectangle) when the right-top point lies left of the left-top point, the left-bottom point
// above it, or the client rectangle is null.
std::optional<gdi::Region> BuildSkinRegion(const SkinGeometry& g, const TargetGeometry& n, const gdi::Bitmap& mask);

}  // namespace skin
