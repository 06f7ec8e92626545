// The Win32 display on the system's own windows (under wine, on an X server): a shaped window
// shows its pixels and takes clicks inside its region only, typed and committed text arrives
// as characters, another program's window takes the activation and a click gives it back,
// the task bar's commands minimize and restore, the clipboard is the system's, and the
// notification area's icons follow the desktop's and bring their clicks back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display_win32/typed_text.h"
#include "platform/display_win32/win32_display.h"
#include "platform/user/desktop.h"
#include "tests/platform/display_win32/system_side.h"

namespace {

using namespace user;

constexpr gdi::Color kRed = 0x0000FF;  // as a window class's background (blue, green, red)

class Win32DisplayTest : public ::testing::Test {
 protected:
  Win32DisplayTest() {
    auto made = std::make_unique<display::Win32Display>();
    win32 = made.get();
    desktop = std::make_unique<Desktop>(DesktopOptions{std::make_shared<RealClock>(), std::move(made)});
    WindowClass cls;
    cls.name = "Plain";
    cls.background = kRed;
    cls.proc = [this](HWND h, UINT m, WPARAM w, LPARAM l) {
      if (m == WM_LBUTTONDOWN) clicks.push_back(pointFromLParam(l));
      if (m == WM_CHAR) typed.push_back(char32_t(w));
      return Desktop::current().defWindowProc(h, m, w, l);
    };
    desktop->registerClass(cls);
  }
  ~Win32DisplayTest() override { desktop.reset(); }

  // Runs the desktop and the display until done() holds, for at most a few seconds (the
  // system's windows answer in their own time); whether it held.
  bool runUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      desktop->processPendingMessages();
      win32->pollEvents(10);
      desktop->processPendingMessages();
      if (done()) return true;
    }
    return false;
  }
  // Runs the desktop and the display for a while, to see that something does not happen.
  void runAWhile() {
    int rounds = 0;
    runUntil([&] { return ++rounds > 30; });
  }

  // A window at (100, 100), 200 x 150, whose top-left 40 x 40 corner is cut away.
  HWND showCornerCutWindow(DWORD exStyle = 0) {
    const HWND window = desktop->createWindow(exStyle, "Plain", "shaped", WS_POPUP, 100, 100, 200, 150);
    const RECT parts[] = {RECT{40, 0, 200, 40}, RECT{0, 40, 200, 150}};
    desktop->setWindowRgn(window, gdi::Region::fromRects(parts));
    desktop->showWindow(window, SW_SHOW);
    desktop->setActiveWindow(window);
    desktop->setFocus(window);
    desktop->updateWindow(window);
    return window;
  }

  display::Win32Display* win32 = nullptr;
  std::unique_ptr<Desktop> desktop;
  std::vector<POINT> clicks;
  std::u32string typed;
};

TEST_F(Win32DisplayTest, AShapedWindowShowsItsPixelsAndTakesClicksInsideItsRegionOnly) {
  const HWND window = showCornerCutWindow();
  void* native = win32->nativeWindow(window);
  ASSERT_NE(native, nullptr);
  ASSERT_TRUE(runUntil([&] { return win32_test::isVisible(native); }));
  EXPECT_EQ(win32_test::regionBox(native), (win32_test::Box{0, 0, 200, 150}));
  // The system's screen shows the window's pixels inside the region, not in the cut corner.
  ASSERT_TRUE(runUntil([&] { return win32_test::screenPixel(200, 200) == 0xFF0000u; }));
  EXPECT_NE(win32_test::screenPixel(110, 110), 0xFF0000u);

  win32_test::clickAt(250, 230);
  ASSERT_TRUE(runUntil([&] { return !clicks.empty(); }));
  EXPECT_EQ(clicks, (std::vector<POINT>{{150, 130}}));
  // In the cut corner the click reaches whatever lies below, not the window.
  clicks.clear();
  win32_test::clickAt(110, 110);
  runAWhile();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Win32DisplayTest, TypedAndCommittedTextArrivesAsCharacters) {
  const HWND window = showCornerCutWindow();
  void* native = win32->nativeWindow(window);
  ASSERT_NE(native, nullptr);
  // A character of the basic plane, one beyond it (a surrogate pair, committed by an input
  // method), a control character (the desktop makes those from the keys itself), a letter.
  const struct {
    char16_t unit;
    bool fromInputMethod;
  } units[] = {{u'中', true}, {0xD83D, true}, {0xDE00, true}, {0x08, false}, {u'a', false}};
  for (const auto& unit : units) win32_test::postCharacter(native, unit.unit, unit.fromInputMethod);
  ASSERT_TRUE(runUntil([&] { return typed.size() >= 3; }));
  runAWhile();
  EXPECT_EQ(typed, (std::u32string{U'中', U'\U0001F600', U'a'}));
}

