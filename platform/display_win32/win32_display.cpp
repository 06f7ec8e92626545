#include "platform/display_win32/win32_display.h"

#include <algorithm>

#include "platform/display_win32/native_clipboard.h"
#include "platform/user/desktop.h"

namespace display {

namespace {

// More damaged rectangles than this are presented as their bounds in one transfer.
constexpr std::size_t kMostRectsPerPresent = 16;

user::MouseButton platformButton(win32::NativeButton button) {
  switch (button) {
    case win32::NativeButton::Right: return user::MouseButton::Right;
    case win32::NativeButton::Middle: return user::MouseButton::Middle;
    case win32::NativeButton::Left: break;
  }
  return user::MouseButton::Left;
}

// Tool and top-most windows, and windows that never take activation, are popups: menus,
// hints, drop-downs.
bool isPopup(user::DWORD exStyle) {
  return (exStyle & user::WS_EX_NOACTIVATE) || ((exStyle & user::WS_EX_TOOLWINDOW) && (exStyle & user::WS_EX_TOPMOST));
}

}  // namespace

Win32Display::Win32Display() : host_(*this), tray_(host_.messageWindow()), hasTray_(win32::notificationAreaRuns()) {}

Win32Display::~Win32Display() = default;

void Win32Display::attach(user::Desktop& desktop) {
  user::DisplayBackend::attach(desktop);
  // Two clicks make a double-click within the time the person set for the system.
  desktop.setDoubleClickTime(user::Millis(host_.doubleClickTime()));
}

void Win32Display::detach() {
  host_.destroyAll();
  for (const auto& [id, entry] : trayEntries_) tray_.remove(id);
  trayEntries_.clear();
  damage_.clear();
  user::DisplayBackend::detach();
}

void Win32Display::create(user::HWND hwnd) {
  const user::DWORD exStyle = desktop_->exStyle(hwnd);
  win32::NativeLook look;
  look.popup = isPopup(exStyle);
  look.topmost = (exStyle & user::WS_EX_TOPMOST) != 0;
  look.title = desktop_->windowText(hwnd);
  look.bounds = desktop_->windowRect(hwnd);
  if (!host_.create(hwnd.value, look)) return;
  applyShape(hwnd);
  host_.setOpacity(hwnd.value, (exStyle & user::WS_EX_LAYERED) != 0, desktop_->windowAlpha(hwnd));
}

void Win32Display::applyShape(user::HWND hwnd) {
  const std::optional<gdi::Region> region = desktop_->windowRgn(hwnd);
  if (!region) {
    host_.setShape(hwnd.value, nullptr);
    return;
  }
  const std::vector<gdi::Rect> rects = region->rects();
  host_.setShape(hwnd.value, &rects);
}

void Win32Display::applyVisibility(user::HWND hwnd) {
  const bool visible = desktop_->isWindowVisible(hwnd);
  const bool iconic = desktop_->isIconic(hwnd);
  if (visible && !iconic) {
    // The text a task bar button shows: the window's once it is shown.
    host_.setTitle(hwnd.value, desktop_->windowText(hwnd));
    host_.show(hwnd.value, win32::NativeShow::Shown, hwnd == desktop_->activeWindow());
    damageAll(hwnd);
  } else if (visible) {
    // Minimized: its task bar button stays until the desktop restores it.
    host_.show(hwnd.value, win32::NativeShow::Minimized, false);
  } else {
    host_.show(hwnd.value, win32::NativeShow::Hidden, false);
  }
}

void Win32Display::damageAll(user::HWND hwnd) {
  const gdi::Rect r = desktop_->windowRect(hwnd);
  damage_[hwnd] = gdi::Region(gdi::Rect{0, 0, r.width(), r.height()});
}

void Win32Display::windowChanged(user::HWND hwnd, unsigned changes) {
  if (!desktop_) return;
  if (changes & user::kWindowDestroyed) {
    host_.destroy(hwnd.value);
    damage_.erase(hwnd);
    return;
  }
  if (changes & user::kWindowCreated) create(hwnd);
  if (!host_.exists(hwnd.value)) return;
  if (changes & user::kWindowBounds) {
    host_.setBounds(hwnd.value, desktop_->windowRect(hwnd));
    damageAll(hwnd);
  }
  if (changes & user::kWindowRegion) applyShape(hwnd);
  if (changes & (user::kWindowOpacity | user::kWindowStyle)) {
    host_.setOpacity(hwnd.value, (desktop_->exStyle(hwnd) & user::WS_EX_LAYERED) != 0, desktop_->windowAlpha(hwnd));
  }
  if (changes & user::kWindowVisibility) applyVisibility(hwnd);
  if ((changes & user::kWindowZOrder) && hwnd == desktop_->activeWindow() && desktop_->isWindowVisible(hwnd))
    host_.bringToFront(hwnd.value);
}

void Win32Display::surfaceChanged(user::HWND hwnd, const gdi::Rect& rect) {
  if (rect.isEmpty()) return;
  damage_[hwnd].unite(gdi::Region(rect));
}

void Win32Display::flush() {
  if (!desktop_) return;
  for (auto& [hwnd, damage] : damage_) {
    if (damage.empty() || !desktop_->isWindowVisible(hwnd) || desktop_->isIconic(hwnd)) continue;
    const auto surface = desktop_->windowSurface(hwnd);
    if (!surface || surface->empty()) continue;
    const win32::PixelView pixels{surface->pixels().data(), surface->width(), surface->height()};
    std::vector<gdi::Rect> rects = damage.rects();
    if (rects.size() > kMostRectsPerPresent) rects = {damage.bounds()};
    host_.present(hwnd.value, pixels, rects);
    damage = gdi::Region();
  }
}

void Win32Display::pollEvents(user::Millis maxWait) { host_.pump(int(std::clamp<user::Millis>(maxWait, 0, 1000))); }

void Win32Display::captureChanged(bool captured) {
  if (!desktop_) return;
  const user::HWND capture = desktop_->capture();
  host_.capture(captured && capture ? desktop_->topLevelOf(capture).value : 0);
}

std::string Win32Display::clipboardText() const { return win32::readClipboardText().value_or(std::string()); }

void Win32Display::setClipboardText(const std::string& text) { win32::writeClipboardText(host_.messageWindow(), text); }

// ---- what the system's windows report ----

void Win32Display::pointerMoved(gdi::Point screen) {
  if (desktop_) desktop_->queueMouseMove(screen);
}

void Win32Display::buttonChanged(win32::NativeButton button, bool down, gdi::Point screen) {
  if (desktop_) desktop_->queueMouseButton(platformButton(button), down, screen);
}

void Win32Display::wheelTurned(int delta, gdi::Point screen) {
  if (desktop_) desktop_->queueMouseWheel(delta, screen);
}

void Win32Display::keyChanged(unsigned virtualKey, bool down) {
  if (desktop_) desktop_->queueKey(virtualKey, down);
}

void Win32Display::textTyped(std::string_view utf8) {
  if (desktop_) desktop_->queueText(utf8);
}

void Win32Display::activationChanged(win32::WindowKey window, bool active) {
  if (desktop_) desktop_->queueActivation(user::HWND(window), active);
}

void Win32Display::densityChanged(win32::WindowKey window, int dpi) {
  // A density the person chose for the program (--scale) stays, whatever the monitor.
  const user::HWND hwnd(window);
  if (desktop_ && desktop_->isWindow(hwnd) && desktop_->followsDisplayDpi()) desktop_->setWindowDpi(hwnd, dpi);
}

void Win32Display::settingChanged(win32::WindowKey window, unsigned setting) {
  // Told to the platform's window as the system tells it (the program follows the
  // high-contrast setting this way).
  const user::HWND hwnd(window);
  if (desktop_ && desktop_->isWindow(hwnd)) desktop_->postMessage(hwnd, user::WM_SETTINGCHANGE, setting, 0);
}

void Win32Display::commandAsked(win32::WindowKey window, win32::NativeCommand command) {
  const user::HWND hwnd(window);
  if (!desktop_ || !desktop_->isWindow(hwnd)) return;
  const bool iconic = desktop_->isIconic(hwnd);
  switch (command) {
    case win32::NativeCommand::Minimize:
      if (!iconic) desktop_->postMessage(hwnd, user::WM_SYSCOMMAND, user::SC_MINIMIZE, 0);
      break;
    case win32::NativeCommand::Restore:
      if (iconic) desktop_->postMessage(hwnd, user::WM_SYSCOMMAND, user::SC_RESTORE, 0);
      break;
    case win32::NativeCommand::Close:
      desktop_->postMessage(hwnd, user::WM_SYSCOMMAND, user::SC_CLOSE, 0);
      break;
  }
}

void Win32Display::captureTaken() {
  // Released when the loop next looks for messages, not from inside the display's own poll:
  // the capture's window hears WM_CAPTURECHANGED and ends its drag.
  if (desktop_ && desktop_->capture()) desktop_->queue([desktop = desktop_] { desktop->releaseCapture(); });
}

win32::PixelView Win32Display::pixelsOf(win32::WindowKey window) {
  if (!desktop_) return {};
  const auto surface = desktop_->windowSurface(user::HWND(window));
  if (!surface || surface->empty()) return {};
  // The desktop keeps the surface while the window lives; the view is used at once.
  return {surface->pixels().data(), surface->width(), surface->height()};
}

void Win32Display::endRequested() {
  // A request for the loop itself, which the application answers by closing its main window.
  if (desktop_) desktop_->postThreadMessage(user::WM_CLOSE);
}

}  // namespace display
