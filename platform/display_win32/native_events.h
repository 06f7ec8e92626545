// What the Win32 windows of the display report, in plain terms (no Win32 types, no platform
// window handles): the native half of the display (native_*.cpp, which include the system's
// headers) calls these on the user-interface thread, and the display turns them into the
// desktop's queued input. A window is named by the key the display gave it when it was made.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gdi/geometry.h"

namespace display::win32 {

using WindowKey = std::uint32_t;

enum class NativeButton { Left, Right, Middle };

// What the system asks of a window through its window menu, task bar button or keyboard.
enum class NativeCommand { Minimize, Restore, Close };

// Pixels of a window, 0x00RRGGBB words, rows top down and `width` words apart.
struct PixelView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

class NativeEvents {
 public:
  virtual ~NativeEvents() = default;

  // Mouse input at screen coordinates.
  virtual void pointerMoved(gdi::Point screen) = 0;
  virtual void buttonChanged(NativeButton button, bool down, gdi::Point screen) = 0;
  virtual void wheelTurned(int delta, gdi::Point screen) = 0;
  // A key went down (again, while it is held) or up; the codes are the system's virtual keys.
  virtual void keyChanged(unsigned virtualKey, bool down) = 0;
  // Text typed or committed by an input method, in UTF-8.
  virtual void textTyped(std::string_view utf8) = 0;
  // The system gave the window the activation (the keyboard focus) or took it away.
  virtual void activationChanged(WindowKey window, bool active) = 0;
  virtual void commandAsked(WindowKey window, NativeCommand command) = 0;
  // The system gave the mouse capture to a window that is not one of the display's (another
  // program's, a menu of the system's): a drag under way ends.
  virtual void captureTaken() = 0;
  // The window's pixels, for painting what the system uncovered; empty when it has none yet.
  virtual PixelView pixelsOf(WindowKey window) = 0;
  // The mouse did something on a notification-area icon (icon: its key; message: the mouse
  // message, WM_LBUTTONUP and so on); the cursor stands on the icon.
  virtual void trayIconUsed(unsigned icon, unsigned message, gdi::Point cursor) = 0;
  // The session ends or the system asks the program to close.
  virtual void endRequested() = 0;
  // The window now stands on a screen of another density (dots per inch): moved to another
  // monitor, or the person changed the monitor's scale.
  virtual void densityChanged(WindowKey window, int dpi) = 0;
  // A system-wide setting changed (its SPI_SET... number; the high-contrast one among them).
  virtual void settingChanged(WindowKey window, unsigned setting) = 0;
};

}  // namespace display::win32
