/*
 * Draws the frame as four one-pixel filled strips.
 */
#include "platform/gdi/bevel.h"

namespace gdi {

void drawBevelFrame(DeviceContext& dc, const Rect& rect, Color topLeft, Color bottomRight) {
  if (rect.isEmpty()) return;
  // The top and left strips stop one pixel short, so a 4 x 3 rectangle gets a 3-pixel top strip.
  dc.fillRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
  dc.fillRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
  dc.fillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
  dc.fillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

}  // namespace gdi
