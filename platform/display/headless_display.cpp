/*
 * The in-memory display. Screen geometry comes from the options, injected input goes into the
 * owning desktop's queues, and pictures come from the desktop's composition. Opacity changes the
 * desktop reports are recorded per window. Every input and picture method goes through desktop(),
 * which throws std::logic_error while desktop_ is null; windowChanged alone returns quietly in
 * that case.
 */
#include "platform/display/headless_display.h"

#include <stdexcept>

#include "platform/gdi/png_codec.h"

namespace display {

HeadlessDisplay::HeadlessDisplay(HeadlessOptions options) : options_(options) {
  // A zero or negative dimension is rejected at construction.
  if (options_.screen.cx <= 0 || options_.screen.cy <= 0) throw std::invalid_argument("screen size must be positive");
}

gdi::Rect HeadlessDisplay::workArea() const {
  const gdi::Rect screen{0, 0, options_.screen.cx, options_.screen.cy};
  // An empty work area means the whole screen; otherwise it is clipped to the screen, e.g. {0, 0,
  // 2000, 740} on 1024 x 768 gives {0, 0, 1024, 740}.
  if (options_.workArea.isEmpty()) return screen;
  return options_.workArea.intersection(screen);
}

user::Desktop& HeadlessDisplay::desktop() const {
  if (!desktop_) throw std::logic_error("the headless display belongs to no desktop");
  return *desktop_;
}

void HeadlessDisplay::windowChanged(user::HWND hwnd, unsigned changes) {
  // Destruction is checked first, so the window's history is dropped even when opacity changed at
  // the same time.
  if (changes & user::kWindowDestroyed) {
    opacity_.erase(hwnd);
    return;
  }
  if (!(changes & user::kWindowOpacity) || !desktop_) return;
  const std::uint8_t alpha = desktop_->windowAlpha(hwnd);
  std::vector<std::uint8_t>& history = opacity_[hwnd];
  // An empty history compares against 255, so setting a new window to 255 records nothing, while
  // setting it to 0 records 0.
  const std::uint8_t last = history.empty() ? 255 : history.back();
  if (alpha != last) history.push_back(alpha);
}

std::vector<std::uint8_t> HeadlessDisplay::opacityHistory(user::HWND hwnd) const {
  const auto it = opacity_.find(hwnd);
  return it != opacity_.end() ? it->second : std::vector<std::uint8_t>{};
}

void HeadlessDisplay::moveMouse(gdi::Point screen) { desktop().queueMouseMove(screen); }

// The cursor moves first, so the button event comes where the pointer is.
void HeadlessDisplay::press(gdi::Point screen, user::MouseButton button) {
  desktop().queueMouseMove(screen);
  desktop().queueMouseButton(button, true, screen);
}

void HeadlessDisplay::release(gdi::Point screen, user::MouseButton button) {
  desktop().queueMouseButton(button, false, screen);
}

void HeadlessDisplay::click(gdi::Point screen, user::MouseButton button) {
  press(screen, button);
  release(screen, button);
}

// Fewer than one step counts as one. Points come from integer division and the last lands exactly
// on to: from x 0 to 10 in 4 steps gives 2, 5, 7, 10.
void HeadlessDisplay::drag(gdi::Point from, gdi::Point to, int steps, user::MouseButton button) {
  press(from, button);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    desktop().queueMouseMove({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  release(to, button);
}

void HeadlessDisplay::wheel(gdi::Point screen, int delta) { desktop().queueMouseWheel(delta, screen); }

void HeadlessDisplay::keyDown(user::UINT virtualKey) { desktop().queueKey(virtualKey, true); }

void HeadlessDisplay::keyUp(user::UINT virtualKey) { desktop().queueKey(virtualKey, false); }

// Down and up are queued back to back, with nothing between them.
void HeadlessDisplay::pressKey(user::UINT virtualKey) {
  keyDown(virtualKey);
  keyUp(virtualKey);
}

void HeadlessDisplay::typeText(std::string_view utf8) { desktop().queueText(utf8); }

gdi::Bitmap HeadlessDisplay::screenshot() { return desktop().composeScreen(); }

void HeadlessDisplay::writeScreenshot(const std::filesystem::path& png) { gdi::writePngFile(screenshot(), png); }

gdi::Bitmap HeadlessDisplay::windowShot(user::HWND hwnd) const { return desktop().captureWindow(hwnd); }

void HeadlessDisplay::writeWindowShot(user::HWND hwnd, const std::filesystem::path& png) const {
  // A shaped window's picture is transparent outside its region.
  const std::optional<gdi::Region> region = desktop().windowRgn(hwnd);
  // With no region the pointer is null and no part is made transparent.
  gdi::writePngFile(windowShot(hwnd), png, region ? &*region : nullptr);
}

}  // namespace display
