// What the windowing layer needs of a display: the screen's size and work area, and a place
// to show top-level windows. The desktop tells the backend what changed; a backend turns its
// own input events into the desktop's queued input (Desktop::queueMouseMove and friends).
// Implementations live in platform/display (headless and SDL2).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/geometry.h"
#include "platform/user/clock.h"
#include "platform/user/types.h"

namespace user {

class Desktop;

// What changed about a top-level window (bit flags of DisplayBackend::windowChanged).
enum WindowChange : unsigned {
  kWindowCreated = 1u << 0,
  kWindowDestroyed = 1u << 1,
  kWindowBounds = 1u << 2,
  kWindowVisibility = 1u << 3,
  kWindowZOrder = 1u << 4,
  kWindowRegion = 1u << 5,
  kWindowOpacity = 1u << 6,
  kWindowStyle = 1u << 7,
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  // Called once by the desktop that owns the backend, on the user-interface thread.
  virtual void attach(Desktop& desktop) { desktop_ = &desktop; }
  virtual void detach() { desktop_ = nullptr; }

  virtual gdi::Size screenSize() const = 0;
  virtual gdi::Rect workArea() const = 0;
  // The pixel density of the screen (96 when the display does not tell; see dpi.h).
  virtual int dpi() const { return 96; }

  // Top-level window notifications (user-interface thread).
  virtual void windowChanged(HWND, unsigned /*WindowChange flags*/) {}
  // Pixels of a top-level window's surface changed (window coordinates).
  virtual void surfaceChanged(HWND, const gdi::Rect&) {}
  // The message loop ran out of work: a good moment to show what changed.
  virtual void flush() {}

  // Backends whose events must be fetched on the user-interface thread answer true and do
  // it in pollEvents, waiting at most maxWait milliseconds for something to happen.
  virtual bool needsPolling() const { return false; }
  virtual void pollEvents(Millis /*maxWait*/) {}
  // Any thread: something was queued for the desktop; end a wait in pollEvents early.
  virtual void wake() {}

  virtual void setCursorShape(int /*idc*/) {}
  virtual void warpCursor(gdi::Point /*screen*/) {}
  virtual void captureChanged(bool /*captured*/) {}

  // Whether the display shows notification-area icons (Desktop::shellNotifyIcon), and that
  // the desktop's table of them (Desktop::trayIcons) changed.
  virtual bool hasTray() const { return false; }
  virtual void trayChanged() {}

  virtual std::string clipboardText() const { return clipboard_; }
  virtual void setClipboardText(const std::string& text) { clipboard_ = text; }

 protected:
  Desktop* desktop_ = nullptr;

 private:
  std::string clipboard_;
};

// The display used when none is given: a screen of a fixed size that shows nothing.
class NullDisplay final : public DisplayBackend {
 public:
  explicit NullDisplay(gdi::Size screen = {1280, 800}) : screen_(screen) {}
  gdi::Size screenSize() const override { return screen_; }
  gdi::Rect workArea() const override { return {0, 0, screen_.cx, screen_.cy}; }

 private:
  gdi::Size screen_;
};

}  // namespace user
