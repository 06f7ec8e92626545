// Skinned panels and labels: the group box's caption band, the status bar with its panels,
// roll-up and checked modes, background tiling, the labels' text, fonts and auto-size (Chinese
// text included), and their unskinned looks.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/font.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_panel.h"
#include "tests/skin/controls/skin_controls_fixture.h"

namespace skin {
namespace {

using skin_test::SkinControlsTest;

const std::string kGroupCaption = "获取QQ相册的信息";

class SkinPanels : public SkinControlsTest {
 protected:
  template <class C>
  C* Make(classlib::TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new C(form);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
  }
  gdi::Color PictureAt(int x, int y) { return ControlsPicture().colorAt(x, y); }
  // The box around every pixel that differs between two pictures of one size.
  static Rect Differences(const gdi::Bitmap& a, const gdi::Bitmap& b) {
    Rect box{a.width(), a.height(), 0, 0};
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixelAt(x, y) != b.pixelAt(x, y)) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    return box;
  }
};

TEST_F(SkinPanels, GroupBoxCaptionIsCentredInTheStretchedBand) {
  LoadSkin();
  auto* box = Make<TbsSkinGroupBox>(form, 0, 0, 625, 235);
  box->SetSkinData(data);
  ShowForm();
  EXPECT_EQ(box->StretchMode(), smCorners);
  const gdi::Bitmap blank = Capture(*box);
  EXPECT_EQ(blank.colorAt(0, 0), PictureAt(352, 75));
  EXPECT_EQ(blank.colorAt(624, 234), PictureAt(410, 126));
  box->SetCaption(kGroupCaption);
  Pump();
  EXPECT_EQ(box->CurCaptionRect(), (Rect{3, 2, 622, 18}));
  // The caption's pixels lie in the band, centred: the text is as wide as the record's font
  // measures it.
  gdi::FontSpec font;
  font.name = "Arial";
  font.height = 14;
  const gdi::Size text = gdi::Font(font).measure(kGroupCaption);
  const Rect drawn = Differences(blank, Capture(*box));
  ASSERT_FALSE(drawn.isEmpty());
  const int x = 3 + 619 / 2 - text.cx / 2;
  EXPECT_GE(drawn.left, x);
  EXPECT_LE(drawn.right, x + text.cx);
  EXPECT_LE(drawn.left - x, 3);
  EXPECT_LE(x + text.cx - drawn.right, 3);
  EXPECT_GE(drawn.top, 2);
  EXPECT_LE(drawn.bottom, 18);
  // Children are aligned inside the record's client rectangle.
  auto* inner = Make<TbsSkinPanel>(box, 0, 0, 50, 50);
  inner->SetAlign(classlib::alClient);
  EXPECT_EQ(inner->BoundsRect(), (Rect{1, 20, 58 + 566, 51 + 183}));
}

TEST_F(SkinPanels, StatusBarHoldsItsPanelsInsideTheClientRectangle) {
  LoadSkin();
  auto* bar = Make<TbsSkinStatusBar>(form, 0, 0, 623, 21);
  auto* p1 = Make<TbsSkinStatusPanel>(bar, 0, 0, 137, 21);
  auto* p2 = Make<TbsSkinStatusPanel>(bar, 137, 0, 241, 21);
  p1->SetAlign(classlib::alLeft);
  p2->SetAlign(classlib::alLeft);
  p1->SetCaption("软件作者：Varnok");
  bar->SetCaption("bsSkinStatusBar1");
  bar->SetSkinData(data);  // handed on to the panels
  EXPECT_EQ(p1->SkinData(), data);
  ShowForm();
  EXPECT_EQ(bar->Height(), 24);
  EXPECT_EQ(bar->Top(), 300 - 24 - (form->Height() - form->ClientHeight()));
  EXPECT_EQ(bar->Width(), form->ClientWidth());
  EXPECT_EQ(bar->CurClientRect(), (Rect{5, 2, bar->Width() - 7, 22}));
  EXPECT_EQ(p1->BoundsRect(), (Rect{5, 2, 5 + 137, 22}));
  EXPECT_EQ(p2->BoundsRect(), (Rect{142, 2, 142 + 241, 22}));
  // No caption on the bar: its pixels are the record's, tiled.
  const gdi::Bitmap shot = Capture(*bar);
  EXPECT_EQ(shot.colorAt(0, 0), PictureAt(318, 153));
  EXPECT_EQ(shot.colorAt(bar->Width() - 1, 23), PictureAt(364, 176));
  // A status panel: its picture, and its text inside its client rectangle (2, 2, w - 2, 18).
  const gdi::Bitmap panel = Capture(*p1);
  EXPECT_EQ(panel.colorAt(0, 0), PictureAt(366, 155));
  EXPECT_EQ(panel.colorAt(136, 19), PictureAt(413, 174));
  p1->SetCaption("");
  Pump();
  const Rect text = Differences(Capture(*p1), panel);
  EXPECT_FALSE(text.isEmpty());
  EXPECT_GE(text.left, 2);
  EXPECT_LE(text.right, 137 - 2);
  EXPECT_GE(text.top, 2);
  EXPECT_LE(text.bottom, 18);
}

TEST_F(SkinPanels, StatusPanelGlyphComesBeforeItsText) {
  LoadSkin();
  auto* panel = Make<TbsSkinStatusPanel>(form, 10, 10, 120, 20);
  panel->SetSkinData(data);
  panel->Glyph().SetSize(16, 8);  // two 8 x 8 images: red enabled, green disabled
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 8; ++y)
      panel->Glyph().Canvas().setPixelAt(x, y, gdi::toPixel(y == 7 && x % 8 == 0 ? 0xFF00FF : x < 8 ? 0x0000FF : 0x00FF00));
  panel->Glyph().Modified();
  panel->SetNumGlyphs(2);
  panel->SetCaption("x");
  ShowForm();
  // CurClientRect (2, 2, 74, 18): the glyph at (2, 6).
  EXPECT_EQ(Capture(*panel).colorAt(5, 9), gdi::Color(0x0000FF));
  panel->SetEnabled(false);
  Pump();
  EXPECT_EQ(Capture(*panel).colorAt(5, 9), gdi::Color(0x00FF00));
  // Auto-size counts the glyph: its width per image and 3 more.
  const int before = panel->Width();
  panel->SetAutoSize(true);
  gdi::FontSpec font;
  font.name = "Arial";
  font.height = 14;
  const int textWidth = gdi::Font(font).measure("x").cx;
  EXPECT_EQ(panel->Width(), before + textWidth - (before - 4) + 8 + 3);
}

