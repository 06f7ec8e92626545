// The frame's objects driven by the mouse on the headless display, with the virtual clock: the
// states of a caption button through enter, press, drag out, drag back and release; disabled,
// inactive and restore looks; blends checked frame by frame; the caption's text cut with
// "..."; hint texts; commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/menus.h"
#include "skin/data/skin_resource_strings.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

using gdi::Point;
using gdi::Rect;

// Records the commands the objects ask for.
class RecordingCommands final : public skin::FrameCommands {
 public:
  void Close() override { log.push_back("close"); }
  void ToggleMaximize() override { log.push_back("maximize"); }
  void ToggleMinimize() override { log.push_back("minimize"); }
  void ToggleRollUp() override { log.push_back("rollup"); }
  void HideInTray() override { log.push_back("tray"); }
  classlib::TMenuItem* SystemMenuItems() override { return systemMenu; }
  classlib::TMenuItem* systemMenu = nullptr;
  std::vector<std::string> log;
};

// Columns of a button's images in the state picture: normal, hot, pressed, inactive, disabled.
enum Look { kNormal = 0, kHot = 14, kDown = 28, kInactive = 42, kDisabled = 56 };

class FrameObjects : public SkinFrameFixture {
 protected:
  FrameObjects() {
    frame_->SetCommands(&commands_);
    ShowSkinned();
  }
  ~FrameObjects() override { frame_->SetCommands(nullptr); }

  skin::TbsActiveSkinObject& object(const std::string& name) {
    for (auto& o : state().FrameObjects)
      if (o->IDName == name) return *o;
    throw std::runtime_error("no object " + name);
  }
  Point centre(const std::string& name) {
    const Rect r = object(name).ObjectRect;
    return screenOf({r.left + r.width() / 2, r.top + r.height() / 2});
  }
  // Whether every pixel of the button shows its image of that look (row: the image's top).
  bool Shows(const std::string& name, Look look, int row) {
    const gdi::Bitmap b = shot();
    const Rect r = object(name).ObjectRect;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        if (at(b, r.left + x, r.top + y) != StatePixel(look + x, row + y)) return false;
    return true;
  }
  // The button's pixels against its normal image blended toward its hot image by factor.
  int BlendDifferences(const std::string& name, int row, double factor) {
    const Rect r = object(name).ObjectRect;
    gdi::Bitmap normal(r.width(), r.height(), 0), hot(r.width(), r.height(), 0);
    for (int y = 0; y < r.height(); ++y) {
      for (int x = 0; x < r.width(); ++x) {
        normal.setPixelAt(x, y, StatePixel(kNormal + x, row + y));
        hot.setPixelAt(x, y, StatePixel(kHot + x, row + y));
      }
    }
    skin::TbsEffectBmp expected(normal);
    expected.BlendWith(skin::TbsEffectBmp(hot), factor);
    const gdi::Bitmap b = shot();
    int differences = 0;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) differences += b.colorAt(r.left + x, r.top + y) != expected.PixelAt(x, y);
    return differences;
  }
  void advance(int ms) {
    clock_->advance(ms);
    pump();
  }

  RecordingCommands commands_;
};

TEST_F(FrameObjects, ButtonStatesThroughEnterPressDragOutDragBackRelease) {
  const Point button = centre("minimizebutton");
  const Point away = screenOf({200, 150});  // the client area
  struct Step {
    const char* name;
    std::function<void()> act;
    Look look;
    std::vector<std::string> commands;
  } steps[] = {
      {"normal", [] {}, kNormal, {}},
      {"enter", [&] { screen_->moveMouse(button); }, kHot, {}},
      {"press", [&] { screen_->press(button); }, kDown, {}},
      {"drag out", [&] { screen_->moveMouse(away); }, kNormal, {}},
      {"drag back", [&] { screen_->moveMouse(button); }, kDown, {}},
      {"release over the button", [&] { screen_->release(button); }, kHot, {"minimize"}},
      {"leave", [&] { screen_->moveMouse(away); }, kNormal, {"minimize"}},
      {"press again", [&] {
         screen_->moveMouse(button);
         pump();
         advance(200);
         screen_->press(button);
       }, kDown, {"minimize"}},
      {"drag out again", [&] { screen_->moveMouse(away); }, kNormal, {"minimize"}},
      {"release elsewhere", [&] { screen_->release(away); }, kNormal, {"minimize"}},
  };
  for (const Step& step : steps) {
    step.act();
    pump();
    advance(200);  // the poll (50 ms) and any blend (5 x 20 ms) have run
    EXPECT_TRUE(Shows("minimizebutton", step.look, 38)) << step.name;
    EXPECT_EQ(commands_.log, step.commands) << step.name;
  }
  EXPECT_FALSE(user::GetCapture());
}

