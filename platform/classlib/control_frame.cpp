#include "platform/classlib/control_frame.h"

#include "platform/gdi/dc.h"

namespace classlib {

void Draw3DFrame(TCanvas& canvas, const gdi::Rect& r, TColor topLeft, TColor bottomRight) {
  canvas.PenColor = topLeft;
  canvas.MoveTo(r.left, r.bottom - 1);
  canvas.LineTo(r.left, r.top);
  canvas.LineTo(r.right - 1, r.top);
  canvas.PenColor = bottomRight;
  canvas.LineTo(r.right - 1, r.bottom - 1);
  canvas.LineTo(r.left - 1, r.bottom - 1);
}

unsigned AlignmentFormat(TAlignment alignment) {
  return alignment == taCenter ? gdi::DT_CENTER : alignment == taRightJustify ? gdi::DT_RIGHT : gdi::DT_LEFT;
}

}  // namespace classlib