// The caption's check box changes only its own place with the mark: skinned, the record's check
// and uncheck images at the band's left (the shipped skin has none: two of the picture's are
// borrowed); plain, a 14 x 14 framed box at x 5.
TEST_F(SkinPanels, TheCaptionCheckShowsTheImageOfItsState) {
  LoadSkin();
  auto* box = Make<TbsSkinGroupBox>(form, 0, 0, 300, 150);
  box->SetCaption("box");
  box->SetCheckedMode(true);
  auto& record = dynamic_cast<TbsDataSkinPanelControl&>(
      *data->SkinControls.at(std::size_t(data->FindSkinControl(box->SkinDataName()))));
  record.checkimagerect = {73, 1, 85, 13};
  record.uncheckimagerect = {1, 1, 13, 13};
  ShowForm();
  for (const bool skinned : {true, false}) {
    SCOPED_TRACE(skinned ? "skinned" : "plain");
    box->SetSkinData(skinned ? data : nullptr);
    if (!skinned) box->ReleaseSkin();
    box->SetChecked(false);
    box->Repaint();
    const gdi::Bitmap unchecked = Capture(*box);
    box->SetChecked(true);
    box->Repaint();
    const gdi::Bitmap checked = Capture(*box);
    const Rect changed = Differences(unchecked, checked);
    ASSERT_FALSE(IsEmptyRect(changed));
    EXPECT_LE(changed.width(), skinned ? 12 : 14);
    EXPECT_LE(changed.height(), skinned ? 12 : 14);
    EXPECT_LT(changed.right, skinned ? 40 : 19);
    EXPECT_GE(changed.left, skinned ? 0 : 5);
  }
}

