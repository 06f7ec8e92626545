// The skinned scroll bar on the headless display: auto-repeat of the arrow buttons and of the
// track on the virtual clock, thumb dragging, keys and wheel, the range setters' events, the
// skinned and unskinned looks read back from the screen, and Both switching the record.
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/colors.h"
#include "platform/user/system_values.h"
#include "skin/controls/skin_scroll_bar.h"
#include "tests/skin/controls/skin_controls_fixture.h"

namespace skin {
namespace {

using skin_test::SkinControlsTest;

class SkinScrollBar : public SkinControlsTest {
 protected:
  TbsSkinScrollBar* Make() {
    auto* bar = new TbsSkinScrollBar(form);
    bar->SetParent(form);
    bar->SetBounds(20, 20, 200, 19);
    bar->OnChange = [this, bar](classlib::TObject*) { changes.push_back(bar->Position()); };
    return bar;
  }
  std::vector<int> changes;
};

TEST_F(SkinScrollBar, HeldArrowRepeatsAfter500ThenEvery50AndPausesOffTheButton) {
  TbsSkinScrollBar* bar = Make();
  ShowForm();
  const gdi::Point up = At(*bar, {190, 9});
  screen->moveMouse(up);
  screen->press(up);
  Pump();
  EXPECT_EQ(bar->Position(), 1);  // one step at the press
  Advance(499);
  EXPECT_EQ(bar->Position(), 1);
  Advance(1);  // 500 ms: the timer only switches to its 50 ms period
  EXPECT_EQ(bar->Position(), 1);
  Advance(49);
  EXPECT_EQ(bar->Position(), 1);
  Advance(1);  // 550 ms
  EXPECT_EQ(bar->Position(), 2);
  Advance(100);
  EXPECT_EQ(bar->Position(), 4);
  screen->moveMouse(At(*bar, {100, 9}));  // off the button: the steps pause
  Pump();
  Advance(200);
  EXPECT_EQ(bar->Position(), 4);
  EXPECT_FALSE(bar->PartHot(TbsSkinScrollBar::kUpButton));
  screen->moveMouse(up);  // back on it: steps every 50 ms again
  Pump();
  Advance(50);
  EXPECT_EQ(bar->Position(), 5);
  screen->release(up);
  Pump();
  Advance(200);
  EXPECT_EQ(bar->Position(), 5);
  EXPECT_EQ(bar->TimerMode(), TbsSkinScrollBar::kNoRepeat);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 4, 5}));

  // The down button steps toward Min the same way.
  const gdi::Point down = At(*bar, {8, 9});
  screen->moveMouse(down);
  screen->press(down);
  Advance(600);
  screen->release(down);
  Pump();
  EXPECT_EQ(bar->Position(), 5 - 1 - 2);
}

TEST_F(SkinScrollBar, HeldTrackPagesUntilTheThumbReachesThePointer) {
  TbsSkinScrollBar* bar = Make();
  bar->SetLargeChange(10);
  int pageDowns = 0;
  bar->OnPageDown = [&](classlib::TObject*) { ++pageDowns; };
  ShowForm();
  // Track from 17 to 183, travel 25..175: x = 130 is reached at position 70.
  const gdi::Point at = At(*bar, {130, 9});
  screen->moveMouse(at);
  screen->press(at);
  Pump();
  EXPECT_EQ(bar->Position(), 10);
  Advance(500 + 50 * 20);
  EXPECT_EQ(bar->Position(), 70);  // thumb 122..138 at 70: under the pointer, the paging stops
  EXPECT_EQ(bar->TimerMode(), TbsSkinScrollBar::kNoRepeat);
  screen->release(at);
  Pump();
  EXPECT_EQ(pageDowns, 7);
}

