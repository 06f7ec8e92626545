// The skinned button: its four looks read back against the skin picture, the morph between
// normal and active frame by frame on the virtual clock, clicks by mouse and keyboard, repeat
// while held, sticky groups, default and cancel roles, glyphs, and the unskinned look.
#include <gtest/gtest.h>

#include "platform/classlib/edit.h"
#include "platform/user/system_values.h"
#include "skin/controls/skin_button.h"
#include "skin/data/effect_bmp.h"
#include "tests/skin/controls/skin_controls_fixture.h"

namespace skin {
namespace {

using skin_test::SkinControlsTest;

class SkinButton : public SkinControlsTest {
 protected:
  TbsSkinButton* Make(int left, int top, int width = 100) {
    auto* b = new TbsSkinButton(form);
    b->SetParent(form);
    b->SetBounds(left, top, width, 25);
    b->SetCaption("OK");
    b->OnClick = [this](classlib::TObject*) { ++clicks; };
    return b;
  }
  TbsDataSkinButtonControl& Record() {
    return dynamic_cast<TbsDataSkinButtonControl&>(*data->SkinControls.at(std::size_t(data->FindSkinControl("button"))));
  }
  // Whether the button's left end (clear of its caption) shows the picture at rect's left end.
  void ExpectLook(TbsSkinButton& b, const Rect& rect) {
    const gdi::Bitmap shot = Capture(b);
    for (int y : {1, 12, 23}) {
      for (int x : {1, 5, 9}) EXPECT_EQ(shot.colorAt(x, y), ControlsPicture().colorAt(rect.left + x, rect.top + y)) << x << "," << y;
    }
  }
  int clicks = 0;
  const Rect normal{1, 1, 36, 26}, active{37, 1, 72, 26}, down{73, 1, 108, 26};
};

TEST_F(SkinButton, FourLooksFromTheSkinPicture) {
  LoadSkin();
  Record().morphing = false;
  Record().disabledskinrect = {73, 1, 108, 26};  // the stored skin has none: borrow the down picture
  TbsSkinButton* b = Make(20, 20);
  b->SetCanFocused(false);
  b->SetSkinData(data);
  ShowForm();
  ExpectLook(*b, normal);
  screen->moveMouse(At(*b, {50, 12}));
  Pump();
  EXPECT_TRUE(b->Lit());
  ExpectLook(*b, active);
  screen->press(At(*b, {50, 12}));
  Pump();
  EXPECT_TRUE(b->Down());
  ExpectLook(*b, down);
  screen->release(At(*b, {50, 12}));
  Pump();
  EXPECT_EQ(clicks, 1);
  ExpectLook(*b, active);
  b->SetEnabled(false);
  Pump();
  ExpectLook(*b, {73, 1, 108, 26});
  // Without a disabled picture a disabled button shows the others, in the disabled font colour.
  Record().disabledskinrect = {};
  screen->moveMouse({900, 700});
  b->Repaint();
  ExpectLook(*b, normal);
}

// A record without an active picture shows the normal one when hot; without a down picture the
// active one, or the normal one when that is missing too, when pressed.
TEST_F(SkinButton, MissingStatePicturesShowTheLookTheyFallBackTo) {
  LoadSkin();
  Record().morphing = false;
  TbsSkinButton* b = Make(20, 20);
  b->SetCanFocused(false);
  b->SetSkinData(data);
  ShowForm();
  const StateImagesCase cases[] = {
      {"no down picture", active, {}, active, active},
      {"no active picture", {}, down, normal, down},
      {"neither", {}, {}, normal, normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record().activeskinrect = c.hotImage;
    Record().downskinrect = c.pressedImage;
    HoverThenPress(
        At(*b, {50, 12}), [&] { ExpectLook(*b, c.showsHot); }, [&] { ExpectLook(*b, c.showsPressed); });
  }
}

TEST_F(SkinButton, MorphRunsFrameByFrameAndTurnsBackMidway) {
  LoadSkin();
  ASSERT_TRUE(Record().morphing);
  ASSERT_EQ(Record().morphkind, mkRightGradient);
  TbsSkinButton* b = Make(20, 20);
  b->SetCanFocused(false);
  b->SetSkinData(data);
  ShowForm();
  const TbsEffectBmp normalLook(Capture(*b));
  // The full active look, as the end of a morph shows it.
  screen->moveMouse(At(*b, {50, 12}));
  Advance(200);
  EXPECT_EQ(b->MorphFactor(), 1);
  EXPECT_FALSE(b->MorphRunning());
  const TbsEffectBmp activeLook(Capture(*b));
  ExpectLook(*b, active);
  screen->moveMouse({900, 700});
  Advance(200);
  EXPECT_EQ(b->MorphFactor(), 0);
  EXPECT_EQ(TbsEffectBmp(Capture(*b)), normalLook);

  // Onto the button: 0.2 and 0.4 after 20 and 40 ms, each frame the right-gradient blend of the
  // two full looks; then off again: back down in the same steps.
  auto expectFrame = [&](double factor) {
    EXPECT_NEAR(b->MorphFactor(), factor, 1e-9);
    TbsEffectBmp expected = normalLook;
    expected.RightGradientWith(activeLook, b->MorphFactor());
    EXPECT_EQ(TbsEffectBmp(Capture(*b)), expected) << "factor " << factor;
  };
  screen->moveMouse(At(*b, {50, 12}));
  Pump();
  EXPECT_TRUE(b->MorphRunning());
  Advance(19);
  EXPECT_EQ(b->MorphFactor(), 0);
  Advance(1);
  expectFrame(0.2);
  Advance(20);
  expectFrame(0.4);
  screen->moveMouse({900, 700});
  Pump();
  Advance(20);
  expectFrame(0.2);
  Advance(20);
  EXPECT_EQ(b->MorphFactor(), 0);
  EXPECT_EQ(TbsEffectBmp(Capture(*b)), normalLook);
  Advance(20);
  EXPECT_FALSE(b->MorphRunning());
}

TEST_F(SkinButton, ClicksOnlyWhenReleasedOverTheButton) {
  LoadSkin();
  TbsSkinButton* b = Make(20, 20);
  b->SetSkinData(data);
  ShowForm();
  screen->press(At(*b, {50, 12}));
  Pump();
  EXPECT_TRUE(b->Focused());  // a press takes the focus first
  screen->moveMouse({900, 700});
  Pump();
  EXPECT_FALSE(b->Lit());
  screen->release({900, 700});
  Pump();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->Down());
  screen->click(At(*b, {50, 12}));
  Pump();
  EXPECT_EQ(clicks, 1);
  // Keyboard: Space presses and its release clicks; Return clicks at once.
  screen->keyDown(user::VK_SPACE);
  Pump();
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, 1);
  screen->keyUp(user::VK_SPACE);
  Pump();
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(clicks, 2);
  screen->pressKey(user::VK_RETURN);
  Pump();
  EXPECT_EQ(clicks, 3);
  // Alt with the caption's accelerator takes the focus and clicks.
  b->SetCaption("&Go");
  auto* other = Make(150, 20);
  other->SetSkinData(data);
  other->SetFocus();
  Pump();
  screen->keyDown(user::VK_MENU);
  screen->pressKey('G');
  screen->keyUp(user::VK_MENU);
  Pump();
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(clicks, 4);
  screen->keyDown(user::VK_MENU);
  screen->pressKey('X');
  screen->keyUp(user::VK_MENU);
  Pump();
  EXPECT_EQ(clicks, 4);
}

TEST_F(SkinButton, RepeatsWhileHeld) {
  LoadSkin();
  TbsSkinButton* b = Make(20, 20);
  b->SetSkinData(data);
  b->SetRepeatMode(true);
  ShowForm();
  screen->press(At(*b, {50, 12}));
  Pump();
  EXPECT_EQ(clicks, 0);  // no click at the press itself
  Advance(350);
  EXPECT_EQ(clicks, 3);
  screen->release(At(*b, {50, 12}));
  Pump();
  EXPECT_EQ(clicks, 4);
  Advance(300);
  EXPECT_EQ(clicks, 4);
}

TEST_F(SkinButton, StickyGroups) {
  LoadSkin();
  TbsSkinButton* a = Make(20, 20);
  TbsSkinButton* b = Make(150, 20);
  for (TbsSkinButton* button : {a, b}) {
    button->SetSkinData(data);
    button->SetGroupIndex(1);
  }
  EXPECT_FALSE(a->CanFocused());
  ShowForm();
  screen->click(At(*a, {50, 12}));
  Pump();
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(clicks, 1);  // a grouped button clicks as it goes down
  screen->click(At(*b, {50, 12}));
  Pump();
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(clicks, 2);
  screen->click(At(*b, {50, 12}));  // pressing the down one again does nothing
  Pump();
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, 2);
  // With AllowAllUp a down button is raised (and clicks) on release, and going down leaves
  // the others alone.
  a->SetAllowAllUp(true);
  b->SetAllowAllUp(true);
  screen->click(At(*a, {50, 12}));
  Pump();
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(b->Down());
  screen->click(At(*b, {50, 12}));
  Pump();
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(clicks, 4);
}

