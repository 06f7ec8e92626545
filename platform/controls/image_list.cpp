/*
 * Draws one picture of an image list at a point, cut to the list's cell size, either keyed on the
 * transparent colour or as a plain copy.
 */
#include "platform/controls/image_list.h"

#include <algorithm>

namespace controls {

void ImageList::draw(gdi::DeviceContext& dc, int index, int x, int y) const {
  if (!has(index)) return;
  const gdi::Bitmap& picture = images[std::size_t(index)];
  // The source is the smaller of the cell and the bitmap in each direction.
  const gdi::Rect source{0, 0, std::min(width, picture.width()), std::min(height, picture.height())};
  const gdi::Rect dest = source.offsetBy(x, y);
  if (transparentColor) dc.transparentBlt(dest, picture, source, *transparentColor);
  else dc.bitBlt(x, y, source.width(), source.height(), picture, 0, 0);
}

}  // namespace controls
