// The desktop display on Windows: one real top-level window of the system per shown top-level
// window of the platform, with no caption or border of the system's (the skin draws them),
// shaped by the window region, blended as a layered window when the window asks for opacity,
// and painted from the window's surface by block transfers of the damaged rectangles. Popups
// (menus, hints) never take the activation. The system's mouse, keys, typed and committed
// text, activation, task bar commands and notification-area icons become the desktop's queued
// input and messages; the clipboard is the system's.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display_win32/native_events.h"
#include "platform/display_win32/native_tray.h"
#include "platform/display_win32/native_window_host.h"
#include "platform/gdi/region.h"
#include "platform/user/display_backend.h"
#include "platform/user/types.h"

namespace display {

class Win32Display final : public user::DisplayBackend, private win32::NativeEvents {
 public:
  // Throws std::runtime_error when the system will not make the display's windows.
  Win32Display();
  ~Win32Display() override;
  Win32Display(const Win32Display&) = delete;
  Win32Display& operator=(const Win32Display&) = delete;

  void attach(user::Desktop& desktop) override;
  void detach() override;
  gdi::Size screenSize() const override { return host_.screenSize(); }
  gdi::Rect workArea() const override { return host_.workArea(); }
  // The main screen's density; a window moved to a monitor of another one takes that one.
  int dpi() const override { return host_.systemDpi(); }

  void windowChanged(user::HWND hwnd, unsigned changes) override;
  void surfaceChanged(user::HWND hwnd, const gdi::Rect& rect) override;
  void flush() override;
  bool needsPolling() const override { return true; }
  void pollEvents(user::Millis maxWait) override;
  void wake() override { host_.wake(); }

  void setCursorShape(int idc) override { host_.setCursorShape(idc); }
  void warpCursor(gdi::Point screen) override { host_.warpCursor(screen); }
  void captureChanged(bool captured) override;

  bool hasTray() const override { return hasTray_; }
  void trayChanged() override;

  std::string clipboardText() const override;
  void setClipboardText(const std::string& text) override;

  // Who answers the system's requests for the windows' accessible objects (null: nobody, the
  // system's own objects). The caller keeps it alive while registered.
  void setObjectRequests(ObjectRequests* requests) { host_.setObjectRequests(requests); }

  // The system's window (an HWND) showing a top-level window; null when it shows none.
  void* nativeWindow(user::HWND hwnd) const { return host_.handleOf(hwnd.value); }

  // What the notification area knows of the desktop's icon (window, id): the system's window
  // its clicks go to, the icon's id there and the message they come with.
  struct TrayIconAddress {
    void* window = nullptr;
    unsigned id = 0;
    unsigned message = 0;
  };
  // Nothing when the icon is not shown.
  std::optional<TrayIconAddress> trayIconAddress(user::HWND window, user::UINT id) const;

 private:
  // An icon the notification area shows for the desktop's icon (window, id).
  struct TrayEntry {
    user::HWND window;
    user::UINT id = 0;
    std::string tip;
    std::size_t pictureHash = 0;
  };

  void create(user::HWND hwnd);
  void applyShape(user::HWND hwnd);
  void applyVisibility(user::HWND hwnd);
  void damageAll(user::HWND hwnd);

  // NativeEvents
  void pointerMoved(gdi::Point screen) override;
  void buttonChanged(win32::NativeButton button, bool down, gdi::Point screen) override;
  void wheelTurned(int delta, gdi::Point screen) override;
  void keyChanged(unsigned virtualKey, bool down) override;
  void textTyped(std::string_view utf8) override;
  void activationChanged(win32::WindowKey window, bool active) override;
  void commandAsked(win32::WindowKey window, win32::NativeCommand command) override;
  void captureTaken() override;
  win32::PixelView pixelsOf(win32::WindowKey window) override;
  void trayIconUsed(unsigned icon, unsigned message, gdi::Point cursor) override;
  void endRequested() override;
  void densityChanged(win32::WindowKey window, int dpi) override;
  void settingChanged(win32::WindowKey window, unsigned setting) override;

  win32::NativeWindowHost host_;
  win32::NativeTray tray_;
  bool hasTray_ = false;
  // What changed in each shown window's surface since it was last presented.
  std::map<user::HWND, gdi::Region> damage_;
  std::map<unsigned, TrayEntry> trayEntries_;  // by the notification area's id
  unsigned nextTrayId_ = 1;
};

}  // namespace display