TEST_F(SkinPanels, RollUpAndCheckedModes) {
  LoadSkin();
  auto* box = Make<TbsSkinGroupBox>(form, 0, 0, 300, 150);
  auto* child = Make<TbsSkinLabel>(box, 10, 30, 60, 19);
  box->SetCaption("box");
  box->SetSkinData(data);
  // RollUpState cannot be set while RollUpMode is off.
  box->SetRollUpState(true);
  EXPECT_FALSE(box->RollUpState());
  box->SetRollUpMode(true);
  int changes = 0;
  box->OnChangeRollUpState = [&](classlib::TObject*) { ++changes; };
  ShowForm();
  screen->click(At(*box, {100, 10}));  // in the caption band
  Pump();
  EXPECT_TRUE(box->RollUpState());
  EXPECT_EQ(box->RealHeight(), 150);
  EXPECT_EQ(box->Height(), 150 - (31 + 98));  // the band only: the client rectangle at 150 is 129 high
  EXPECT_FALSE(child->Visible());
  screen->click(At(*box, {100, 10}));
  Pump();
  EXPECT_FALSE(box->RollUpState());
  EXPECT_EQ(box->Height(), 150);
  EXPECT_EQ(box->RealHeight(), -1);
  EXPECT_TRUE(child->Visible());
  EXPECT_EQ(changes, 2);
  // Checked mode: unchecking disables every child; OnChecked fires in any mode.
  int checks = 0;
  box->OnChecked = [&](classlib::TObject*) { ++checks; };
  box->SetChecked(true);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(child->Enabled());
  box->SetRollUpMode(false);
  box->SetCheckedMode(true);
  screen->click(At(*box, {100, 10}));
  Pump();
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(child->Enabled());
  EXPECT_EQ(checks, 2);
  // Unskinned, the band is the default caption height.
  box->SetSkinData(nullptr);
  box->ReleaseSkin();
  box->SetCheckedMode(false);
  box->SetRollUpMode(true);
  box->Repaint();
  screen->click(At(*box, {100, 10}));
  Pump();
  EXPECT_EQ(box->Height(), 23);
}

TEST_F(SkinPanels, BackgroundPictureIsTiledAndBorderlessPanelsTileTheirClientPart) {
  LoadSkin();
  auto& record = dynamic_cast<TbsDataSkinPanelControl&>(*data->SkinControls.at(std::size_t(data->FindSkinControl("panel"))));
  auto* tiled = Make<TbsSkinPanel>(form, 0, 0, 100, 90);
  tiled->SetBorderStyle(bvNone);
  tiled->SetSkinData(data);
  ShowForm();
  // The client part of "panel" (32, 78, 68, 114; 36 x 36) repeated from the top-left.
  const gdi::Bitmap shot = Capture(*tiled);
  EXPECT_EQ(shot.colorAt(0, 0), PictureAt(32, 78));
  EXPECT_EQ(shot.colorAt(37, 73), PictureAt(33, 79));
  // A background picture (here the hint picture, 42 x 22) is tiled over the whole panel.
  record.bgpictureindex = 3;
  tiled->Repaint();
  const gdi::Bitmap& hint = data->ActivePictures.at(3);
  const gdi::Bitmap bg = Capture(*tiled);
  EXPECT_EQ(bg.colorAt(0, 0), hint.colorAt(0, 0));
  EXPECT_EQ(bg.colorAt(43, 23), hint.colorAt(1, 1));
  EXPECT_EQ(bg.colorAt(99, 89), hint.colorAt(99 % 42, 89 % 22));
  // An index outside the skin's pictures is ignored.
  record.bgpictureindex = 17;
  tiled->Repaint();
  EXPECT_EQ(Capture(*tiled).colorAt(0, 0), PictureAt(32, 78));
}