TEST_F(FrameObjects, HoverBlendsInFiveStepsAndReversesMidway) {
  screen_->moveMouse(centre("closebutton"));
  pump();
  ASSERT_EQ(state().HotObject, 1);
  for (int step = 1; step <= 5; ++step) {
    advance(20);
    EXPECT_DOUBLE_EQ(object("closebutton").MorphFactor, 0.2 * step) << step;
    EXPECT_EQ(BlendDifferences("closebutton", 24, 0.2 * step), 0) << step;
  }
  EXPECT_TRUE(Shows("closebutton", kHot, 24));
  advance(20);
  EXPECT_FALSE(state().BlendTimer->Enabled()) << "five redraws, then the timer stops";

  // Back to normal, then in again and out after two steps: the blend turns round where it is.
  screen_->moveMouse(screenOf({200, 150}));
  advance(200);
  EXPECT_TRUE(Shows("closebutton", kNormal, 24));
  // The mouse poll's own calls, made at chosen moments.
  state().PollTimer->SetEnabled(false);
  const skin::TbsActiveSkinObject& close = object("closebutton");
  internals().TestHotObject(close.ObjectRect.topLeft());
  advance(20);
  advance(20);
  EXPECT_DOUBLE_EQ(close.MorphFactor, 0.4);
  internals().TestHotObject({-1, -1});
  EXPECT_EQ(BlendDifferences("closebutton", 24, 0.4), 0) << "leaving redraws at once";
  for (const double expected : {0.2, 0.0}) {
    advance(20);
    EXPECT_NEAR(close.MorphFactor, expected, 1e-12);
    EXPECT_EQ(BlendDifferences("closebutton", 24, expected), 0) << expected;
  }
  EXPECT_TRUE(Shows("closebutton", kNormal, 24));
}

TEST_F(FrameObjects, DisabledInactiveAndRestoreLooks) {
  // Inactive window: every button shows its inactive image, and nothing lights up.
  user::SendMessage(hwnd(), user::WM_NCACTIVATE, 0, 0);
  EXPECT_TRUE(Shows("closebutton", kInactive, 24));
  EXPECT_TRUE(Shows("maximizebutton", kInactive, 66));
  internals().TestHotObject(object("closebutton").ObjectRect.topLeft());
  EXPECT_EQ(state().HotObject, -1);
  user::SendMessage(hwnd(), user::WM_NCACTIVATE, 1, 0);
  advance(200);
  EXPECT_TRUE(Shows("closebutton", kNormal, 24));

  // Maximized: the maximize button shows its restore images (normal, then hot).
  frame_->SetFrameState(skin::TbsFrameState::Maximized);
  advance(200);
  ASSERT_EQ(frame_->FrameState(), skin::TbsFrameState::Maximized);
  EXPECT_TRUE(Shows("maximizebutton", kNormal, 80));
  screen_->moveMouse(centre("maximizebutton"));
  advance(200);
  EXPECT_TRUE(Shows("maximizebutton", kHot, 80));
  frame_->SetFrameState(skin::TbsFrameState::Normal);
  advance(200);
  EXPECT_TRUE(Shows("maximizebutton", kNormal, 66));

  // Hidden caption buttons: those in their own picture go, the system-menu button (part of the
  // frame picture) stays, drawn disabled, and is not hit.
  frame_->SetHideCaptionButtons(true);
  advance(50);
  EXPECT_FALSE(object("closebutton").IsVisible);
  EXPECT_TRUE(object("sysmenubutton").IsVisible);
  EXPECT_FALSE(object("sysmenubutton").IsEnabled);
  const gdi::Bitmap b = shot();
  EXPECT_EQ(at(b, 6 + 3, 5 + 4), StatePixel(kDisabled + 3, 122 + 4));
  // The close button is gone: the top band's right corner piece (from x 80 + 238) shows.
  EXPECT_EQ(at(b, 378 + 3, 5 + 4), FramePixel(80 + (378 + 3 - 318), 5 + 4)) << "the close button is gone";
  internals().TestHotObject({10, 10});
  EXPECT_EQ(state().HotObject, -1);
}

