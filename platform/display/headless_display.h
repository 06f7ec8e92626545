// The headless display: a screen of a configurable size and work area that exists only in
// memory. Input is injected at screen coordinates (as a person's mouse and keyboard would
// produce it) and the screen or any window can be written to a PNG file. Used by every test,
// by automation and by the command-line front end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/user/desktop.h"
#include "platform/user/display_backend.h"

namespace display {

struct HeadlessOptions {
  gdi::Size screen{1024, 768};
  // Empty: the whole screen.
  gdi::Rect workArea{};
  // The screen's pixel density, as a display would report it.
  int dpi = 96;
};

class HeadlessDisplay final : public user::DisplayBackend {
 public:
  explicit HeadlessDisplay(HeadlessOptions options = {});

  gdi::Size screenSize() const override { return options_.screen; }
  gdi::Rect workArea() const override;
  int dpi() const override { return options_.dpi; }

  // ---- injected input (queued; the desktop's message loop routes it) ----
  void moveMouse(gdi::Point screen);
  void press(gdi::Point screen, user::MouseButton button = user::MouseButton::Left);
  void release(gdi::Point screen, user::MouseButton button = user::MouseButton::Left);
  void click(gdi::Point screen, user::MouseButton button = user::MouseButton::Left);
  // Press at from, move in steps to to, release there.
  void drag(gdi::Point from, gdi::Point to, int steps = 4, user::MouseButton button = user::MouseButton::Left);
  void wheel(gdi::Point screen, int delta);
  void keyDown(user::UINT virtualKey);
  void keyUp(user::UINT virtualKey);
  void pressKey(user::UINT virtualKey);  // down and up
  void typeText(std::string_view utf8);

  // ---- the tray (headless_tray.cpp) ----
  // Icons stand in a row of 16 x 16 squares, 4 pixels apart, from the screen's bottom-right
  // corner leftward in the order they were added.
  bool hasTray() const override { return true; }
  const std::vector<user::NOTIFYICONDATA>& trayIcons() const;
  // The icon's square on the screen; empty when the window shows no such icon.
  gdi::Rect trayIconRect(user::HWND hwnd, user::UINT id) const;
  // A person's click or double-click on an icon: the cursor goes to the icon and the icon's
  // window gets the callback messages a tray posts (down and up; down, up, double-click, up).
  // False when there is no such icon.
  bool clickTrayIcon(user::HWND hwnd, user::UINT id, user::MouseButton button = user::MouseButton::Left);
  bool doubleClickTrayIcon(user::HWND hwnd, user::UINT id);

  // ---- pictures ----
  // The composed screen as it would be shown.
  gdi::Bitmap screenshot();
  void writeScreenshot(const std::filesystem::path& png);
  // One window's pixels. Written to a file, the part outside the window's region (if it has
  // one) is transparent.
  gdi::Bitmap windowShot(user::HWND hwnd) const;
  void writeWindowShot(user::HWND hwnd, const std::filesystem::path& png) const;

  // Every opacity a top-level window took since it was made, in order: a window starts
  // opaque (255), so a layered window set to 0 and faded in to 200 in steps of 5 shows
  // 0, 5, ..., 200. Setting the opacity it already has records nothing. Forgotten when the
  // window is destroyed.
  std::vector<std::uint8_t> opacityHistory(user::HWND hwnd) const;
  void windowChanged(user::HWND hwnd, unsigned changes) override;

  // How many times the desktop told this display that pixels changed.
  int surfaceUpdates() const { return surfaceUpdates_; }
  void surfaceChanged(user::HWND, const gdi::Rect&) override { ++surfaceUpdates_; }

 private:
  user::Desktop& desktop() const;
  // The icon (and its square) when it is shown.
  const user::NOTIFYICONDATA* trayIcon(user::HWND hwnd, user::UINT id, gdi::Rect* square) const;
  bool postTrayMouse(user::HWND hwnd, user::UINT id, std::initializer_list<user::UINT> messages);

  HeadlessOptions options_;
  int surfaceUpdates_ = 0;
  std::map<user::HWND, std::vector<std::uint8_t>> opacity_;
};

}  // namespace display