TEST_F(SkinPanels, LabelFontsAndAutoSize) {
  LoadSkin();
  auto* label = Make<TbsSkinLabel>(form, 10, 10, 81, 18);
  label->SetSkinData(data);
  EXPECT_EQ(label->Height(), 19);  // "label" is horizontal: the record's height
  // Chinese text: auto-size makes the client rectangle (3 ... width - 3) exactly as wide as
  // the text in the record's font.
  label->SetCaption("输入QQ号码：");
  label->SetAutoSize(true);
  gdi::FontSpec font;
  font.name = "Arial";
  font.height = 14;
  const int textWidth = gdi::Font(font).measure("输入QQ号码：").cx;
  EXPECT_GT(textWidth, 60);
  EXPECT_EQ(label->Width(), textWidth + 6);
  label->SetCaption("输入");  // it shrinks too
  EXPECT_EQ(label->Width(), gdi::Font(font).measure("输入").cx + 6);
  // Aligned to the client area, auto-size leaves the width alone.
  auto* client = Make<TbsSkinLabel>(form, 0, 100, 200, 19);
  client->SetSkinData(data);
  client->SetAlign(classlib::alTop);
  client->SetAutoSize(true);
  const int width = client->Width();
  client->SetCaption("a much longer caption than fits in the label at all");
  EXPECT_EQ(client->Width(), width);
  // Without UseSkinFont the text is in DefaultFont but the record's colour (black here).
  auto* own = Make<TbsSkinLabel>(form, 10, 40, 120, 19);
  own->SetSkinData(data);
  own->SetUseSkinFont(false);
  own->DefaultFont().SetColor(classlib::clRed);
  own->DefaultFont().SetHeight(18);
  own->DefaultFont().SetStyle({classlib::fsBold});
  own->SetCaption("WWW");
  ShowForm();
  const gdi::Bitmap shot = Capture(*own);
  int black = 0, red = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      black += shot.colorAt(x, y) == 0;
      red += shot.colorAt(x, y) == 0x0000FF;
    }
  EXPECT_GT(black, 20);
  EXPECT_EQ(red, 0);
  gdi::FontSpec big = font;
  big.height = 18;
  big.bold = true;
  // The drawn text is as wide as DefaultFont measures it: the skin's font would be narrower.
  own->SetCaption("");
  Pump();
  own->SetCaption("WWW");
  EXPECT_EQ(own->CaptionOverflow(), gdi::Font(big).measure("WWW").cx - own->CurClientRect().width());
}

TEST_F(SkinPanels, UnskinnedLooks) {
  auto* box = Make<TbsSkinGroupBox>(form, 0, 0, 200, 100);
  auto* label = Make<TbsSkinLabel>(form, 0, 120, 80, 21);
  auto* inner = Make<TbsSkinPanel>(box, 0, 0, 10, 10);
  inner->SetAlign(classlib::alClient);
  ShowForm();
  const gdi::Color shadow = classlib::ColorToRGB(classlib::clBtnShadow);
  const gdi::Color light = classlib::ColorToRGB(classlib::clBtnHighlight);
  const gdi::Color face = classlib::ColorToRGB(classlib::clBtnFace);
  // Frame border, the caption band's two frames, children below the band.
  const gdi::Bitmap b = Capture(*box);
  EXPECT_EQ(b.colorAt(0, 50), shadow);
  EXPECT_EQ(b.colorAt(199, 50), shadow);
  EXPECT_EQ(b.colorAt(1, 1), light);
  EXPECT_EQ(b.colorAt(100, 21), shadow);
  EXPECT_EQ(inner->BoundsRect(), (Rect{1, 1 + 22, 199, 99}));
  const gdi::Bitmap l = Capture(*label);
  EXPECT_EQ(l.colorAt(0, 0), shadow);
  EXPECT_EQ(l.colorAt(40, 10), face);
  label->SetBorderStyle(bvRaised);
  Pump();
  EXPECT_EQ(Capture(*label).colorAt(0, 10), light);
  EXPECT_EQ(Capture(*label).colorAt(79, 10), shadow);
}

}  // namespace
}  // namespace skin
