// Transparency of the skinned window: the fade-in when it is shown (steps of 5 up to the
// target, started by the window's 1 ms timer on the virtual clock), the constant opacity of
// AlphaBlend and the layered style coming and going with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

std::vector<std::uint8_t> Steps(int from, int to) {
  std::vector<std::uint8_t> steps;
  for (int a = from; a <= to; a += 5) steps.push_back(std::uint8_t(a));
  return steps;
}

class FrameFade : public SkinFrameFixture {
 protected:
  void Show() {
    FillTestSkin(*skin_);
    frame_->SetSkinData(skin_);
    form_->Show();
    pump();
  }
  bool Layered() const { return (desktop_->exStyle(hwnd()) & user::WS_EX_LAYERED) != 0; }
  std::vector<std::uint8_t> History() const { return screen_->opacityHistory(hwnd()); }
};

TEST_F(FrameFade, ShowingFadesInOnTheClock) {
  struct Case {
    std::string name;
    bool alphaBlend;
    bool animation;
    std::uint8_t value;
    std::vector<std::uint8_t> history;  // after the timer has run
    bool layeredAfter;
    std::uint8_t alphaAfter;
  };
  std::vector<std::uint8_t> to200{0};
  for (std::uint8_t a : Steps(5, 200)) to200.push_back(a);
  std::vector<std::uint8_t> to255{0};
  for (std::uint8_t a : Steps(5, 255)) to255.push_back(a);
  const std::vector<Case> cases = {
      {"blend 200 animated", true, true, 200, to200, true, 200},
      {"animation only", false, true, 200, to255, false, 255},
      {"blend 200 at once", true, false, 200, {0, 200}, true, 200},
      // The last step is clipped to the target.
      {"blend 203 animated", true, true, 203, [&] {
         auto h = to200;
         h.push_back(203);
         return h;
       }(), true, 203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->Hide();
    pump();
    frame_->SetAlphaBlend(false);
    frame_->SetAlphaBlendValue(c.value);
    frame_->AlphaBlendAnimation = c.animation;
    frame_->SetAlphaBlend(c.alphaBlend);
    form_->RecreateWnd();  // a fresh window with a fresh opacity history
    Show();
    // Shown fully transparent, waiting for the fade-in timer.
    EXPECT_TRUE(Layered());
    EXPECT_EQ(History(), std::vector<std::uint8_t>{0});
    EXPECT_TRUE(desktop_->hasTimer(hwnd(), skin::kFadeInTimer));
    clock_->advance(1);
    pump();
    EXPECT_EQ(History(), c.history);
    EXPECT_EQ(Layered(), c.layeredAfter);
    EXPECT_EQ(desktop_->windowAlpha(hwnd()), c.alphaAfter);
    EXPECT_FALSE(desktop_->hasTimer(hwnd(), skin::kFadeInTimer));
  }
}

TEST_F(FrameFade, WithoutTransparencyShowingStaysOpaque) {
  Show();
  clock_->advance(50);
  pump();
  EXPECT_FALSE(Layered());
  EXPECT_TRUE(History().empty());
  EXPECT_FALSE(desktop_->hasTimer(hwnd(), skin::kFadeInTimer));
}

TEST_F(FrameFade, AlphaBlendAppliesAtOnceShowsThroughAndGoesWithHiding) {
  Show();
  const gdi::Point inside{200, 150};  // the client area's middle, on the screen
  const gdi::Pixel opaque = screen_->screenshot().pixelAt(inside.x, inside.y) & 0xFFFFFF;
  ASSERT_NE(opaque, gdi::toPixel(desktop_->desktopColor()) & 0xFFFFFF);

  frame_->SetAlphaBlendValue(128);  // AlphaBlend off: stored only
  EXPECT_FALSE(Layered());
  frame_->SetAlphaBlend(true);
  EXPECT_TRUE(Layered());
  EXPECT_EQ(desktop_->windowAlpha(hwnd()), 128);
  // The screen shows the desktop through the window.
  const gdi::Pixel seeThrough = screen_->screenshot().pixelAt(inside.x, inside.y) & 0xFFFFFF;
  EXPECT_NE(seeThrough, opaque);
  EXPECT_NE(seeThrough, gdi::toPixel(desktop_->desktopColor()) & 0xFFFFFF);
  frame_->SetAlphaBlendValue(90);
  EXPECT_EQ(desktop_->windowAlpha(hwnd()), 90);

  form_->Hide();
  pump();
  EXPECT_FALSE(Layered());
  // Showing again fades in to the value.
  form_->Show();
  pump();
  clock_->advance(1);
  pump();
  EXPECT_TRUE(Layered());
  EXPECT_EQ(desktop_->windowAlpha(hwnd()), 90);

  frame_->SetAlphaBlend(false);
  EXPECT_FALSE(Layered());
  EXPECT_EQ(desktop_->windowAlpha(hwnd()), 255);
  EXPECT_EQ(screen_->screenshot().pixelAt(inside.x, inside.y) & 0xFFFFFF, opaque);
}

}  // namespace
}  // namespace frame_test