TEST_F(FrameObjects, LongCaptionEndsInAnEllipsisWithinItsTextRectangle) {
  // Left-justified, so a cut text starts at the text rectangle's left.
  skin_->SkinEmpty = true;
  skin_->BroadcastSkinMessage(skin::WM_SKINDATA_BEFORE_CHANGE);
  FillTestSkin(*skin_);
  for (auto& record : skin_->SkinObjects)
    if (auto* caption = dynamic_cast<skin::TbsDataSkinCaption*>(record.get())) caption->alignment = skin::taLeftJustify;
  skin_->BroadcastSkinMessage(skin::WM_SKINDATA_CHANGED);
  advance(200);
  const Rect caption = object("caption").ObjectRect;
  const auto captionPixels = [&] {
    const gdi::Bitmap b = shot();
    std::vector<gdi::Pixel> pixels;
    for (int y = caption.top; y < caption.bottom; ++y)
      for (int x = caption.left; x < caption.right; ++x) pixels.push_back(at(b, x, y));
    return pixels;
  };
  const std::string text(120, 'W');
  form_->SetText(text);
  const auto cut = captionPixels();
  // The same pixels as the shortest start of the text followed by "..." that gives them (a
  // text that fits is drawn as it is).
  int match = -1;
  for (int k = 0; k < int(text.size()) && match < 0; ++k) {
    form_->SetText(text.substr(0, std::size_t(k)) + "...");
    if (captionPixels() == cut) match = k;
  }
  EXPECT_GT(match, 5);
  EXPECT_LT(match, 60);
  // A short text is not cut.
  form_->SetText("Short");
  const auto whole = captionPixels();
  form_->SetText("Short...");
  EXPECT_NE(captionPixels(), whole);
}

TEST_F(FrameObjects, HintsComeFromTheResourceStringsOrTheBuiltInTexts) {
  EXPECT_EQ(object("closebutton").HintText, "关闭");
  EXPECT_EQ(object("maximizebutton").HintText, "最大化");
  EXPECT_EQ(object("minimizebutton").HintText, "最小化");
  EXPECT_EQ(object("rollupbutton").HintText, "向上卷拢");
  EXPECT_EQ(object("sysmenubutton").HintText, "系统菜单");
  skin::TbsResourceStrData strings(form_);
  strings.ResStrings = {"CLOSEBUTTON_HINT=Schliessen", "ROLLUPBUTTON_HINT=Aufrollen"};
  skin_->SetResourceStrData(&strings);
  EXPECT_EQ(object("closebutton").HintText, "Schliessen");
  EXPECT_EQ(object("rollupbutton").HintText, "Aufrollen");
  EXPECT_EQ(object("minimizebutton").HintText, "");
  skin_->SetResourceStrData(nullptr);
}

TEST_F(FrameObjects, RightPressOnTheCaptionIsReportedAndOnAButtonIsNot) {
  std::vector<std::string> downs;
  frame_->OnMouseDownEvent = [&](const std::string& id, int, int, Rect, classlib::TMouseButton button) {
    downs.push_back(id + (button == classlib::mbRight ? " right" : " left"));
  };
  screen_->press(screenOf({200, 10}), user::MouseButton::Right);
  screen_->release(screenOf({200, 10}), user::MouseButton::Right);
  advance(100);
  screen_->press(centre("closebutton"), user::MouseButton::Right);
  screen_->release(centre("closebutton"), user::MouseButton::Right);
  advance(100);
  EXPECT_EQ(downs, (std::vector<std::string>{"caption right"}));
  EXPECT_FALSE(static_cast<skin::TbsSkinButtonObject&>(object("closebutton")).IsDown);
  EXPECT_TRUE(commands_.log.empty());
}

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

TEST_F(FrameObjects, SystemMenuButtonDropsItsMenuDownAndStaysDownUntilItCloses) {
  auto* menu = new classlib::TPopupMenu(form_);
  for (const char* caption : {"&Restore", "&Close"}) {
    auto* item = new classlib::TMenuItem(form_);
    item->SetCaption(caption);
    menu->Items()->Add(item);
  }
  commands_.systemMenu = menu->Items();
  auto& button = static_cast<skin::TbsSkinButtonObject&>(object("sysmenubutton"));
  screen_->moveMouse(centre("sysmenubutton"));
  advance(200);
  screen_->press(centre("sysmenubutton"));
  advance(50);
  EXPECT_TRUE(frame_->SkinMenu().Showing());
  EXPECT_TRUE(state().MenuOpen);
  EXPECT_TRUE(button.IsDown);
  // The menu's first level opens below the button.
  ASSERT_FALSE(frame_->SkinMenu().MenuWindows.empty());
  screen_->release(centre("sysmenubutton"));
  advance(50);
  EXPECT_TRUE(button.IsDown) << "released while its menu is open, the button stays down";
  frame_->SkinMenu().CloseMenu();
  advance(50);
  EXPECT_FALSE(state().MenuOpen);
  EXPECT_FALSE(button.IsDown);
  commands_.systemMenu = nullptr;
}

}  // namespace
}  // namespace frame_test
