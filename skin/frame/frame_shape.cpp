/*
 * Builds and queries a skinned window's shape from the mask picture. Build cuts the mask into four
 * bands for the current size and stores them with the mask rectangle. It then unites their black
 * pixels with that rectangle into a region. Contains later reads the same stored bands pixel by
 * pixel, so it answers from the last Build until Clear empties them.
 */
#include "skin/frame/frame_shape.h"

#include <span>

#include "skin/data/mask_region.h"
#include "skin/data/raster_geometry.h"

namespace skin {

namespace {

// A band's black pixels at (ox, oy), through the platform's region data.
void AddBand(gdi::Region& shape, const gdi::Bitmap& band, int ox, int oy) {
  if (band.width() < 1 || band.height() < 1) return;
  const std::vector<std::uint8_t> data = MaskToRegionData(band, ox, oy);
  shape.unite(gdi::Region::fromRegionData(data));
}

bool BlackAt(const gdi::Bitmap& band, int x, int y) {
  if (x < 0 || y < 0 || x >= band.width() || y >= band.height()) return false;
  // Only the low 24 bits are compared, so the top byte of the colour is ignored. A point outside
  // the band never counts as black.
  return (band.colorAt(x, y) & 0xFFFFFF) == 0;
}

}  // namespace

std::optional<gdi::Region> FrameShape::Build(const FrameSkinInfo& skin, const FrameGeometry& geometry,
                                             const gdi::Bitmap& mask) {
  if (mask.empty()) {
    Clear();
    return std::nullopt;
  }
  const SkinGeometry g{gdi::Rect{0, 0, mask.width(), mask.height()}, skin.lefttoppoint, skin.righttoppoint,
                       skin.leftbottompoint, skin.rightbottompoint, skin.maskrectarea};
  TargetGeometry n{geometry.leftTop, geometry.rightTop, geometry.leftBottom, geometry.rightBottom,
                   geometry.maskRectArea, geometry.width, geometry.height};
  bands_ = BuildMaskBands(g, n, mask);
  maskRectArea_ = geometry.maskRectArea;
  const gdi::Rect& m = maskRectArea_;
  gdi::Region shape(m);
  AddBand(shape, bands_.top, 0, 0);
  AddBand(shape, bands_.bottom, 0, m.bottom);
  AddBand(shape, bands_.left, 0, m.top);
  AddBand(shape, bands_.right, m.right, m.top);
  return shape;
}

void FrameShape::Clear() {
  bands_ = FrameBands{};
  maskRectArea_ = gdi::Rect{};
}

bool FrameShape::Contains(gdi::Point p) const {
  const gdi::Rect& m = maskRectArea_;
  if (m.contains(p)) return true;
  // Points on or above the rectangle's top, or on or below its bottom, are looked up in the top or
  // bottom band, corners included. The bottom band's rows start at m.bottom. The side bands' rows
  // start at m.top, and the right band's columns start at m.right.
  if (p.y <= m.top) return BlackAt(bands_.top, p.x, p.y);
  if (p.y >= m.bottom) return BlackAt(bands_.bottom, p.x, p.y - m.bottom);
  if (p.x <= m.left) return BlackAt(bands_.left, p.x, p.y - m.top);
  return BlackAt(bands_.right, p.x - m.right, p.y - m.top);
}

}  // namespace skin