TEST_F(SkinScrollBar, DraggingTheThumbFollowsThePointerAndEndsWithLastChange) {
  TbsSkinScrollBar* bar = Make();
  bar->SetPosition(50);  // thumb 92..108
  changes.clear();
  int lastChanges = 0;
  bar->OnLastChange = [&](classlib::TObject*) { ++lastChanges; };
  ShowForm();
  screen->moveMouse(At(*bar, {100, 9}));
  screen->press(At(*bar, {100, 9}));
  Pump();
  EXPECT_TRUE(bar->Dragging());
  EXPECT_EQ(bar->Position(), 50);
  screen->moveMouse(At(*bar, {115, 9}));  // 15 of 150 pixels: 10 steps
  Pump();
  EXPECT_EQ(bar->Position(), 60);
  screen->moveMouse(At(*bar, {400, 9}));  // past the end: Max
  Pump();
  EXPECT_EQ(bar->Position(), 100);
  screen->moveMouse(At(*bar, {-300, 9}));
  Pump();
  EXPECT_EQ(bar->Position(), 0);
  screen->release(At(*bar, {-300, 9}));
  Pump();
  EXPECT_FALSE(bar->Dragging());
  EXPECT_EQ(lastChanges, 1);
  EXPECT_EQ(changes, (std::vector<int>{60, 100, 0}));
}

TEST_F(SkinScrollBar, KeysAndWheelStepOnlyAFocusableBar) {
  TbsSkinScrollBar* bar = Make();
  bar->SetSmallChange(3);
  bar->SetPosition(50);
  ShowForm();
  // Without CanFocused the bar takes neither the focus nor keys.
  screen->click(At(*bar, {60, 9}));  // a page step in the track
  Pump();
  EXPECT_FALSE(bar->Focused());
  bar->SetCanFocused(true);
  bar->SetFocus();
  Pump();
  ASSERT_TRUE(bar->Focused());
  struct Step {
    user::UINT key;
    int wheel;
    int expected;
  };
  const int start = bar->Position();
  const Step steps[] = {{user::VK_RIGHT, 0, start + 3}, {user::VK_DOWN, 0, start + 6}, {user::VK_LEFT, 0, start + 3},
                        {user::VK_UP, 0, start},        {0, 120, start - 3},           {0, -120, start}};
  for (const Step& s : steps) {
    if (s.key != 0) {
      screen->pressKey(s.key);
    } else {
      screen->wheel(At(*bar, {60, 9}), s.wheel);
    }
    Pump();
    EXPECT_EQ(bar->Position(), s.expected) << s.key << " " << s.wheel;
  }
}

TEST_F(SkinScrollBar, RangeSettersClampWithoutEvents) {
  TbsSkinScrollBar* bar = Make();
  bar->SetRange(0, 100, 10, 150);
  EXPECT_EQ(bar->Position(), 91);
  bar->SetPosition(91);
  bar->SetMax(50);  // 50 - 0 < 10 + 91: the position moves to 41
  EXPECT_EQ(bar->Position(), 41);
  bar->SetPageSize(20);  // 51 >= 20 + 41 fails: the page stays
  EXPECT_EQ(bar->PageSize(), 10);
  bar->SetMin(45);
  EXPECT_EQ(bar->Position(), 45);
  bar->SetMax(100);
  EXPECT_EQ(bar->Position(), 45);
  EXPECT_TRUE(changes.empty());
  bar->SetPosition(150);
  bar->SetPosition(91);  // the same value again fires nothing
  EXPECT_EQ(changes, (std::vector<int>{91}));
}