TEST_F(Win32DisplayTest, AnotherProgramTakesTheActivationAndAClickGivesItBack) {
  const HWND window = showCornerCutWindow();
  ASSERT_TRUE(runUntil([&] { return win32_test::isVisible(win32->nativeWindow(window)); }));
  ASSERT_EQ(desktop->activeWindow(), window);
  win32_test::OtherProgramWindow other;
  other.activate();
  ASSERT_TRUE(runUntil([&] { return !desktop->activeWindow(); }));
  win32_test::clickAt(250, 230);
  EXPECT_TRUE(runUntil([&] { return desktop->activeWindow() == window; }));
}

TEST_F(Win32DisplayTest, ADragEndsWhenAnotherWindowTakesTheMouse) {
  const HWND window = showCornerCutWindow();
  ASSERT_TRUE(runUntil([&] { return win32_test::isVisible(win32->nativeWindow(window)); }));
  bool captureLost = false;
  // (Desktop::current: the procedure outlives the test's body while the desktop closes.)
  desktop->setWindowProc(window, [&captureLost](HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CAPTURECHANGED) captureLost = true;
    return Desktop::current().defWindowProc(h, m, w, l);
  });
  desktop->setCapture(window);
  // The capture moving between the display's own windows is no news; another's taking it is.
  runAWhile();
  EXPECT_EQ(desktop->capture(), window);
  EXPECT_FALSE(captureLost);
  win32_test::OtherProgramWindow other;
  other.takeCapture();
  ASSERT_TRUE(runUntil([&] { return !desktop->capture(); }));
  EXPECT_TRUE(captureLost);
}

TEST_F(Win32DisplayTest, TheTaskBarMinimizesAndRestoresThroughThePlatform) {
  const HWND window = showCornerCutWindow();
  void* native = win32->nativeWindow(window);
  ASSERT_TRUE(runUntil([&] { return win32_test::isVisible(native); }));
  win32_test::postTaskBarCommand(native, win32_test::TaskBarCommand::Minimize);
  ASSERT_TRUE(runUntil([&] { return desktop->isIconic(window); }));
  EXPECT_TRUE(win32_test::isMinimized(native));
  win32_test::postTaskBarCommand(native, win32_test::TaskBarCommand::Restore);
  ASSERT_TRUE(runUntil([&] { return !desktop->isIconic(window); }));
  EXPECT_FALSE(win32_test::isMinimized(native));
  EXPECT_TRUE(win32_test::isVisible(native));
}

TEST_F(Win32DisplayTest, AWindowMovedToADenserMonitorTakesItsDensityUnlessOneWasChosen) {
  EXPECT_EQ(desktop->dpi(), win32->dpi());
  const HWND window = showCornerCutWindow();
  void* native = win32->nativeWindow(window);
  ASSERT_TRUE(runUntil([&] { return win32_test::isVisible(native); }));
  win32_test::postDensityChange(native, 144);
  ASSERT_TRUE(runUntil([&] { return desktop->dpiForWindow(window) == 144; }));
  // A density the person chose stays.
  desktop->setDpi(120);
  win32_test::postDensityChange(native, 192);
  runAWhile();
  EXPECT_EQ(desktop->dpiForWindow(window), 120);
}

TEST_F(Win32DisplayTest, TheClipboardIsTheSystems) {
  desktop->setClipboardText("相册 V1\ttab");
  EXPECT_EQ(win32_test::clipboardText(), u"相册 V1\ttab");
  ASSERT_TRUE(win32_test::setClipboardText(u"从别处 \U0001F600"));
  EXPECT_EQ(desktop->clipboardText(), "从别处 \U0001F600");
}

