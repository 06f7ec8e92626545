// Pixel density: the scale arithmetic, the desktop's DPI and each window's, and the message a
// window gets when its density changes.
#include <gtest/gtest.h>

#include "platform/user/dpi.h"
#include "tests/platform/user/desktop_fixture.h"

namespace user_test {

TEST(DensityArithmetic, LengthsAndEdgesRoundToTheNearestDevicePixel) {
  struct Case {
    int logical, dpi, device;
  } cases[] = {{0, 144, 0},    {1, 144, 2},      {3, 120, 4},  {199, 144, 299}, {-11, 144, -17},
               {-11, 96, -11}, {10, 288, 30},    {7, 168, 12}, {-1, 120, -1},   {633, 216, 1424}};
  for (const Case& c : cases) EXPECT_EQ(ScaleLength(c.logical, c.dpi), c.device) << c.logical << " at " << c.dpi;
  // Two rectangles that touch at 96 DPI touch at every quarter step (edges, not sizes, scale).
  const gdi::Rect left = gdi::Rect::fromSize(3, 5, 7, 9), right = gdi::Rect::fromSize(10, 5, 11, 9);
  for (int dpi = kMinimumDpi; dpi <= kMaximumDpi; dpi += kDpiStep) {
    EXPECT_EQ(RescaleEdges(left, kDefaultDpi, dpi).right, RescaleEdges(right, kDefaultDpi, dpi).left) << dpi;
  }
  EXPECT_EQ(RescaleLength(299, 144, 192), 399);
}

TEST(DensityArithmetic, FactorsAreQuarterStepsFromOneToThree) {
  struct Case {
    const char* text;
    std::optional<int> dpi;
  } cases[] = {{"1", 96},  {"1.25", 120},       {"1.5", 144},         {"2", 192},     {"2.75", 264},
               {"3", 288}, {"0.75", std::nullopt}, {"1.1", std::nullopt}, {"3.25", std::nullopt},
               {"", std::nullopt}, {"2x", std::nullopt}, {"nan", std::nullopt}, {"-2", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(DpiOfFactorText(c.text), c.dpi) << '"' << c.text << '"';
  // A display's own density is taken at the nearest quarter step.
  EXPECT_EQ(SnapDpi(96), 96);
  EXPECT_EQ(SnapDpi(110), 120);
  EXPECT_EQ(SnapDpi(72), 96);
  EXPECT_EQ(SnapDpi(150), 144);
  EXPECT_EQ(SnapDpi(1000), 288);
}

TEST_F(DesktopTest, WindowsTakeTheDesktopsDensityAndAreToldWhenItChanges) {
  EXPECT_EQ(desktop->dpi(), kDefaultDpi);
  EXPECT_TRUE(desktop->followsDisplayDpi());
  const HWND top = createTop(RECT::fromSize(40, 30, 200, 100));
  const HWND child = createChild(top, RECT::fromSize(5, 5, 50, 20));
  EXPECT_EQ(desktop->dpiForWindow(child), kDefaultDpi);

  std::vector<std::pair<WPARAM, RECT>> told;
  on(top, WM_DPICHANGED, [&](HWND, UINT, WPARAM w, LPARAM l) {
    told.push_back({w, *reinterpret_cast<const RECT*>(l)});
    return LRESULT(0);
  });
  desktop->setDpi(144);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, WPARAM(144 | (144 << 16)));
  EXPECT_EQ(told[0].second, RECT::fromSize(40, 30, 300, 150));  // the size scaled, the corner kept
  EXPECT_EQ(desktop->dpiForWindow(top), 144);
  EXPECT_EQ(desktop->dpiForWindow(child), 144);
  // New windows are made at the desktop's density; setting it again tells nobody.
  EXPECT_EQ(desktop->dpiForWindow(createTop(RECT::fromSize(0, 0, 10, 10))), 144);
  desktop->setDpi(144);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_FALSE(desktop->followsDisplayDpi());

  // One window alone (on another monitor, say): asked through a child, the top-level changes.
  desktop->setWindowDpi(child, 192);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].second, RECT::fromSize(40, 30, 267, 133));  // the handler left it 200 x 100
  EXPECT_EQ(desktop->dpiForWindow(child), 192);
  EXPECT_EQ(desktop->dpi(), 144);
}

TEST(DesktopDensity, TheDisplaysDensityIsTheDefault) {
  auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{800, 600}, {}, 150});
  Desktop desktop(DesktopOptions{std::make_shared<VirtualClock>(0), std::move(headless)});
  EXPECT_EQ(desktop.dpi(), 144);
  desktop.setDpi(240);
  EXPECT_EQ(desktop.dpi(), 240);
}

}  // namespace user_test
