// The look's rules as tables: which image of a button, edit or scroll-bar record, and which text
// colour of a menu item, shows a state (with the
// fallbacks for missing images), the text colour of each state, and how much of a gauge's area
// a share fills.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "skin/look/button_look.h"
#include "skin/look/check_look.h"
#include "skin/look/edit_look.h"
#include "skin/look/gauge_look.h"
#include "skin/look/menu_item_look.h"
#include "skin/look/scroll_bar_look.h"

namespace {

using skin::LookState;
using skin::Rect;

// Four 10 x 10 images side by side at x = 0, 10, 20 and 30, so an expected rectangle names exactly
// one state's image; the empty kNone marks an image the record lacks.
constexpr Rect kNormal{0, 0, 10, 10}, kActive{10, 0, 20, 10}, kDown{20, 0, 30, 10}, kDisabled{30, 0, 40, 10};
constexpr Rect kNone{0, 0, 0, 0};

// Builds a button record whose normal image is always kNormal and whose four text colours are 1 to
// 4 for normal, active, down and disabled, so a returned colour tells which state won.
skin::TbsDataSkinButtonControl Button(Rect active, Rect down, Rect disabled) {
  skin::TbsDataSkinButtonControl r{"button"};
  r.skinrect = kNormal;
  r.activeskinrect = active;
  r.downskinrect = down;
  r.disabledskinrect = disabled;
  r.fontcolor = 1;
  r.activefontcolor = 2;
  r.downfontcolor = 3;
  r.disabledfontcolor = 4;
  return r;
}

// One table row: the active, down and disabled images given to the record, the state asked about,
// and the image expected.
struct StateRectCase {
  const char* name;
  Rect active, down, disabled;
  LookState state;
  Rect shows;
};

// The rows show the fallbacks: pressed without a down image shows the active one, then the normal
// one. Hot without an active image shows normal. Disabled without its image is looked up as if not
// disabled, so a hot one still shows active.
TEST(ButtonLook, EachStateShowsItsImageOrTheOneItFallsBackTo) {
  const StateRectCase cases[] = {
      {"normal", kActive, kDown, kDisabled, {}, kNormal},
      {"hot", kActive, kDown, kDisabled, {.hot = true}, kActive},
      {"pressed", kActive, kDown, kDisabled, {.hot = true, .pressed = true}, kDown},
      {"pressed without hot", kActive, kDown, kDisabled, {.pressed = true}, kDown},
      {"disabled", kActive, kDown, kDisabled, {.disabled = true}, kDisabled},
      {"disabled wins over pressed",
       kActive,
       kDown,
       kDisabled,
       {.pressed = true, .disabled = true},
       kDisabled},
      {"hot without an active image", kNone, kDown, kDisabled, {.hot = true}, kNormal},
      {"pressed without a down image", kActive, kNone, kDisabled, {.pressed = true}, kActive},
      {"pressed without down or active", kNone, kNone, kDisabled, {.pressed = true}, kNormal},
      {"disabled without its image", kActive, kDown, kNone, {.disabled = true}, kNormal},
      {"disabled hot without its image", kActive, kDown, kNone, {.hot = true, .disabled = true}, kActive},
  };
  for (const StateRectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is rebuilt for each row so that each row's missing images apply only to it.
    EXPECT_EQ(skin::ButtonStateRect(Button(c.active, c.down, c.disabled), c.state), c.shows);
  }
}

TEST(ButtonLook, TextColourFollowsTheStateDisabledFirst) {
  const auto r = Button(kActive, kDown, kDisabled);
  // Pressed gives colour 3 with or without hot; disabled gives 4 even when hot and pressed are
  // also set.
  const std::pair<LookState, gdi::Color> cases[] = {
      {{}, 1},
      {{.hot = true}, 2},
      {{.hot = true, .pressed = true}, 3},
      {{.pressed = true}, 3},
      {{.hot = true, .pressed = true, .disabled = true}, 4},
  };
  for (const auto& [state, colour] : cases) EXPECT_EQ(skin::ButtonTextColor(r, state), colour);
}

// The area is 100 x 20. A fill of 0.5 ends at 10 + 50 = 60, and 0.333 gives 33 whole pixels,
// ending at 43.
TEST(GaugeLook, TheShareFillsFromTheStartOfTheArea) {
  const Rect area{10, 20, 110, 40};  // 100 wide, 20 high
  struct Case {
    double fraction;
    bool vertical;
    Rect filled;
  };
  // Shares above 1 fill the whole area, while negative and NaN shares fill nothing. Vertical fills
  // grow up from the bottom: 0.25 of 20 is 5 rows, so the top is 40 - 5 = 35.
  const Case cases[] = {
      {0, false, {10, 20, 10, 40}},     {0.5, false, {10, 20, 60, 40}},  {1, false, {10, 20, 110, 40}},
      {1.5, false, {10, 20, 110, 40}},  {-1, false, {10, 20, 10, 40}},   {NAN, false, {10, 20, 10, 40}},
      {0.333, false, {10, 20, 43, 40}}, {0.25, true, {10, 35, 110, 40}}, {1, true, {10, 20, 110, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    EXPECT_EQ(skin::GaugeFilledRect(area, c.fraction, c.vertical), c.filled);
  }
}

// Builds an edit record with no down text colour. unenabledbuttonrect is the image for the
// disabled button.
skin::TbsDataSkinEditControl Edit(Rect active, Rect activeButton, Rect downButton, Rect disabledButton) {
  skin::TbsDataSkinEditControl r{"edit"};
  r.skinrect = kNormal;
  r.activeskinrect = active;
  r.activebuttonrect = activeButton;
  r.downbuttonrect = downButton;
  r.unenabledbuttonrect = disabledButton;
  r.fontcolor = 1;
  r.activefontcolor = 2;
  r.disabledfontcolor = 4;
  return r;
}

// The text colour follows the state even when the image cannot: hot without an active image still
// gives colour 2. Disabled keeps the focused image but takes colour 4.
TEST(EditLook, TheBoxIsActiveWhenHotOrFocusedAndHasAnActiveImage) {
  const std::tuple<const char*, Rect, LookState, Rect, gdi::Color> cases[] = {
      {"normal", kActive, {}, kNormal, 1},
      {"hot", kActive, {.hot = true}, kActive, 2},
      {"focused", kActive, {.focused = true}, kActive, 2},
      {"hot without an active image", kNone, {.hot = true}, kNormal, 2},
      {"disabled keeps the image of its state", kActive, {.focused = true, .disabled = true}, kActive, 4},
  };
  for (const auto& [name, active, state, shows, colour] : cases) {
    SCOPED_TRACE(name);
    // The box's active image and the button's active image are both kActive here.
    const auto r = Edit(active, kActive, kDown, kDisabled);
    EXPECT_EQ(skin::EditStateRect(r, state), shows);
    EXPECT_EQ(skin::EditTextColor(r, state), colour);
  }
}

// A null result means the edit frame's own image is drawn. A pressed button without a down image
// falls back to the active image, and a disabled one without its image is treated as not disabled.
TEST(EditLook, TheButtonShowsItsStateImageOrTheFramesOwn) {
  struct Case {
    const char* name;
    Rect down, disabled;
    LookState button;
    const Rect* shows;  // nullptr: the frame's own image
  };
  const Case cases[] = {
      {"at rest", kDown, kDisabled, {}, nullptr},
      {"hot", kDown, kDisabled, {.hot = true}, &kActive},
      {"pressed", kDown, kDisabled, {.hot = true, .pressed = true}, &kDown},
      {"pressed without a down image", kNone, kDisabled, {.hot = true, .pressed = true}, &kActive},
      {"disabled", kDown, kDisabled, {.hot = true, .disabled = true}, &kDisabled},
      {"disabled without its image", kDown, kNone, {.disabled = true}, nullptr},
      {"disabled hot without its image", kDown, kNone, {.hot = true, .disabled = true}, &kActive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Edit(kActive, kActive, c.down, c.disabled);
    // The result is a pointer into the record, so it is compared by value only after the null
    // check.
    const Rect* shows = skin::EditButtonStateRect(r, c.button);
    if (c.shows == nullptr) {
      EXPECT_EQ(shows, nullptr);
    } else {
      ASSERT_NE(shows, nullptr);
      EXPECT_EQ(*shows, *c.shows);
    }
  }
}

// The up button has no down image, while the down button has both its images. A null result means
// the bar's own image shows.
TEST(ScrollBarLook, EachPartShowsItsStateImageOrTheBarsOwn) {
  skin::TbsDataSkinScrollBarControl r{"hscrollbar"};
  r.activeupbuttonrect = kActive;
  r.downupbuttonrect = kNone;  // missing: the active image shows
  r.activedownbuttonrect = kActive;
  r.downdownbuttonrect = kDown;
  using skin::ScrollBarButton;
  const std::tuple<const char*, ScrollBarButton, LookState, const Rect*> buttons[] = {
      {"at rest", ScrollBarButton::Down, {}, nullptr},
      {"hot", ScrollBarButton::Down, {.hot = true}, &kActive},
      {"pressed", ScrollBarButton::Down, {.hot = true, .pressed = true}, &kDown},
      {"pressed without a down image", ScrollBarButton::Up, {.hot = true, .pressed = true}, &kActive},
      {"hot up", ScrollBarButton::Up, {.hot = true}, &kActive},
  };
  for (const auto& [name, button, state, shows] : buttons) {
    SCOPED_TRACE(name);
    const Rect* source = skin::ScrollBarButtonStateRect(r, button, state);
    if (shows == nullptr) {
      EXPECT_EQ(source, nullptr);
    } else {
      ASSERT_NE(source, nullptr);
      EXPECT_EQ(*source, *shows);
    }
  }
  // Thumb and glyph images are chosen together for each state.
  r.thumbrect = kNormal;
  r.activethumbrect = kActive;
  r.downthumbrect = kDown;
  r.glyphrect = {0, 20, 5, 25};
  r.activeglyphrect = {5, 20, 10, 25};
  r.downglyphrect = {10, 20, 15, 25};
  // A focused thumb shows the pressed images even without the pressed flag.
  const std::tuple<const char*, LookState, Rect, Rect> thumbs[] = {
      {"at rest", {}, kNormal, r.glyphrect},
      {"hot", {.hot = true}, kActive, r.activeglyphrect},
      {"pressed", {.pressed = true}, kDown, r.downglyphrect},
      {"focused shows pressed", {.hot = true, .focused = true}, kDown, r.downglyphrect},
  };
  for (const auto& [name, state, thumb, glyph] : thumbs) {
    SCOPED_TRACE(name);
    const auto images = skin::ScrollBarThumbStateRects(r, state);
    EXPECT_EQ(images.thumb, thumb);
    EXPECT_EQ(images.glyph, glyph);
  }
  // Without down images the active ones show pressed; without those too, the normal ones.
  r.downthumbrect = r.downglyphrect = kNone;
  EXPECT_EQ(skin::ScrollBarThumbStateRects(r, {.pressed = true}).thumb, kActive);
  // With the active images also gone, pressed shows the normal ones.
  r.activethumbrect = r.activeglyphrect = kNone;
  EXPECT_EQ(skin::ScrollBarThumbStateRects(r, {.pressed = true}).thumb, kNormal);
  // A hot glyph with no active glyph image falls back to the normal glyph.
  EXPECT_EQ(skin::ScrollBarThumbStateRects(r, {.hot = true}).glyph, r.glyphrect);
}

// Unlike the button, a hot menu row takes the active colour (2) even when disabled. Disabled alone
// gives 4.
TEST(MenuItemLook, AHotRowShowsActiveEvenWhenDisabled) {
  skin::TbsDataSkinMenuItem r{"menuitem"};
  r.fontcolor = 1;
  r.activefontcolor = 2;
  r.unenabledfontcolor = 4;
  const std::pair<LookState, gdi::Color> cases[] = {
      {{}, 1}, {{.hot = true}, 2}, {{.disabled = true}, 4}, {{.hot = true, .disabled = true}, 2}};
  for (const auto& [state, colour] : cases) EXPECT_EQ(skin::MenuItemTextColor(r, state), colour);
}

// Only the checked flag matters: an unchecked row shows uncheckimagerect even when hot.
TEST(CheckLook, TheMarkPicksTheImage) {
  skin::TbsDataSkinPanelControl r{"panel"};
  r.checkimagerect = kActive;
  r.uncheckimagerect = kNormal;
  EXPECT_EQ(skin::CheckStateRect(r, {.checked = true}), kActive);
  EXPECT_EQ(skin::CheckStateRect(r, {.hot = true}), kNormal);
}

}  // namespace