// The desktop's icons reach the system's notification area (a stand-in for the shell, which
// wine without a desktop of its own lacks), change with the desktop's table, go with their
// window, and what the mouse does on one comes back to its window as the icon's callback
// message, with the cursor on the icon.
TEST(Win32DisplayTray, IconsReachTheNotificationAreaAndTheirClicksComeBack) {
  win32_test::FakeNotificationArea shell;
  auto made = std::make_unique<display::Win32Display>();
  display::Win32Display* win32 = made.get();
  Desktop desktop(DesktopOptions{std::make_shared<RealClock>(), std::move(made)});
  ASSERT_TRUE(win32->hasTray());
  constexpr UINT kCallback = WM_USER + 9;
  std::vector<std::pair<WPARAM, LPARAM>> callbacks;
  POINT cursorAtCallback{};
  WindowClass cls;
  cls.name = "TrayOwner";
  cls.proc = [&](HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kCallback) {
      callbacks.emplace_back(w, l);
      cursorAtCallback = desktop.cursorPos();
    }
    return desktop.defWindowProc(h, m, w, l);
  };
  desktop.registerClass(cls);
  const HWND owner = desktop.createWindow(0, "TrayOwner", "", WS_POPUP, 0, 0, 10, 10);

  NOTIFYICONDATA icon{owner, 7, kCallback, gdi::Bitmap(16, 16, 0x00336699), "相册"};
  ASSERT_TRUE(desktop.shellNotifyIcon(NIM_ADD, icon));
  const int afterAdd = shell.calls();
  EXPECT_GE(afterAdd, 1);
  const auto address = win32->trayIconAddress(owner, 7);
  ASSERT_TRUE(address.has_value());
  EXPECT_FALSE(win32->trayIconAddress(owner, 8).has_value());

  // A right-button click on the icon, at (1200, 1000).
  win32_test::postIconMouse(address->window, address->message, address->id, WM_RBUTTONUP, 1200, 1000);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (callbacks.empty() && std::chrono::steady_clock::now() < end) {
    win32->pollEvents(10);
    desktop.processPendingMessages();
  }
  EXPECT_EQ(callbacks, (std::vector<std::pair<WPARAM, LPARAM>>{{7, WM_RBUTTONUP}}));
  EXPECT_EQ(cursorAtCallback, (POINT{1200, 1000}));

  // A new tip is the shell's news; the same table again is not.
  icon.tip = "下载中";
  ASSERT_TRUE(desktop.shellNotifyIcon(NIM_MODIFY, icon));
  const int afterModify = shell.calls();
  EXPECT_GT(afterModify, afterAdd);
  win32->trayChanged();
  EXPECT_EQ(shell.calls(), afterModify);
  // The icon goes with its window.
  desktop.destroyWindow(owner);
  EXPECT_GT(shell.calls(), afterModify);
  EXPECT_FALSE(win32->trayIconAddress(owner, 7).has_value());
}

TEST(TypedText, UnitsBecomeCharactersAndControlCharactersAreLeftToTheKeys) {
  const struct {
    std::u16string units;
    std::vector<std::string> out;
  } cases[] = {
      {u"a", {"a"}},
      {u"中", {"中"}},
      {u"\xD83D\xDE00", {"", "\U0001F600"}},
      // Control characters come from the key messages instead.
      {u"\b\t\r\x1B\x01\x7F", {"", "", "", "", "", ""}},
      // A lone half of a pair is dropped; what follows it is not.
      {u"\xDE00x", {"", "x"}},
      {u"\xD83Dy", {"", "y"}},
      // A first half replaced by another before its second half: the later pair counts.
      {u"\xD83D\xD83D\xDE00", {"", "", "\U0001F600"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    display::win32::TypedText text;
    std::vector<std::string> out;
    for (const char16_t unit : cases[i].units) out.push_back(text.take(unit));
    EXPECT_EQ(out, cases[i].out);
  }
}

}  // namespace