TEST_F(SkinScrollBar, LooksSkinnedAndUnskinned) {
  TbsSkinScrollBar* bar = Make();
  bar->SetPosition(50);
  ShowForm();
  // Unskinned: thumb 92..108 framed in the shadow colour on the button face.
  gdi::Bitmap shot = Capture(*bar);
  const gdi::Color face = classlib::ColorToRGB(classlib::clBtnFace);
  const gdi::Color shadow = classlib::ColorToRGB(classlib::clBtnShadow);
  EXPECT_EQ(shot.colorAt(92, 9), shadow);
  EXPECT_EQ(shot.colorAt(100, 9), face);
  EXPECT_EQ(shot.colorAt(60, 9), face);
  bar->SetEnabled(false);  // a disabled bar shows no thumb
  Pump();
  EXPECT_EQ(Capture(*bar).colorAt(92, 9), face);
  bar->SetEnabled(true);

  LoadSkin();
  bar->SetSkinData(data);
  Pump();
  EXPECT_EQ(bar->Height(), 17);  // the record's picture is 17 high
  shot = Capture(*bar);
  // The thumb (18 x 17 from thumbrect, glyph in its middle) at 91..109.
  const Rect thumb{129, 151, 147, 168};
  for (gdi::Point p : {gdi::Point{1, 1}, gdi::Point{2, 15}, gdi::Point{16, 3}}) {
    EXPECT_EQ(shot.colorAt(91 + p.x, p.y), ControlsPicture().colorAt(thumb.left + p.x, thumb.top + p.y));
  }
  // The down button is part of the bar picture: its left end.
  EXPECT_EQ(shot.colorAt(5, 5), ControlsPicture().colorAt(152 + 5, 130 + 5));
  // Pressing the thumb shows downthumbrect.
  screen->moveMouse(At(*bar, {100, 8}));
  screen->press(At(*bar, {100, 8}));
  Pump();
  EXPECT_EQ(Capture(*bar).colorAt(92, 1), ControlsPicture().colorAt(129 + 1, 130 + 1));
  screen->release(At(*bar, {100, 8}));
  Pump();
}

// A missing state image of the thumb falls back to the state before it: hot to normal, pressed
// to hot.
TEST_F(SkinScrollBar, MissingThumbImagesShowTheLookTheyFallBackTo) {
  LoadSkin();
  auto& record = dynamic_cast<TbsDataSkinScrollBarControl&>(
      *data->SkinControls.at(std::size_t(data->FindSkinControl("hscrollbar"))));
  const Rect normal{129, 151, 147, 168}, other{129, 130, 147, 147};
  ASSERT_NE(ControlsPicture().colorAt(normal.left + 1, normal.top + 1),
            ControlsPicture().colorAt(other.left + 1, other.top + 1));
  TbsSkinScrollBar* bar = Make();
  bar->SetPosition(50);
  bar->SetSkinData(data);
  ShowForm();
  const StateImagesCase cases[] = {
      {"no hot image (the shipped record)", {}, other, normal, other},
      {"neither", {}, {}, normal, normal},
      {"no pressed image", other, {}, other, other},
  };
  // The thumb lies at 91..109; (92, 1) is clear of its glyph.
  const auto thumbShows = [&](const Rect& source) {
    EXPECT_EQ(Capture(*bar).colorAt(92, 1), ControlsPicture().colorAt(source.left + 1, source.top + 1));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record.activethumbrect = c.hotImage;
    record.downthumbrect = c.pressedImage;
    HoverThenPress(At(*bar, {100, 8}), [&] { thumbShows(c.showsHot); }, [&] { thumbShows(c.showsPressed); });
  }
}

TEST_F(SkinScrollBar, BothSwitchesToTheCornerRecordAndBack) {
  LoadSkin();
  TbsSkinScrollBar* bar = Make();
  bar->SetSkinData(data);
  bar->SetBoth(true);
  EXPECT_EQ(bar->SkinDataName(), "bothhscrollbar");
  EXPECT_EQ(bar->SkinIndex(), data->FindSkinControl("bothhscrollbar"));
  bar->SetBoth(false);
  EXPECT_EQ(bar->SkinDataName(), "hscrollbar");
  EXPECT_EQ(bar->SkinIndex(), data->FindSkinControl("hscrollbar"));
}

}  // namespace
}  // namespace skin
