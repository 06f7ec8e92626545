/*
 * Computes an edit box's client area, its text rectangle and its button rectangle from the window
 * size. Unskinned, it uses a fixed two-pixel frame and a square button at the right. Skinned, it
 * stretches the skin's rectangles with the width, and also with the height when the skin font is
 * off.
 */
#include "skin/controls/skin_edit_geometry.h"

namespace skin {

namespace {
constexpr int kPlainFrame = 2;
}

Rect EditClientArea(const EditGeometryInput& in) {
  if (!in.skinned) {
    // With a button, the right inset also covers a square button as wide as the height; e.g. width
    // 100, height 20 gives a right edge of 100 - 22 = 78.
    const int right = in.buttonMode ? in.height + kPlainFrame : kPlainFrame;
    return {kPlainFrame, kPlainFrame, in.width - right, in.height - kPlainFrame};
  }
  const Rect& s = in.skinRect;
  const Rect& c = in.skinClientRect;
  // Left and top come straight from the client rect, while right and bottom keep the skin's own
  // right and bottom margins; e.g. skin 60 wide, client right 50, window 100 gives 100 - 10 = 90.
  return {c.left, c.top, in.width - (WidthOfRect(s) - c.right), in.height - (HeightOfRect(s) - c.bottom)};
}

EditRects CalcEditRects(const EditGeometryInput& in) {
  EditRects out;
  if (!in.skinned) {
    if (in.buttonMode) out.buttonRect = {in.width - in.height, 0, in.width, in.height};
    const int right = in.buttonMode ? out.buttonRect.left : in.width;
    out.editArea = {kPlainFrame, kPlainFrame, right - kPlainFrame, in.height - kPlainFrame};
    return out;
  }
  const int dw = in.width - WidthOfRect(in.skinRect);
  out.editArea = in.skinClientRect;
  out.editArea.right += dw;
  if (in.buttonMode) {
    out.buttonRect = in.buttonRect;
    // Only a button that starts inside the skin's right part moves with the extra width; one
    // further left stays put.
    if (out.buttonRect.left >= WidthOfRect(in.skinRect) - in.rightPartWidth) out.buttonRect = out.buttonRect.offsetBy(dw, 0);
  }
  if (!in.useSkinFont) {
    const int dh = in.height - HeightOfRect(in.skinRect);
    out.editArea.bottom += dh;
    if (in.buttonMode) out.buttonRect.bottom += dh;
  }
  return out;
}

int EditBoundsHeight(const EditGeometryInput& in, int requested, int fontHeight) {
  if (!in.useSkinFont) return fontHeight;
  if (in.skinned) return HeightOfRect(in.skinRect);
  return requested;
}

}  // namespace skin
