// Drawing helpers shared by the plain standard controls: a one-pixel frame in two colours
// (light top-left, dark bottom-right, or the reverse) and the text format of an alignment.
#pragma once

#include "platform/classlib/alignment.h"
#include "platform/classlib/canvas.h"
#include "platform/classlib/colors.h"

namespace classlib {

void Draw3DFrame(TCanvas& canvas, const gdi::Rect& r, TColor topLeft, TColor bottomRight);
unsigned AlignmentFormat(TAlignment alignment);

}  // namespace classlib
