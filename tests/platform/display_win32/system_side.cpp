/*
 * Acts on the system's windows, input queue, screen and clipboard through Win32 calls, as a person
 * or another program would, so the display tests can check from outside what the display did.
 * Window handles cross the interface as void* and are cast back to HWND in each call. Posted
 * messages arrive only when the receiving thread next pumps its queue. Each window class is
 * registered once per process, and its windows live as long as their objects.
 */
#include "tests/platform/display_win32/system_side.h"

#include <windows.h>

#include <cstring>

namespace win32_test {

void clickAt(int x, int y, bool right) {
  // The button events below carry no coordinates and no move flag, so they act wherever this call
  // leaves the cursor.
  SetCursorPos(x, y);
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

std::optional<std::uint32_t> screenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return std::nullopt;
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  // GetPixel answers CLR_INVALID for a point it cannot read, such as one outside the screen.
  if (colour == CLR_INVALID) return std::nullopt;
  // COLORREF keeps red in its lowest byte (0x00BBGGRR), so the channels are reordered: a pure red
  // pixel, COLORREF 0x000000FF, comes back as 0xFF0000.
  return (std::uint32_t(GetRValue(colour)) << 16) | (std::uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

void postCharacter(void* window, char16_t unit, bool fromInputMethod) {
  // An lParam of 1 is a repeat count of one. The unit goes in wParam as it stands, so a surrogate
  // pair takes two calls.
  PostMessageW(static_cast<HWND>(window), fromInputMethod ? WM_IME_CHAR : WM_CHAR, WPARAM(unit), 1);
}

void postTaskBarCommand(void* window, TaskBarCommand command) {
  // Any command other than Minimize and Restore posts SC_CLOSE.
  const WPARAM code = command == TaskBarCommand::Minimize ? SC_MINIMIZE
                      : command == TaskBarCommand::Restore ? SC_RESTORE
                                                           : SC_CLOSE;
  PostMessageW(static_cast<HWND>(window), WM_SYSCOMMAND, code, 0);
}

void postDensityChange(void* window, int dpi) {
  // The suggestion must outlive the posted message; the display does not take it anyway.
  static RECT suggested{};
  GetWindowRect(static_cast<HWND>(window), &suggested);
  // Both halves of wParam carry the same density, horizontal and vertical. lParam points at the
  // window's current rectangle as the suggested one.
  PostMessageW(static_cast<HWND>(window), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

std::optional<Box> regionBox(void* window) {
  // This is an empty region for GetWindowRgn to copy the window's region into; it is deleted below
  // whether or not one was found.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  std::optional<Box> box;
  // ERROR means the window has no region and leaves box empty. For the tests' corner-cut window
  // the box is {0, 0, 200, 150}, because the cut corner does not shrink its bounds.
  if (GetWindowRgn(static_cast<HWND>(window), region) != ERROR) {
    RECT bounds;
    GetRgnBox(region, &bounds);
    box = Box{bounds.left, bounds.top, bounds.right, bounds.bottom};
  }
  DeleteObject(region);
  return box;
}

bool isMinimized(void* window) { return IsIconic(static_cast<HWND>(window)) != 0; }

bool isVisible(void* window) { return IsWindowVisible(static_cast<HWND>(window)) != 0; }

std::optional<std::u16string> clipboardText() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::u16string> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      // The text is read up to its first null unit. The handle stays the clipboard's, so it is
      // only unlocked, not freed.
      text = std::u16string(units);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool setClipboardText(const std::u16string& text) {
  // Room is kept for the terminating null too: "ab" takes (2 + 1) * 2 = 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) return false;
  std::memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  const bool set = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  // Once SetClipboardData succeeds the block belongs to the system, so it is freed here only on
  // failure.
  if (!set) GlobalFree(block);
  CloseClipboard();
  return set;
}

OtherProgramWindow::OtherProgramWindow() {
  // Registration runs once, on the first construction. If it fails the atom is 0, and the window
  // is then asked for with an empty class name.
  static const ATOM windowClass = [] {
    WNDCLASSW plain{};
    plain.lpfnWndProc = &DefWindowProcW;
    plain.hInstance = GetModuleHandleW(nullptr);
    plain.lpszClassName = L"OtherProgram";
    return RegisterClassW(&plain);
  }();
  window_ = CreateWindowExW(0, windowClass != 0 ? L"OtherProgram" : L"", L"other program", WS_OVERLAPPEDWINDOW, 1000, 800, 120, 90,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

OtherProgramWindow::~OtherProgramWindow() {
  if (window_ != nullptr) DestroyWindow(static_cast<HWND>(window_));
}

void OtherProgramWindow::takeCapture() { SetCapture(static_cast<HWND>(window_)); }

void OtherProgramWindow::activate() {
  // The window is shown first, then brought to the foreground and activated, so the display's
  // window loses the activation to it.
  ShowWindow(static_cast<HWND>(window_), SW_SHOW);
  SetForegroundWindow(static_cast<HWND>(window_));
  SetActiveWindow(static_cast<HWND>(window_));
}

namespace {

int iconCalls = 0;

// Each WM_COPYDATA is counted and answered with TRUE; every other message goes to the default
// procedure.
LRESULT CALLBACK notificationAreaProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    ++iconCalls;
    return TRUE;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

FakeNotificationArea::FakeNotificationArea() {
  static const ATOM windowClass = [] {
    WNDCLASSW tray{};
    tray.lpfnWndProc = &notificationAreaProc;
    tray.hInstance = GetModuleHandleW(nullptr);
    tray.lpszClassName = L"Shell_TrayWnd";
    return RegisterClassW(&tray);
  }();
  // The count lives in the file-level iconCalls, shared by every instance, and each new area
  // restarts it from zero.
  iconCalls = 0;
  window_ = CreateWindowExW(0, windowClass != 0 ? L"Shell_TrayWnd" : L"", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
}

FakeNotificationArea::~FakeNotificationArea() {
  if (window_ != nullptr) DestroyWindow(static_cast<HWND>(window_));
}

int FakeNotificationArea::calls() const { return iconCalls; }

void postIconMouse(void* window, unsigned message, unsigned id, unsigned mouseMessage, int x, int y) {
  // The cursor moves before the message is posted, so a receiver that reads the cursor while
  // handling it finds the icon's point, as the tray test checks at (1200, 1000).
  SetCursorPos(x, y);
  PostMessageW(static_cast<HWND>(window), message, WPARAM(id), LPARAM(mouseMessage));
}

}  // namespace win32_test
