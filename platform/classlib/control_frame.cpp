/*
 * Draws a one-pixel two-colour bevel through the canvas's device context, and maps a text
 * alignment to a draw-text format flag.
 */
#include "platform/classlib/control_frame.h"

#include "platform/gdi/bevel.h"
#include "platform/gdi/dc.h"

namespace classlib {

void Draw3DFrame(TCanvas& canvas, const gdi::Rect& r, TColor topLeft, TColor bottomRight) {
  // Nothing is drawn while the canvas has no device context.
  if (gdi::DeviceContext* dc = canvas.Handle()) gdi::drawBevelFrame(*dc, r, ColorToRGB(topLeft), ColorToRGB(bottomRight));
}

unsigned AlignmentFormat(TAlignment alignment) {
  return alignment == taCenter ? gdi::DT_CENTER : alignment == taRightJustify ? gdi::DT_RIGHT : gdi::DT_LEFT;
}

}  // namespace classlib
