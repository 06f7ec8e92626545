/*
 * Sets every other pixel along the four edges just inside rect, stepping by two from the top-left
 * corner; an empty rect draws nothing.
 */
#include "platform/gdi/dotted_frame.h"

namespace gdi {

void drawDottedFrame(DeviceContext& dc, const Rect& rect, Color colour) {
  for (int x = rect.left; x < rect.right; x += 2) {
    dc.setPixel(x, rect.top, colour);
    dc.setPixel(x, rect.bottom - 1, colour);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    dc.setPixel(rect.left, y, colour);
    dc.setPixel(rect.right - 1, y, colour);
  }
}

}  // namespace gdi
