// TbsSkinGauge: a progress bar drawn from a gauge record ("gauge"; "statusgauge" in a status
// bar). It keeps a position between MinValue and MaxValue and draws the filled share of its bar
// through the gauge look (skin/look/gauge_look.h), skinned or plain, with its caption (when it
// has one) centred over the bar in the record's font. It takes no input; for
// assistive technology it is a progress bar with that position as its numeric value.
#pragma once

#include <optional>

#include "skin/controls/skin_control.h"
#include "skin/look/look_state.h"

namespace skin {

class TbsSkinGauge : public TbsSkinCustomControl {
 public:
  explicit TbsSkinGauge(classlib::TComponent* owner);
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  int MinValue() const { return minValue_; }
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value);
  int Value() const { return value_; }
  // Clamped to MinValue..MaxValue; a change repaints and tells assistive technology.
  void SetValue(int value);
  // The share of the range the position has reached, 0 to 1 (0 for an empty range).
  double Fraction() const;

  void LookupSkinRecord() override;

 protected:
  void DescribeAccessible(classlib::AccessibleElement& element) override;
  void DrawDefaultImage(gdi::DeviceContext& dc) override;
  void DrawSkinImage(gdi::DeviceContext& dc) override;

 private:
  void ValueChanged();
  LookState State() const;
  // The caption centred over the gauge in colour; where bar (when not empty) lies, in barColour.
  void DrawCaption(gdi::DeviceContext& dc, const gdi::FontSpec& font, gdi::Color colour, const Rect& bar = {},
                   gdi::Color barColour = 0);

  int minValue_ = 0;
  int maxValue_ = 100;
  int value_ = 0;
  // The gauge record LookupSkinRecord found; none without one.
  std::optional<TbsDataSkinGaugeControl> record_;
};

}  // namespace skin
