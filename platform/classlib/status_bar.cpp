/*
 * Publishes the properties of the panel and the bar and draws the bar. Any item update from the
 * panel collection invalidates the bar. PanelRect lays the panels out from left to right, and
 * Paint draws either one sunken box for the simple text or one sunken box per panel with its text
 * aligned inside.
 */
#include "platform/classlib/status_bar.h"

#include <algorithm>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/control_frame.h"

namespace classlib {

const ClassInfo& TStatusPanel::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TStatusPanel>("TStatusPanel", TCollectionItem::ClassType())
          .String("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
          .Length("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth)
          .Enumeration("Alignment", AlignmentInfo(), &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
          .Build();
  return info;
}

void TStatusPanel::SetText(const std::string& text) {
  text_ = text;
  Changed();
}

void TStatusPanel::SetWidth(int width) {
  // Negative widths become 0, so a panel's rectangle never runs backwards.
  width_ = std::max(0, width);
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

const ClassInfo& TStatusBar::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TStatusBar>("TStatusBar", TCustomControl::ClassType())
          .String("Caption", &TStatusBar::Caption, &TStatusBar::SetCaption)
          .Collection("Panels", [](TStatusBar& s) -> TCollection& { return s.Panels(); })
          .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel)
          .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
          .Creatable()
          .Build();
  return info;
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner), panels_(this) {
  // Any item update reported by the collection repaints the whole bar.
  panels_.OnUpdate = [this](TCollectionItem*) { Invalidate(); };
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool value) {
  simplePanel_ = value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
  simpleText_ = text;
  Invalidate();
}

gdi::Rect TStatusBar::PanelRect(int index) const {
  const gdi::Rect client = ClientRect();
  int x = 0;
  for (int i = 0; i < panels_.Count(); ++i) {
    const bool last = i == panels_.Count() - 1;
    // Only the earlier panels use their Width. The last one stretches to the client's right edge,
    // or gets 0 when the others already overflow. With a 200-wide client and widths 50, 80 and 50,
    // the panels span 0..50, 50..130 and 130..200.
    const int width = last ? std::max(0, client.right - x) : panels_.Items(i)->Width();
    if (i == index) return {x, client.top, x + width, client.bottom};
    x += width;
  }
  // An index outside 0..Count-1 gives an empty rectangle.
  return {};
}

void TStatusBar::Paint() {
  TCanvas& c = Canvas();
  const gdi::Rect r = ClientRect();
  c.BrushColor = Color();
  c.FillRect(r);
  auto sunken = [&c](const gdi::Rect& box) { Draw3DFrame(c, box, clBtnShadow, clBtnHighlight); };
  // With no panels the single box is drawn even when SimplePanel is off, with no text in it.
  if (simplePanel_ || panels_.Count() == 0) {
    const gdi::Rect box = r.inflatedBy(0, -2);
    sunken(box);
    c.TextRect(box.inflatedBy(-3, 0), simplePanel_ ? simpleText_ : std::string(), gdi::DT_SINGLELINE | gdi::DT_VCENTER);
    return;
  }
  for (int i = 0; i < panels_.Count(); ++i) {
    // Each box is inset 1 pixel at the sides and 2 at the top and bottom, and its text sits 3 more
    // pixels in from the sides.
    const gdi::Rect box = PanelRect(i).inflatedBy(-1, -2);
    sunken(box);
    const TStatusPanel* panel = panels_.Items(i);
    const unsigned align = AlignmentFormat(panel->Alignment());
    c.TextRect(box.inflatedBy(-3, 0), panel->Text(), align | gdi::DT_SINGLELINE | gdi::DT_VCENTER);
  }
}

}  // namespace classlib
