// What the Win32 display's tests do on the system's side, as a person or another program
// would: mouse input through the system's input queue, characters and commands sent to a
// window, the screen's pixels, the clipboard, another program's window taking the
// activation. Kept apart from the tests, which include the platform's headers: the system's
// headers define the same message names as macros.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace win32_test {

// A click of the left (or right) button at a point of the screen, through the system's input
// queue: the system decides which window it reaches.
void clickAt(int x, int y, bool right = false);
// The colour the screen shows at a point, 0x00RRGGBB; nothing when the screen cannot be read.
std::optional<std::uint32_t> screenPixel(int x, int y);
// Posts a character message (WM_CHAR, or WM_IME_CHAR when fromInputMethod) with one UTF-16
// unit to a window (an HWND).
void postCharacter(void* window, char16_t unit, bool fromInputMethod);
// Posts WM_SYSCOMMAND with SC_MINIMIZE, SC_RESTORE or SC_CLOSE, as a task bar button does.
enum class TaskBarCommand { Minimize, Restore, Close };
void postTaskBarCommand(void* window, TaskBarCommand command);
// Posts WM_DPICHANGED with the new density, as the system does when a window moves to a monitor
// of another one.
void postDensityChange(void* window, int dpi);
// The bounds of the window's region (window coordinates), as the system keeps it; nothing
// when the window has no region.
struct Box {
  int left, top, right, bottom;
  friend bool operator==(const Box&, const Box&) = default;
};
std::optional<Box> regionBox(void* window);
bool isMinimized(void* window);
bool isVisible(void* window);

// The clipboard's Unicode text, and replacing it as another program would.
std::optional<std::u16string> clipboardText();
bool setClipboardText(const std::u16string& text);

// A plain window of the system's own, as another program shows it; it takes the activation
// when shown. Destroyed with the object.
class OtherProgramWindow {
 public:
  OtherProgramWindow();
  ~OtherProgramWindow();
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
  void activate();
  // Takes the mouse capture, as a program does when a drag starts in its window.
  void takeCapture();

 private:
  void* window_ = nullptr;
};

// The shell's notification area as the system's icon calls see it: a window of the shell's
// tray class that takes every icon call (WM_COPYDATA) and counts them. Made before a display,
// it lets the display show icons where no shell runs (wine without a desktop of its own).
class FakeNotificationArea {
 public:
  FakeNotificationArea();
  ~FakeNotificationArea();
  FakeNotificationArea(const FakeNotificationArea&) = delete;
  FakeNotificationArea& operator=(const FakeNotificationArea&) = delete;
  int calls() const;

 private:
  void* window_ = nullptr;
};

// Moves the cursor to a point and posts what the shell posts when the mouse does something on
// an icon there: message to window, wParam the icon's id, lParam the mouse message.
void postIconMouse(void* window, unsigned message, unsigned id, unsigned mouseMessage, int x, int y);

}  // namespace win32_test
