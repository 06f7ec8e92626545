// The headless display: its screen and work area reach the system values, injected input
// arrives at screen coordinates, pictures are written as PNG files, and the display is chosen
// by the environment.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/display/display_factory.h"
#include "platform/display/headless_display.h"
#include "platform/display/message_box_answerers.h"
#include "platform/gdi/png_codec.h"
#include "platform/user/desktop.h"
#include "tests/support/scoped_environment.h"

namespace {

using namespace user;

// Builds a 640x480 headless display whose work area stops 40 pixels short of the bottom, then
// hands it to a Desktop while keeping a raw pointer for injecting input and taking pictures, and
// registers a class that records the point of each left-button press.
class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{640, 480}, {0, 0, 640, 440}});
    // The pointer is taken before the move; the Desktop owns the display from here, so the pointer
    // is only usable while the desktop lives.
    screen = headless.get();
    desktop = std::make_unique<Desktop>(DesktopOptions{std::make_shared<VirtualClock>(), std::move(headless)});
    WindowClass cls;
    cls.name = "Plain";
    cls.background = 0x00FFFF;  // yellow
    // Each WM_LBUTTONDOWN's point is recorded before default handling, so the clicks vector holds
    // the points the window was sent.
    cls.proc = [this](HWND h, UINT m, WPARAM w, LPARAM l) {
      if (m == WM_LBUTTONDOWN) clicks.push_back(pointFromLParam(l));
      return Desktop::current().defWindowProc(h, m, w, l);
    };
    desktop->registerClass(cls);
  }
  // Members are destroyed in reverse order, which would end clicks before desktop; resetting here
  // ends the desktop, whose window procedure writes into clicks, while clicks still exists.
  ~HeadlessTest() override { desktop.reset(); }

  display::HeadlessDisplay* screen = nullptr;
  std::unique_ptr<Desktop> desktop;
  std::vector<POINT> clicks;
};

TEST_F(HeadlessTest, ScreenAndWorkAreaAreTheSystemValues) {
  EXPECT_EQ(desktop->systemMetric(SM_CXSCREEN), 640);
  EXPECT_EQ(desktop->systemMetric(SM_CYSCREEN), 480);
  const HWND w = desktop->createWindow(0, "Plain", "", WS_POPUP, 10, 10, 50, 50);
  // With true the monitor area is the work area, and with false the whole screen.
  EXPECT_EQ(desktop->monitorArea(w, true), (RECT{0, 0, 640, 440}));
  EXPECT_EQ(desktop->monitorArea(w, false), (RECT{0, 0, 640, 480}));
  // Maximizing fills the work area rather than the screen, so the bottom edge is 440; restoring
  // brings back the position and size given at creation.
  desktop->showWindow(w, SW_MAXIMIZE);
  EXPECT_EQ(desktop->windowRect(w), (RECT{0, 0, 640, 440}));
  desktop->showWindow(w, SW_RESTORE);
  EXPECT_EQ(desktop->windowRect(w), RECT::fromSize(10, 10, 50, 50));
}

TEST_F(HeadlessTest, InjectedClicksArriveInClientCoordinatesOfTheWindowUnderThem) {
  const HWND w = desktop->createWindow(0, "Plain", "", WS_POPUP | WS_VISIBLE, 100, 50, 80, 80);
  ASSERT_TRUE(w);
  // The window covers x 100..180 and y 50..130, so (130, 70) lands inside at (130-100, 70-50) =
  // (30, 20); (10, 10) hits no window, so it only moves the cursor.
  screen->click({130, 70});
  screen->click({10, 10});  // on the bare desktop
  // Injected clicks are delivered only when pending messages are processed, so the checks come
  // after this.
  desktop->processPendingMessages();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (POINT{30, 20}));
  EXPECT_EQ(desktop->cursorPos(), (POINT{10, 10}));
}

TEST_F(HeadlessTest, TheScreenAndAWindowAreWrittenAsPngFiles) {
  // A black desktop keeps bare-screen pixels apart from the window's background colour.
  desktop->setDesktopColor(0x000000);
  const HWND w = desktop->createWindow(0, "Plain", "", WS_POPUP | WS_VISIBLE, 100, 50, 80, 60);
  // Pumping lets the new window paint its background before the pictures are taken.
  desktop->processPendingMessages();
  // The process id in the name keeps test runs on the same machine from sharing a directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("albumora_headless_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  screen->writeScreenshot(dir / "screen.png");
  screen->writeWindowShot(w, dir / "window.png");
  const gdi::Bitmap screenPng = gdi::readPngFile(dir / "screen.png");
  const gdi::Bitmap windowPng = gdi::readPngFile(dir / "window.png");
  EXPECT_EQ(screenPng.size(), (SIZE{640, 480}));
  // (120, 70) lies inside the window at x 100..180 and y 50..110; (20, 20) lies outside it, on the
  // black desktop.
  EXPECT_EQ(screenPng.colorAt(120, 70), 0x00FFFFu);
  EXPECT_EQ(screenPng.colorAt(20, 20), 0x000000u);
  EXPECT_EQ(windowPng.size(), (SIZE{80, 60}));
  EXPECT_EQ(windowPng, screen->windowShot(w));

  // A shaped window's picture carries its region as transparency: RGBA, clear outside.
  desktop->setWindowRgn(w, gdi::Region(gdi::Rect{10, 0, 80, 60}), true);
  desktop->processPendingMessages();
  screen->writeWindowShot(w, dir / "shaped.png");
  // Read and closed at once: an open file cannot be removed on Windows.
  const std::vector<char> bytes = [&] {
    std::ifstream file(dir / "shaped.png", std::ios::binary);
    return std::vector<char>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }();
  // A PNG starts with an 8-byte signature followed by the IHDR chunk's length, type, width, height
  // and bit depth, which puts the colour type at byte 25; 26 bytes are needed to read it, and
  // colour type 6 means RGBA.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
  const gdi::Bitmap shaped = gdi::readPngFile(dir / "shaped.png");  // clear parts over black
  const gdi::Bitmap shot = screen->windowShot(w);
  // Column 5 is outside the region: the in-memory shot still has the background there, while the
  // file holds it as transparent, which reads back as black; column 40 is inside and matches.
  EXPECT_NE(shot.colorAt(5, 30), 0x000000u);
  EXPECT_EQ(shaped.colorAt(5, 30), 0x000000u);
  EXPECT_EQ(shaped.colorAt(40, 30), shot.colorAt(40, 30));
  std::filesystem::remove_all(dir);
}

