// The frame's object hints in a TbsSkinHint window and the form's icon on the system-menu button,
// on the headless display with the virtual clock: when a hint shows and goes, what it looks like
// with and without the skin's hint picture, and the icon scaled into the button, skinned and
// unskinned.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classlib/canvas.h"
#include "platform/gdi/system_colors.h"
#include "skin/frame/frame_icon.h"
#include "skin/frame/skin_hint.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

using gdi::Point;
using gdi::Rect;

// The hint picture: 40 x 21, every pixel red 100 + x, green 10 + y, blue 200.
gdi::Pixel HintPixel(int x, int y) { return gdi::makePixel(std::uint8_t(100 + x), std::uint8_t(10 + y), 200); }

class FrameHints : public SkinFrameFixture {
 protected:
  FrameHints() {
    hint_ = new skin::TbsSkinHint(form_);
    hint_->SetSkinData(skin_);
    frame_->SetSkinHint(hint_);
    frame_->ShowObjectHint = true;
    ShowSkinned();
  }

  void WithHintPicture() {
    LoadSkin([](skin::TbsSkinData& data) {
      data.ActivePictures.push_back(PositionPicture(40, 21, &HintPixel));
      skin::TbsDataSkinHintWindow& w = data.HintWindowData;
      w.windowpictureindex = int(data.ActivePictures.size()) - 1;
      w.lefttoppoint = {2, 3};
      w.righttoppoint = {38, 3};
      w.leftbottompoint = {3, 17};
      w.rightbottompoint = {37, 18};
      w.clientrect = {3, 3, 38, 19};
      w.fontcolor = 0x00FF00;
    });
  }
  Point centre(const std::string& name) {
    for (auto& o : state().FrameObjects)
      if (o->IDName == name) return screenOf({o->ObjectRect.left + 5, o->ObjectRect.top + 5});
    throw std::runtime_error("no object " + name);
  }
  void advance(int ms) {
    clock_->advance(ms);
    pump();
  }
  bool hintShowing() const { return hint_->WindowHandle() && desktop_->isWindowVisible(hint_->WindowHandle()); }

  skin::TbsSkinHint* hint_ = nullptr;
};

TEST_F(FrameHints, AHintShowsAfterThePointerRestsAndGoesOnLeavingOnAPressAndAfterItsTime) {
  WithHintPicture();
  const Point close = centre("closebutton");
  const Point minimize = centre("minimizebutton");
  const Point away = screenOf({200, 150});
  struct Step {
    const char* name;
    std::function<void()> act;
    int wait;
    bool showing;
    std::string text;
  } steps[] = {
      {"resting less than the pause", [&] { screen_->moveMouse(close); }, 450, false, "关闭"},
      {"the pause has passed", [] {}, 100, true, "关闭"},
      // The frame's poll (every 50 ms) notices where the pointer went.
      {"on to the next button: its text at once", [&] { screen_->moveMouse(minimize); }, 60, true, "最小化"},
      {"leaving for the client area", [&] { screen_->moveMouse(away); }, 60, false, "最小化"},
      {"back on a button", [&] { screen_->moveMouse(close); }, 600, true, "关闭"},
      {"a press", [&] { screen_->press(close); }, 0, false, "关闭"},
      {"no new hint while it stays pressed", [] {}, 600, false, "关闭"},
      {"released elsewhere, back again", [&] {
         screen_->moveMouse(away);
         pump();
         advance(60);
         screen_->release(away);
         pump();
         screen_->moveMouse(close);
       }, 600, true, "关闭"},
      {"the hint's own time", [] {}, 5000, false, "关闭"},
      {"still resting", [] {}, 1000, false, "关闭"},
  };
  for (const Step& step : steps) {
    step.act();
    pump();
    advance(step.wait);
    EXPECT_EQ(hintShowing(), step.showing) << step.name;
    EXPECT_EQ(hint_->Text(), step.text) << step.name;
  }
}

TEST_F(FrameHints, TheHintIsCutFromTheSkinsHintPictureBelowThePointer) {
  WithHintPicture();
  const Point close = centre("closebutton");
  screen_->moveMouse(close);
  pump();
  advance(600);
  ASSERT_TRUE(hintShowing());
  const Rect r = desktop_->windowRect(hint_->WindowHandle());
  EXPECT_EQ(r.top, close.y + 20);
  EXPECT_EQ(r.left, close.x);
  EXPECT_EQ(r.height(), 21);
  const gdi::Bitmap shot = desktop_->captureWindow(hint_->WindowHandle());
  // The corners come from the picture's corners unscaled, the client area holds the text.
  EXPECT_EQ(shot.pixelAt(0, 0) & 0xFFFFFF, HintPixel(0, 0));
  EXPECT_EQ(shot.pixelAt(r.width() - 1, r.height() - 1) & 0xFFFFFF, HintPixel(39, 20));
  // The picture is redder than green everywhere; the text is drawn in the record's green.
  int textPixels = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) textPixels += gdi::pixelGreen(shot.pixelAt(x, y)) > gdi::pixelRed(shot.pixelAt(x, y));
  EXPECT_GT(textPixels, 10) << "the text in the record's colour";
  // The hint never takes the mouse: the button under it stays hot and hit.
  EXPECT_NE(desktop_->windowFromPoint({r.left + 2, r.top + 2}), hint_->WindowHandle());
}

