/*
 * Blits the whole picture to a device context; an empty picture draws nothing.
 */
#include "platform/gdi/dc.h"
#include "skin/data/effect_bmp.h"

namespace skin {

void TbsEffectBmp::DrawAt(gdi::DeviceContext& dc, int x, int y) const {
  if (BufferSize() == 0) return;
  dc.bitBlt(x, y, Width(), Height(), ToBitmap(), 0, 0);
}

}  // namespace skin
