/*
 * Registers the gauge's published properties and keeps the range and position consistent through
 * its setters. It turns the position into a fraction that both the skinned and the plain drawing
 * use. Each change of range or position repaints and raises an accessible value change. Skinned
 * drawing needs the gauge record that LookupSkinRecord copied; without one it falls back to the
 * base class. The caption is drawn last, over the bar.
 */
#include "skin/controls/skin_gauge.h"

#include <algorithm>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/canvas.h"
#include "platform/classlib/class_builder.h"
#include "skin/controls/skin_text.h"
#include "skin/data/plain_look.h"
#include "skin/look/gauge_look.h"

namespace skin {

const classlib::ClassInfo& TbsSkinGauge::ClassType() {
  using C = TbsSkinGauge;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinGauge", TbsSkinCustomControl::ClassType())
          .String("Caption", &C::Caption, &C::SetCaption)
          .Integer("MinValue", &C::MinValue, &C::SetMinValue)
          .Integer("MaxValue", &C::MaxValue, &C::SetMaxValue)
          .Integer("Value", &C::Value, &C::SetValue)
          .Creatable()
          .Build();
  return info;
}

TbsSkinGauge::TbsSkinGauge(classlib::TComponent* owner) : TbsSkinCustomControl(owner) {
  SetSkinDataName("gauge");
  SetTabStop(false);
  SetBounds(0, 0, 100, 16);
}

void TbsSkinGauge::SetMinValue(int value) {
  if (value == minValue_) return;
  minValue_ = value;
  // Raising the minimum past the maximum pulls the maximum up with it, so the range never inverts;
  // e.g. min 150 on 0..100 gives 150..150 and a value of 150.
  maxValue_ = std::max(maxValue_, value);
  value_ = std::clamp(value_, minValue_, maxValue_);
  ValueChanged();
}

void TbsSkinGauge::SetMaxValue(int value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  // Lowering the maximum below the minimum pulls the minimum down in the same way.
  minValue_ = std::min(minValue_, value);
  value_ = std::clamp(value_, minValue_, maxValue_);
  ValueChanged();
}

void TbsSkinGauge::SetValue(int value) {
  // Clamping happens before the comparison, so an out-of-range request that lands on the current
  // value neither repaints nor notifies.
  value = std::clamp(value, minValue_, maxValue_);
  if (value == value_) return;
  value_ = value;
  ValueChanged();
}

double TbsSkinGauge::Fraction() const {
  // An empty range (min equal to max) gives 0 rather than dividing by zero.
  if (maxValue_ <= minValue_) return 0;
  // E.g. range 0..200 with value 50 gives 50 / 200 = 0.25.
  return double(value_ - minValue_) / double(maxValue_ - minValue_);
}

void TbsSkinGauge::ValueChanged() {
  Invalidate();
  classlib::RaiseAccessibleChange(classlib::AccEvent::ValueChanged, *this, 0, true);
}

void TbsSkinGauge::LookupSkinRecord() {
  TbsSkinCustomControl::LookupSkinRecord();
  const auto* r = SkinRecordAs<TbsDataSkinGaugeControl>();
  // No record, or a record of another class, clears record_, which sends DrawSkinImage to the base
  // class's drawing.
  record_ = r != nullptr ? std::optional(*r) : std::nullopt;
}

LookState TbsSkinGauge::State() const {
  return {.disabled = !Enabled()};
}

void TbsSkinGauge::DrawSkinImage(gdi::DeviceContext& dc) {
  if (!record_) {
    TbsSkinCustomControl::DrawSkinImage(dc);
    return;
  }
  DrawGaugeLook(dc, *record_, LookPicture(), ClientRect(), State(), Fraction());
  DrawCaption(dc, SkinFontSpec(record_->fontname, record_->fontheight, record_->fontstyle), record_->fontcolor);
}

void TbsSkinGauge::DrawDefaultImage(gdi::DeviceContext& dc) {
  // A control taller than wide fills vertically; the same orientation sizes the bar rectangle that
  // splits the caption's colours.
  const bool vertical = Height() > Width();
  DrawGaugeLook(dc, ClientRect(), State(), Fraction(), vertical);
  DrawCaption(dc, DefaultFontSpec(), classlib::ColorToRGB(DefaultFont().Color()),
              PlainGaugeBar(ClientRect(), Fraction(), vertical), plain::FilledBarTextColor());
}

void TbsSkinGauge::DrawCaption(gdi::DeviceContext& dc, const gdi::FontSpec& font, gdi::Color colour, const Rect& bar,
                               gdi::Color barColour) {
  const std::string caption = Caption();
  if (caption.empty()) return;
  dc.setFont(gdi::Font(font));
  const Rect r = ClientRect();
  const gdi::Size text = LineExtent(dc, caption);
  const int x = AlignedX(r, text.cx, taCenter);
  // The line is centred vertically with integer halves, so an odd leftover pixel falls below the
  // text.
  const int y = r.top + r.height() / 2 - text.cy / 2;
  // The skinned path passes no bar, so its caption is drawn in one colour.
  if (bar.isEmpty()) {
    dc.setTextColor(colour);
    DrawClippedLine(dc, x, y, caption, r);
    return;
  }
  // Each pixel of the line is drawn once: in barColour over the bar, in colour around it.
  dc.setTextColor(colour);
  // Four bands surround the bar: full-width strips above and below it, and strips left and right
  // of it at the bar's height.
  const Rect around[] = {{r.left, r.top, r.right, bar.top},
                         {r.left, bar.bottom, r.right, r.bottom},
                         {r.left, bar.top, bar.left, bar.bottom},
                         {bar.right, bar.top, r.right, bar.bottom}};
  for (const Rect& part : around) {
    if (!part.isEmpty()) DrawClippedLine(dc, x, y, caption, part);
  }
  dc.setTextColor(barColour);
  // The bar is clipped to the client area so the bar-coloured text never spills past the control.
  DrawClippedLine(dc, x, y, caption, bar.intersection(r));
}

}  // namespace skin