TEST_F(HeadlessTest, TheTerminalAnswersMessageBoxesByPrintingThem) {
  std::ostringstream out;
  // The terminal answerer prints each box to the stream and gives IDNO for every box; a box
  // without a caption prints its text alone, and one with a caption prints "Caption: text".
  desktop->setMessageBoxAnswerer(display::terminalAnswerer(out, IDNO));
  const HWND w = desktop->createWindow(0, "Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  EXPECT_EQ(desktop->messageBox(w, "下载出错拉"), IDNO);
  EXPECT_EQ(desktop->messageBox(w, "text", "Caption"), IDNO);
  EXPECT_EQ(out.str(), "下载出错拉\nCaption: text\n");
}

// The desktop display of the system the tests run on, when a display server is named.
#ifdef _WIN32
constexpr display::DisplayKind kSystemDesktop = display::DisplayKind::Win32;
#else
constexpr display::DisplayKind kSystemDesktop = display::DisplayKind::Sdl;
#endif

TEST(DisplayChoice, TheEnvironmentDecidesAndTestsAreHeadless) {
  test_support::ScopedEnvironment environment;
  environment.set("ALBUMORA_DISPLAY", "headless");
  // A named display wins whatever the flag says; with no name, a false flag gives Headless.
  EXPECT_EQ(display::chooseDisplayKind(true), display::DisplayKind::Headless);
  environment.set("ALBUMORA_DISPLAY", "sdl");
  EXPECT_EQ(display::chooseDisplayKind(false), display::DisplayKind::Sdl);
  environment.set("ALBUMORA_DISPLAY", std::nullopt);
  EXPECT_EQ(display::chooseDisplayKind(false), display::DisplayKind::Headless);
  // With both display-server variables cleared, a desktop program on a non-Windows system falls
  // back to Headless.
  environment.set("DISPLAY", std::nullopt);
  environment.set("WAYLAND_DISPLAY", std::nullopt);
#ifndef _WIN32
  EXPECT_EQ(display::chooseDisplayKind(true), display::DisplayKind::Headless);
#endif
  // Naming an X server is enough for a desktop program to get the system's own desktop kind, and
  // an explicit "win32" name is honoured on any system.
  environment.set("DISPLAY", ":99");
  EXPECT_EQ(display::chooseDisplayKind(true), kSystemDesktop);
  environment.set("ALBUMORA_DISPLAY", "win32");
  EXPECT_EQ(display::chooseDisplayKind(true), display::DisplayKind::Win32);
  environment.set("ALBUMORA_DISPLAY", std::nullopt);
  // Whether a desktop program has a display at all, and the reason when it has none: Windows
  // always has one.
#ifdef _WIN32
  EXPECT_EQ(display::missingDesktopDisplay(), std::nullopt);
  environment.set("DISPLAY", std::nullopt);
  EXPECT_EQ(display::missingDesktopDisplay(), std::nullopt);
  EXPECT_EQ(display::chooseDisplayKind(true), display::DisplayKind::Win32);
#else
  EXPECT_EQ(display::missingDesktopDisplay(), std::nullopt);
  // With WAYLAND_DISPLAY already cleared above, clearing DISPLAY leaves no server named, so a
  // reason is given.
  environment.set("DISPLAY", std::nullopt);
  EXPECT_EQ(display::missingDesktopDisplay(), "neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
  // An explicitly headless display needs no server, so nothing is missing.
  environment.set("ALBUMORA_DISPLAY", "headless");
  EXPECT_EQ(display::missingDesktopDisplay(), std::nullopt);
  // An empty work area is replaced by the whole screen.
  auto made = display::createDisplay(display::DisplayKind::Headless, {{320, 200}, {}});
  EXPECT_EQ(made->screenSize(), (SIZE{320, 200}));
  EXPECT_EQ(made->workArea(), (RECT{0, 0, 320, 200}));
}

}  // namespace
