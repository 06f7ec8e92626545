// The headless display's tray: the desktop's icons in a row at the screen's bottom-right
// corner, clicked by tests the way a person clicks a tray icon.
#include "platform/display/headless_display.h"

#include "platform/user/messages.h"

namespace display {

namespace {

// Each icon is a 16-pixel square; icons sit 20 pixels apart, which leaves 4 pixels between
// neighbours.
constexpr int kIconSize = 16;
constexpr int kIconPitch = 20;

}  // namespace

const std::vector<user::NOTIFYICONDATA>& HeadlessDisplay::trayIcons() const { return desktop().trayIcons(); }

const user::NOTIFYICONDATA* HeadlessDisplay::trayIcon(user::HWND hwnd, user::UINT id, gdi::Rect* square) const {
  const auto& icons = trayIcons();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // An icon matches only on both its window and its id; the first match in the desktop's order
    // wins.
    if (icons[i].hWnd != hwnd || icons[i].uID != id) continue;
    if (square != nullptr) {
      // The icon's place follows from its index: each earlier icon moves it 20 pixels left, 2
      // pixels in from the screen's edge. On a 1024x768 screen, icon 1 has right 1002 and bottom
      // 766, so its square is 986,750 to 1002,766.
      const int right = options_.screen.cx - 2 - int(i) * kIconPitch;
      const int bottom = options_.screen.cy - 2;
      *square = gdi::Rect{right - kIconSize, bottom - kIconSize, right, bottom};
    }
    return &icons[i];
  }
  return nullptr;
}

gdi::Rect HeadlessDisplay::trayIconRect(user::HWND hwnd, user::UINT id) const {
  gdi::Rect square;
  // When no icon matches, the result is an empty rectangle.
  return trayIcon(hwnd, id, &square) != nullptr ? square : gdi::Rect{};
}

bool HeadlessDisplay::postTrayMouse(user::HWND hwnd, user::UINT id, std::initializer_list<user::UINT> messages) {
  gdi::Rect square;
  const user::NOTIFYICONDATA* icon = trayIcon(hwnd, id, &square);
  if (icon == nullptr) return false;
  // The cursor goes to the icon's centre before any message is posted, so a handler that reads the
  // cursor sees it on the icon.
  desktop().setCursorPos({square.left + kIconSize / 2, square.top + kIconSize / 2});
  // An icon with no callback message still counts as clicked: the cursor moves, but nothing is
  // posted.
  if (icon->uCallbackMessage == 0) return true;
  for (const user::UINT message : messages) {
    // Each mouse message becomes the callback's lParam, with the icon id as wParam, posted in the
    // order given.
    desktop().postMessage(hwnd, icon->uCallbackMessage, user::WPARAM(id), user::LPARAM(message));
  }
  return true;
}

bool HeadlessDisplay::clickTrayIcon(user::HWND hwnd, user::UINT id, user::MouseButton button) {
  switch (button) {
    case user::MouseButton::Left: return postTrayMouse(hwnd, id, {user::WM_LBUTTONDOWN, user::WM_LBUTTONUP});
    case user::MouseButton::Right: return postTrayMouse(hwnd, id, {user::WM_RBUTTONDOWN, user::WM_RBUTTONUP});
    case user::MouseButton::Middle: return postTrayMouse(hwnd, id, {user::WM_MBUTTONDOWN, user::WM_MBUTTONUP});
  }
  // Reached only for a button value outside the three cases.
  return false;
}

bool HeadlessDisplay::doubleClickTrayIcon(user::HWND hwnd, user::UINT id) {
  return postTrayMouse(hwnd, id, {user::WM_LBUTTONDOWN, user::WM_LBUTTONUP, user::WM_LBUTTONDBLCLK, user::WM_LBUTTONUP});
}

}  // namespace display