TEST_F(SkinButton, DefaultAndCancelRoles) {
  LoadSkin();
  auto* edit = new classlib::TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 60, 100, 20);
  TbsSkinButton* ok = Make(20, 20);
  TbsSkinButton* cancel = Make(150, 20);
  ok->SetSkinData(data);
  cancel->SetSkinData(data);
  int cancels = 0;
  cancel->OnClick = [&](classlib::TObject*) { ++cancels; };
  ok->SetDefault(true);
  cancel->SetCancel(true);
  ShowForm();
  edit->SetFocus();
  Advance(200);
  // The default button shows hot while the focus is in a control that is no button.
  EXPECT_TRUE(ok->IsDefaultActive());
  EXPECT_TRUE(ok->Lit());
  ExpectLook(*ok, active);
  ExpectLook(*cancel, normal);
  screen->pressKey(user::VK_RETURN);
  Pump();
  EXPECT_EQ(clicks, 1);
  screen->pressKey(user::VK_ESCAPE);
  Pump();
  EXPECT_EQ(cancels, 1);
  // The focus on another button makes that one answer Return.
  cancel->SetFocus();
  Pump();
  EXPECT_FALSE(ok->IsDefaultActive());
  EXPECT_FALSE(ok->Lit());
  screen->pressKey(user::VK_RETURN);
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cancels, 2);
}

