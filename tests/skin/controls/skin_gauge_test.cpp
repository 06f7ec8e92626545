// The skinned gauge: its bar drawn from the "gauge" record's progress image over the filled
// share of its area, the plain look without a skin, its range rules, and what assistive
// technology reads of it.
#include "skin/controls/skin_gauge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/classlib/accessibility.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/scope_exit.h"
#include "skin/data/plain_look.h"
#include "tests/skin/controls/skin_controls_fixture.h"

namespace skin {
namespace {

class SkinGauge : public skin_test::SkinControlsTest {
 protected:
  TbsSkinGauge* MakeGauge(int width, int height) {
    auto* gauge = new TbsSkinGauge(form);
    gauge->SetParent(form);
    gauge->SetBounds(10, 10, width, height);
    gauge->SetSkinData(data);
    return gauge;
  }
};

// The "gauge" record: skinrect 100,182,200,198; progressarea 2,2,98,14; progressrect
// 100,200,120,212 with 2-pixel ends. On a gauge 200 wide its area is x 2..198, y 2..14.
TEST_F(SkinGauge, TheBarCoversTheFilledShareOfItsArea) {
  LoadSkin();
  TbsSkinGauge* gauge = MakeGauge(200, 16);
  ShowForm();
  const gdi::Bitmap empty = Capture(*gauge);
  gauge->SetValue(50);
  Pump();
  const gdi::Bitmap half = Capture(*gauge);
  // The bar starts with the progress image's left end, row for row.
  EXPECT_EQ(half.colorAt(2, 8), ControlsPicture().colorAt(100, 206));
  EXPECT_EQ(half.colorAt(3, 4), ControlsPicture().colorAt(101, 202));
  // Half of 196 pixels: the bar ends with the image's right end at x 99.
  EXPECT_EQ(half.colorAt(99, 8), ControlsPicture().colorAt(119, 206));
  for (int x = 100; x < 200; x += 7) EXPECT_EQ(half.colorAt(x, 8), empty.colorAt(x, 8)) << x;
  int changed = 0;
  for (int x = 2; x < 100; ++x) changed += half.colorAt(x, 8) != empty.colorAt(x, 8);
  EXPECT_GT(changed, 90);
  gauge->SetValue(100);
  Pump();
  EXPECT_EQ(Capture(*gauge).colorAt(197, 8), ControlsPicture().colorAt(119, 206));
}

TEST_F(SkinGauge, PlainLookIsAFramedFaceWithAPressedBar) {
  TbsSkinGauge* gauge = MakeGauge(102, 16);
  gauge->SetValue(50);
  ShowForm();
  const gdi::Bitmap shot = Capture(*gauge);
  EXPECT_EQ(shot.colorAt(0, 8), plain::ShadowColor());
  EXPECT_EQ(shot.colorAt(1, 8), plain::kNavy);  // the bar's frame: x 1..51 of the inside
  EXPECT_EQ(shot.colorAt(20, 8), plain::kPressedFill);
  EXPECT_EQ(shot.colorAt(50, 8), plain::kNavy);
  EXPECT_EQ(shot.colorAt(80, 8), plain::FaceColor());
}

// A caption is drawn centred over the bar, in both looks; without one nothing is drawn over it.
TEST_F(SkinGauge, ACaptionIsCentredOverTheBar) {
  for (const bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skinned" : "plain");
    if (skinned) LoadSkin();
    TbsSkinGauge* gauge = MakeGauge(240, 16);
    gauge->SetValue(30);
    ShowForm();
    const gdi::Bitmap bare = Capture(*gauge);
    gauge->SetCaption("新12张，未变300张");
    Pump();
    const gdi::Bitmap shot = Capture(*gauge);
    int left = shot.width(), right = -1;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.colorAt(x, y) == bare.colorAt(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    ASSERT_GE(right, left) << "no caption drawn";
    EXPECT_GT(right - left, 60);  // the whole line, not a clipped piece of it
    EXPECT_LE(std::abs((left + right) / 2 - 120), 3) << left << ".." << right;
    gauge->SetCaption("");
    Pump();
    EXPECT_EQ(Capture(*gauge).colorAt(120, 8), bare.colorAt(120, 8));
    delete gauge;
  }
}

// In high contrast the plain bar is a solid block of the highlight colour, and the caption
// over it is in the highlight text colour, around it in the window text colour.
TEST_F(SkinGauge, HighContrastBarIsSolidAndItsCaptionReadable) {
  gdi::setColorScheme(gdi::ColorScheme::HighContrast);
  const sys::ScopeExit restore([] { gdi::setColorScheme(gdi::ColorScheme::Classic); });
  TbsSkinGauge* gauge = MakeGauge(242, 16);
  gauge->SetValue(50);
  gauge->SetCaption("新12张，未变300张");
  ShowForm();
  const gdi::Bitmap shot = Capture(*gauge);
  const gdi::Color highlight = gdi::sysColor(gdi::COLOR_HIGHLIGHT);
  EXPECT_EQ(shot.colorAt(5, 3), highlight);
  EXPECT_EQ(shot.colorAt(200, 3), plain::FaceColor());
  // The caption crosses the bar's end at x 121: its strokes lean towards the highlight text
  // colour over the bar and towards the window text colour beyond it (whatever the system's
  // high-contrast colours are).
  const auto distance = [](gdi::Color a, gdi::Color b) {
    return std::abs(gdi::redOf(a) - gdi::redOf(b)) + std::abs(gdi::greenOf(a) - gdi::greenOf(b)) +
           std::abs(gdi::blueOf(a) - gdi::blueOf(b));
  };
  const gdi::Color barText = gdi::sysColor(gdi::COLOR_HIGHLIGHTTEXT);
  const gdi::Color text = gdi::sysColor(gdi::COLOR_WINDOWTEXT);
  int onBar = 0, beyond = 0;
  for (int y = 1; y < 15; ++y) {
    for (int x = 60; x < 120; ++x) {
      if (shot.colorAt(x, y) == highlight) continue;
      EXPECT_LT(distance(shot.colorAt(x, y), barText), distance(highlight, barText)) << x << "," << y;
      ++onBar;
    }
    for (int x = 122; x < 180; ++x) {
      if (shot.colorAt(x, y) == plain::FaceColor()) continue;
      EXPECT_LT(distance(shot.colorAt(x, y), text), distance(plain::FaceColor(), text)) << x << "," << y;
      ++beyond;
    }
  }
  EXPECT_GT(onBar, 10);
  EXPECT_GT(beyond, 10);
}

TEST_F(SkinGauge, ValueStaysInItsRange) {
  TbsSkinGauge* gauge = MakeGauge(100, 16);
  struct Step {
    int min, max, value;
    int wantValue;
    double wantFraction;
  };
  const Step steps[] = {
      {0, 100, 40, 40, 0.4}, {0, 100, 140, 100, 1}, {0, 100, -5, 0, 0},
      {10, 20, 15, 15, 0.5}, {0, 0, 3, 0, 0},       {0, 8, 2, 2, 0.25},
  };
  for (const Step& s : steps) {
    gauge->SetMinValue(s.min);
    gauge->SetMaxValue(s.max);
    gauge->SetValue(s.value);
    EXPECT_EQ(gauge->Value(), s.wantValue);
    EXPECT_DOUBLE_EQ(gauge->Fraction(), s.wantFraction);
  }
  // A range narrowed under the position takes the position with it.
  gauge->SetMaxValue(1);
  EXPECT_EQ(gauge->Value(), 1);
}

TEST_F(SkinGauge, AssistiveTechnologyReadsAProgressBarWithANumber) {
  LoadSkin();
  TbsSkinGauge* gauge = MakeGauge(200, 16);
  gauge->SetCaption("进度");
  gauge->SetMaxValue(8);
  gauge->SetValue(2);
  ShowForm();
  const classlib::AccessibleTree tree = classlib::BuildAccessibleTree();
  const classlib::AccessibleElement* bar = tree.Find(classlib::AccRole::ProgressBar, "进度");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->number.has_value());
  EXPECT_EQ(*bar->number, (classlib::AccNumber{0, 8, 2}));
  EXPECT_EQ(bar->value, "25%");
  EXPECT_FALSE(bar->Has(classlib::asFocusable));
}

}  // namespace
}  // namespace skin
