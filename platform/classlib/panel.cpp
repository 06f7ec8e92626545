/*
 * Publishes TPanel's properties to the class registry and paints the panel as a filled rectangle
 * with up to two bevels and a single-line caption. Every bevel setter realigns as well as
 * repaints, because BorderDepth shrinks AlignRect, the area left for child controls. SetAlignment
 * only repaints.
 */
#include "platform/classlib/panel.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/control_frame.h"

namespace classlib {

const EnumInfo& BevelCutInfo() {
  static const EnumInfo info{"TBevelCut", {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}}};
  return info;
}

const ClassInfo& TPanel::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TPanel>("TPanel", TCustomControl::ClassType())
          .String("Caption", &TPanel::Caption, &TPanel::SetCaption)
          .Enumeration("BevelOuter", BevelCutInfo(), &TPanel::BevelOuter, &TPanel::SetBevelOuter)
          .Enumeration("BevelInner", BevelCutInfo(), &TPanel::BevelInner, &TPanel::SetBevelInner)
          .Length("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
          .Enumeration("Alignment", AlignmentInfo(), &TPanel::Alignment, &TPanel::SetAlignment)
          .Creatable()
          .Build();
  return info;
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetBevelOuter(TBevelCut value) {
  bevelOuter_ = value;
  Realign();
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
  bevelInner_ = value;
  Realign();
  Invalidate();
}

void TPanel::SetBevelWidth(int value) {
  // Widths below 1 are raised to 1, so 0 or a negative value gives a one-pixel bevel.
  bevelWidth_ = value < 1 ? 1 : value;
  Realign();
  Invalidate();
}

void TPanel::SetAlignment(TAlignment value) {
  alignment_ = value;
  Invalidate();
}

// Each bevel that is not bvNone takes bevelWidth_ pixels, and bvSpace counts too. For example, a
// raised outer and a lowered inner bevel of width 2 give a depth of 4.
int TPanel::BorderDepth() const {
  return (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
}

gdi::Rect TPanel::AlignRect() const {
  const int depth = BorderDepth();
  return ClientRect().inflatedBy(-depth, -depth);
}

void TPanel::WndProc(TMessage& message) { TCustomControl::WndProc(message); }

void TPanel::Paint() {
  TCanvas& c = Canvas();
  gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  // The outer bevel is drawn first, then the inner one. Each pass draws one frame per pixel of
  // width and shrinks r by one pixel, so after the loop r matches AlignRect. A bvSpace cut only
  // shrinks r.
  for (TBevelCut cut : {bevelOuter_, bevelInner_}) {
    if (cut == bvNone) continue;
    for (int i = 0; i < bevelWidth_; ++i) {
      if (cut != bvSpace) {
        // A raised cut passes highlight then shadow to Draw3DFrame, and a lowered cut passes them
        // swapped.
        const TColor light = cut == bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor dark = cut == bvRaised ? clBtnShadow : clBtnHighlight;
        Draw3DFrame(c, r, light, dark);
      }
      r = r.inflatedBy(-1, -1);
    }
  }
  const unsigned format = AlignmentFormat(alignment_) | gdi::DT_VCENTER | gdi::DT_SINGLELINE;
  // The caption keeps one more pixel off the left and right edges and is centred vertically on a
  // single line.
  c.TextRect(r.inflatedBy(-1, 0), Caption(), format);
}

}  // namespace classlib
