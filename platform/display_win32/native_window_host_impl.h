// Inside NativeWindowHost (native_window_host.cpp makes and moves the windows,
// native_window_proc.cpp hears them). Includes the system's headers: only the native half of
// the display includes this.
#pragma once

#include <windows.h>

#include <map>

#include "platform/display_win32/native_window_host.h"
#include "platform/display_win32/typed_text.h"

namespace display::win32 {

// The message a notification-area icon sends to the hidden window (wParam: the icon's id,
// lParam: the mouse message).
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;

struct NativeWindowHost::Impl {
  explicit Impl(NativeEvents& sink) : events(sink) {}

  NativeEvents& events;
  ObjectRequests* objectRequests = nullptr;
  std::map<WindowKey, HWND> windows;
  std::map<HWND, bool> popups;
  HWND messageWindow = nullptr;
  HANDLE wakeEvent = nullptr;
  HCURSOR cursor = nullptr;
  TypedText typed;
  bool trackingLeave = false;
  // Set while the host itself shows, moves or activates a window: the system's echo of what
  // the desktop asked for is not reported back to it as news.
  int applying = 0;

  HWND find(WindowKey key) const {
    auto it = windows.find(key);
    return it == windows.end() ? nullptr : it->second;
  }
  bool owns(HWND hwnd) const { return popups.count(hwnd) != 0; }
  bool isPopup(HWND hwnd) const {
    auto it = popups.find(hwnd);
    return it != popups.end() && it->second;
  }
  LRESULT handle(HWND hwnd, WindowKey key, UINT message, WPARAM wParam, LPARAM lParam);
  void paint(HWND hwnd, WindowKey key);
};

// Counts a stretch of the host's own changes (Impl::applying).
class Applying {
 public:
  explicit Applying(NativeWindowHost::Impl& impl) : impl_(impl) { ++impl_.applying; }
  ~Applying() { --impl_.applying; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  NativeWindowHost::Impl& impl_;
};

// Block transfers of rects (window coordinates) of pixels to a device context.
void copyPixels(HDC dc, const PixelView& pixels, const RECT& rect);

}  // namespace display::win32