TEST_F(FrameHints, WithoutAHintPictureTheHintIsPlain) {
  screen_->moveMouse(centre("closebutton"));
  pump();
  advance(600);
  ASSERT_TRUE(hintShowing());
  const gdi::Bitmap shot = desktop_->captureWindow(hint_->WindowHandle());
  EXPECT_EQ(shot.colorAt(0, 0), gdi::sysColor(gdi::COLOR_INFOTEXT));
  EXPECT_EQ(shot.colorAt(1, 1), gdi::sysColor(gdi::COLOR_INFOBK));
}

TEST_F(FrameHints, NoHintWhileShowObjectHintIsOff) {
  frame_->ShowObjectHint = false;
  screen_->moveMouse(centre("closebutton"));
  pump();
  advance(600);
  EXPECT_FALSE(hintShowing());
}

// A 16 x 16 icon of 32-bit pixels: red, with its top-left 4 x 4 corner see-through.
std::vector<std::uint8_t> RedIcon() {
  constexpr int kSize = 16;
  std::vector<std::uint8_t> bytes;
  auto put16 = [&](int v) {
    bytes.push_back(std::uint8_t(v));
    bytes.push_back(std::uint8_t(v >> 8));
  };
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
  };
  const int maskRow = 4;  // 16 bits padded to 32
  const std::uint32_t imageSize = 40 + kSize * kSize * 4 + kSize * maskRow;
  put16(0), put16(1), put16(1);  // icon directory: one image
  bytes.push_back(kSize), bytes.push_back(kSize), bytes.push_back(0), bytes.push_back(0);
  put16(1), put16(32), put32(imageSize), put32(22);
  put32(40), put32(kSize), put32(kSize * 2), put16(1), put16(32), put32(0), put32(0), put32(0), put32(0), put32(0),
      put32(0);
  for (int y = kSize - 1; y >= 0; --y)
    for (int x = 0; x < kSize; ++x) put32(x < 4 && y < 4 ? 0x00000000u : 0xFFFF0000u);
  for (int y = kSize - 1; y >= 0; --y) {
    bytes.push_back(y < 4 ? 0xF0 : 0x00);
    bytes.push_back(0), bytes.push_back(0), bytes.push_back(0);
  }
  return bytes;
}

class FrameIcon : public SkinFrameFixture {
 protected:
  FrameIcon() {
    const std::vector<std::uint8_t> icon = RedIcon();
    form_->Icon().SetData(icon);
  }
  Rect sysMenuRect() {
    for (auto& o : state().FrameObjects)
      if (o->IDName == "sysmenubutton") return o->ObjectRect;
    return {};
  }
};

TEST_F(FrameIcon, TheSystemMenuButtonShowsTheFormsIconScaledIntoItSkinnedAndUnskinned) {
  ShowSkinned();
  frame_->SetShowIcon(true);
  pump();
  // The tool's kind of button: its normal image is part of the frame picture, 14 x 14 at 6,5.
  Rect r = sysMenuRect();
  ASSERT_EQ(r, (Rect{6, 5, 20, 19}));
  gdi::Bitmap b = shot();
  EXPECT_EQ(at(b, r.left + 7, r.top + 7), gdi::makePixel(255, 0, 0));
  EXPECT_EQ(at(b, r.right - 1, r.bottom - 1), gdi::makePixel(255, 0, 0));
  EXPECT_EQ(at(b, r.left, r.top), FramePixel(r.left, r.top)) << "the see-through corner shows the frame";

  // Off again: the frame picture's own image.
  frame_->SetShowIcon(false);
  pump();
  b = shot();
  EXPECT_EQ(at(b, r.left + 7, r.top + 7), FramePixel(r.left + 7, r.top + 7));

  // Unskinned: the default button, as large as a small icon, shows it instead of its glyph.
  frame_->SetShowIcon(true);
  frame_->SetSkinData(nullptr);
  pump();
  r = sysMenuRect();
  EXPECT_EQ(r.width(), skin::SmallIconSize().cx);
  b = shot();
  EXPECT_EQ(at(b, r.left + 8, r.top + 8), gdi::makePixel(255, 0, 0));
  EXPECT_EQ(at(b, r.left, r.top), gdi::toPixel(gdi::sysColor(gdi::COLOR_BTNFACE)));
}

}  // namespace
}  // namespace frame_test
