// Tray icons on the headless display: the desktop's table (add, modify, delete, gone with the
// window), the icons' places on the screen, and clicks that come back to the owning window as
// its callback messages with the cursor on the icon. A display without a tray refuses icons.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

namespace {

using namespace user;

constexpr UINT kCallback = WM_USER + 7;

class HeadlessTray : public ::testing::Test {
 protected:
  HeadlessTray() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{640, 480}, {}});
    screen = headless.get();
    desktop = std::make_unique<Desktop>(DesktopOptions{std::make_shared<VirtualClock>(), std::move(headless)});
    WindowClass cls;
    cls.name = "Plain";
    cls.proc = [this](HWND h, UINT m, WPARAM w, LPARAM l) {
      if (m == kCallback) heard.push_back({UINT(w), UINT(l)});
      return Desktop::current().defWindowProc(h, m, w, l);
    };
    desktop->registerClass(cls);
    window = desktop->createWindow(0, "Plain", "owner", WS_POPUP, 0, 0, 10, 10);
  }
  NOTIFYICONDATA Icon(UINT id, std::string tip) const {
    NOTIFYICONDATA data;
    data.hWnd = window;
    data.uID = id;
    data.uCallbackMessage = kCallback;
    data.tip = std::move(tip);
    return data;
  }
  void pump() { desktop->processPendingMessages(); }

  display::HeadlessDisplay* screen = nullptr;
  std::unique_ptr<Desktop> desktop;
  HWND window;
  std::vector<std::pair<UINT, UINT>> heard;  // (icon id, mouse message)
};

TEST_F(HeadlessTray, KeepsTheIconsShownInARowAtTheBottomRight) {
  EXPECT_TRUE(desktop->shellNotifyIcon(NIM_ADD, Icon(1, "first")));
  EXPECT_FALSE(desktop->shellNotifyIcon(NIM_ADD, Icon(1, "again")));
  EXPECT_TRUE(desktop->shellNotifyIcon(NIM_ADD, Icon(2, "second")));
  ASSERT_EQ(screen->trayIcons().size(), 2u);
  EXPECT_EQ(screen->trayIcons()[0].tip, "first");
  EXPECT_EQ(screen->trayIconRect(window, 1), (gdi::Rect{622, 462, 638, 478}));
  EXPECT_EQ(screen->trayIconRect(window, 2), (gdi::Rect{602, 462, 618, 478}));

  EXPECT_TRUE(desktop->shellNotifyIcon(NIM_MODIFY, Icon(2, "changed")));
  EXPECT_EQ(screen->trayIcons()[1].tip, "changed");
  EXPECT_TRUE(desktop->shellNotifyIcon(NIM_DELETE, Icon(1, "")));
  EXPECT_FALSE(desktop->shellNotifyIcon(NIM_DELETE, Icon(1, "")));
  EXPECT_FALSE(desktop->shellNotifyIcon(NIM_MODIFY, Icon(1, "")));
  EXPECT_EQ(screen->trayIconRect(window, 1), gdi::Rect{});
  EXPECT_EQ(screen->trayIconRect(window, 2), (gdi::Rect{622, 462, 638, 478}));

  // A window's icons go with it; a window that does not exist shows none.
  desktop->destroyWindow(window);
  EXPECT_TRUE(screen->trayIcons().empty());
  EXPECT_FALSE(desktop->shellNotifyIcon(NIM_ADD, Icon(3, "orphan")));
  EXPECT_FALSE(screen->clickTrayIcon(window, 2));
}

TEST_F(HeadlessTray, ClicksReachTheOwnerAsCallbackMessages) {
  ASSERT_TRUE(desktop->shellNotifyIcon(NIM_ADD, Icon(5, "tip")));
  ASSERT_TRUE(screen->clickTrayIcon(window, 5, MouseButton::Right));
  EXPECT_TRUE(screen->trayIconRect(window, 5).contains(desktop->cursorPos()));
  EXPECT_TRUE(heard.empty());  // posted: heard when the loop runs
  pump();
  EXPECT_EQ(heard, (std::vector<std::pair<UINT, UINT>>{{5, WM_RBUTTONDOWN}, {5, WM_RBUTTONUP}}));
  heard.clear();
  ASSERT_TRUE(screen->doubleClickTrayIcon(window, 5));
  pump();
  EXPECT_EQ(heard, (std::vector<std::pair<UINT, UINT>>{
                       {5, WM_LBUTTONDOWN}, {5, WM_LBUTTONUP}, {5, WM_LBUTTONDBLCLK}, {5, WM_LBUTTONUP}}));
  EXPECT_FALSE(screen->clickTrayIcon(window, 6));
}

TEST(TrayWithoutDisplayTray, IconsAreRefused) {
  Desktop desktop(DesktopOptions{std::make_shared<VirtualClock>(), std::make_unique<NullDisplay>()});
  WindowClass cls;
  cls.name = "Plain";
  desktop.registerClass(cls);
  NOTIFYICONDATA data;
  data.hWnd = desktop.createWindow(0, "Plain", "owner", WS_POPUP, 0, 0, 10, 10);
  EXPECT_FALSE(desktop.shellNotifyIcon(NIM_ADD, data));
  EXPECT_TRUE(desktop.trayIcons().empty());
}

}  // namespace
