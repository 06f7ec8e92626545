// The Win32 half of the display: one real top-level window per key, with no caption or border
// of the system's (the platform draws its own), shaped by a region, painted from the platform's
// pixels by block transfers, and a hidden window of its own for the clipboard and the
// notification area. Every call is made on the user-interface thread except wake(). What the
// windows hear comes back through NativeEvents.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_win32/native_events.h"
#include "platform/display_win32/object_requests.h"
#include "platform/gdi/geometry.h"

namespace display::win32 {

struct NativeLook {
  // A popup (menu, hint) never takes the activation and has no task bar button.
  bool popup = false;
  bool topmost = false;
  std::string title;
  gdi::Rect bounds;
};

enum class NativeShow { Hidden, Shown, Minimized };

class NativeWindowHost {
 public:
  explicit NativeWindowHost(NativeEvents& events);
  ~NativeWindowHost();
  NativeWindowHost(const NativeWindowHost&) = delete;
  NativeWindowHost& operator=(const NativeWindowHost&) = delete;

  gdi::Size screenSize() const;
  // The screen without the task bar.
  gdi::Rect workArea() const;
  // The density of the main screen (the program is aware of each monitor's density).
  int systemDpi() const;
  // Milliseconds between the clicks of a double-click, as the person set it.
  unsigned doubleClickTime() const;

  // Makes the window, hidden. False when the system refuses.
  bool create(WindowKey key, const NativeLook& look);
  void destroy(WindowKey key);
  void destroyAll();
  bool exists(WindowKey key) const;

  void setBounds(WindowKey key, const gdi::Rect& screen);
  // The window's shape: the union of rects (window coordinates), or the whole window when
  // rects is null.
  void setShape(WindowKey key, const std::vector<gdi::Rect>* rects);
  // A layered window is blended with what lies below at alpha (255: opaque).
  void setOpacity(WindowKey key, bool layered, std::uint8_t alpha);
  void setTitle(WindowKey key, std::string_view utf8);
  void show(WindowKey key, NativeShow state, bool activate);
  // Brings the window to the front with the keyboard focus.
  void bringToFront(WindowKey key);
  // Copies rects (window coordinates) of pixels to the window on the screen.
  void present(WindowKey key, const PixelView& pixels, std::span<const gdi::Rect> rects);

  // Handles the system's messages for the windows; waits at most maxWaitMs for one (or for
  // wake) when none is there.
  void pump(int maxWaitMs);
  // Any thread: ends a wait in pump.
  void wake();

  // IDC_ARROW, IDC_IBEAM, ... (the system's cursor numbers).
  void setCursorShape(int idc);
  // Mouse input goes to the window (key 0: to whichever window is under the mouse again).
  void capture(WindowKey key);
  void warpCursor(gdi::Point screen);
  gdi::Point cursorPos() const;

  // The system's handle of the window (an HWND; null when there is none), and of the hidden
  // window that owns the clipboard and hears the notification-area icons.
  void* handleOf(WindowKey key) const;
  void* messageWindow() const;

  // Who answers the windows' WM_GETOBJECT (null: the system alone).
  void setObjectRequests(ObjectRequests* requests);

 // Defined in native_window_host_impl.h, for the native half's own files.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace display::win32
