// The window shape of a skinned frame: the mask picture's four border bands laid out for the
// window's size, the window region they make with the solid mask rectangle, and the point test
// the hit test uses near the edges (one mask pixel per point).
#pragma once

#include <optional>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"
#include "skin/data/frame_bands.h"
#include "skin/frame/frame_geometry.h"

namespace skin {

class FrameShape {
 public:
  // Cuts the mask into its bands for geometry.width x geometry.height (the mask picture with
  // the frame's corner points and "maskrectarea" in place of the client rectangle) and
  // returns the region: geometry.maskRectArea united with every band's black pixels at its
  // place. An empty mask empties the shape and returns nothing.
  std::optional<gdi::Region> Build(const FrameSkinInfo& skin, const FrameGeometry& geometry, const gdi::Bitmap& mask);
  // Forgets the bands (the region was dropped).
  void Clear();
  bool Empty() const { return bands_.top.empty() && bands_.bottom.empty() && bands_.left.empty() && bands_.right.empty(); }

  // Inside the mask rectangle, or on a black pixel of the band the point falls in.
  bool Contains(gdi::Point p) const;

  const FrameBands& Bands() const { return bands_; }

 private:
  FrameBands bands_;
  gdi::Rect maskRectArea_;
};

}  // namespace skin