TEST_F(SkinButton, GlyphImagesPerStateAndMargin) {
  LoadSkin();
  Record().morphing = false;
  // Four 8 x 8 images, each one colour with its bottom-left pixel as the transparent key.
  const gdi::Color colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  TbsSkinButton* b = Make(20, 20);
  b->SetCanFocused(false);
  b->Glyph().SetSize(32, 8);
  gdi::Bitmap& strip = b->Glyph().Canvas();
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 8; ++y) strip.setPixelAt(x, y, gdi::toPixel(y == 7 && x % 8 == 0 ? 0xFF00FF : colours[x / 8]));
  b->Glyph().Modified();
  b->SetNumGlyphs(4);
  b->SetMargin(0);
  b->SetMargin(-2);  // ignored
  EXPECT_EQ(b->Margin(), 0);
  b->SetSkinData(data);
  ShowForm();
  // CurClientRect (5, 5, 95, 20): the glyph at (5, 12 - 4) with margin 0.
  auto glyphColour = [&] { return Capture(*b).colorAt(8, 10); };
  EXPECT_EQ(glyphColour(), colours[0]);
  screen->moveMouse(At(*b, {50, 12}));
  Pump();
  EXPECT_EQ(glyphColour(), colours[3]);  // hot: image 4
  screen->press(At(*b, {50, 12}));
  Pump();
  EXPECT_EQ(Capture(*b).colorAt(9, 11), colours[2]);  // pressed: image 3, moved by one pixel
  screen->release(At(*b, {50, 12}));
  screen->moveMouse({900, 700});
  b->SetEnabled(false);
  Pump();
  EXPECT_EQ(glyphColour(), colours[1]);  // disabled: image 2
}

// The focused button shows a dotted rectangle just inside its face (the record's client
// rectangle) in its focused text colour; without the focus, none; unskinned, inside the frame.
TEST_F(SkinButton, TheFocusedButtonShowsADottedRectangleInsideItsFace) {
  LoadSkin();
  Record().morphing = false;
  Record().activefontcolor = 0x0000FF;
  TbsSkinButton* b = Make(20, 20);
  TbsSkinButton* other = Make(20, 60);
  b->SetSkinData(data);
  other->SetSkinData(data);
  ShowForm();
  const auto dotted = [&](const Rect& r, gdi::Color colour) {
    const gdi::Bitmap shot = Capture(*b);
    return shot.colorAt(r.left, r.top) == colour && shot.colorAt(r.left + 2, r.top) == colour &&
           shot.colorAt(r.left + 1, r.top) != colour && shot.colorAt(r.right - 1, r.bottom - 1 - (r.height() + 1) % 2) == colour;
  };
  b->SetFocus();
  Pump();
  const Rect face = b->CurClientRect();
  ASSERT_GT(face.width(), 3);
  EXPECT_TRUE(dotted(face, 0x0000FF));
  other->SetFocus();
  Pump();
  EXPECT_FALSE(dotted(face, 0x0000FF));
  EXPECT_EQ(Capture(*b).colorAt(face.left, face.top), ControlsPicture().colorAt(normal.left + face.left, normal.top + face.top));

  b->SetSkinData(nullptr);
  b->SetFocus();
  Pump();
  EXPECT_TRUE(dotted(Rect{3, 3, b->Width() - 3, b->Height() - 3}, classlib::ColorToRGB(b->DefaultFont().Color())));
}

TEST_F(SkinButton, UnskinnedLook) {
  TbsSkinButton* b = Make(20, 20, 73);
  b->SetCanFocused(false);
  ShowForm();
  EXPECT_EQ(b->Height(), 25);
  const gdi::Color face = classlib::ColorToRGB(classlib::clBtnFace);
  const gdi::Color shadow = classlib::ColorToRGB(classlib::clBtnShadow);
  const struct {
    const char* state;
    gdi::Color frame, fill;
  } looks[] = {{"normal", shadow, face}, {"hot", 0x800000, 0xD2BDB6}, {"down", 0x800000, 0xB59285}};
  for (const auto& look : looks) {
    const std::string state = look.state;
    if (state == "hot") screen->moveMouse(At(*b, {40, 12}));
    if (state == "down") screen->press(At(*b, {40, 12}));
    Pump();
    const gdi::Bitmap shot = Capture(*b);
    EXPECT_EQ(shot.colorAt(0, 0), look.frame) << look.state;
    EXPECT_EQ(shot.colorAt(72, 24), look.frame) << look.state;
    EXPECT_EQ(shot.colorAt(3, 3), look.fill) << look.state;
  }
  screen->release(At(*b, {40, 12}));
  Pump();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace skin
