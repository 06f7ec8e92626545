// The windowing questions of the skins answered by a headless desktop.
#include "skin/data/platform_helpers.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/headless_display.h"
#include "platform/user/clock.h"
#include "platform/user/desktop.h"
#include "platform/user/styles.h"

namespace skin {
namespace {

// Each test gets its own headless desktop, 800 by 600 with a work area of 800 by 560, and one
// registered window class, "Plain", to create its windows from.
class PlatformHelpers : public ::testing::Test {
 protected:
  PlatformHelpers() {
    // The second rectangle is the work area; it leaves 40 rows at the bottom, so the two areas
    // reported below differ.
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{800, 600}, {0, 0, 800, 560}});
    desktop = std::make_unique<user::Desktop>(user::DesktopOptions{std::make_shared<user::VirtualClock>(), std::move(headless)});
    user::WindowClass plain;
    plain.name = "Plain";
    desktop->registerClass(plain);
  }
  std::unique_ptr<user::Desktop> desktop;
};

TEST_F(PlatformHelpers, ReportsLayeredWindowGeneration) {
  EXPECT_TRUE(IsWindowsXP());
  EXPECT_TRUE(HasLayeredWindows());
}

TEST_F(PlatformHelpers, SetsTheOpacityOfLayeredWindowsOnly) {
  const user::HWND layered =
      desktop->createWindow(user::WS_EX_LAYERED, "Plain", "layered", user::WS_POPUP, 10, 10, 100, 80);
  const user::HWND plain = desktop->createWindow(0, "Plain", "plain", user::WS_POPUP, 10, 10, 100, 80);
  SetWindowAlpha(layered, 128);
  // The same request on a window without WS_EX_LAYERED leaves its opacity at full, 255.
  SetWindowAlpha(plain, 128);
  EXPECT_EQ(desktop->windowAlpha(layered), 128);
  EXPECT_EQ(desktop->windowAlpha(plain), 255);
}

TEST_F(PlatformHelpers, MonitorAreaOfTheOneScreen) {
  const user::HWND window = desktop->createWindow(0, "Plain", "w", user::WS_POPUP, 10, 10, 100, 80);
  // True asks for the work area, false for the whole screen.
  EXPECT_EQ(GetMonitorArea(window, true), (gdi::Rect{0, 0, 800, 560}));
  EXPECT_EQ(GetMonitorArea(window, false), (gdi::Rect{0, 0, 800, 600}));
}

// With no desktop current, the helpers still report layered windows, ignore the opacity request
// and give an empty area.
TEST(PlatformHelpersWithoutDesktop, ChangeNothingAndReportNoArea) {
  ASSERT_EQ(user::Desktop::currentOrNull(), nullptr);
  EXPECT_TRUE(HasLayeredWindows());
  SetWindowAlpha(user::HWND{1}, 10);
  EXPECT_EQ(GetMonitorArea(user::HWND{1}, true), gdi::Rect{});
}

}  // namespace
}  // namespace skin
