#include "platform/gdi/dc.h"
#include "skin/data/effect_bmp.h"

namespace skin {

void TbsEffectBmp::DrawAt(gdi::DeviceContext& dc, int x, int y) const {
  if (width_ == 0 || height_ == 0) return;
  dc.bitBlt(x, y, width_, height_, ToBitmap(), 0, 0);
}

}  // namespace skin
