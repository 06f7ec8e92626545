// What the system tells the display's windows, passed on as NativeEvents: the mouse at screen
// coordinates, keys and typed text, activation, the task bar's and window menu's commands, and
// painting of what the system uncovered.
#include <windowsx.h>

#include "platform/display_win32/native_window_host_impl.h"

namespace display::win32 {

namespace {

// Where the mouse was when the message being handled was made, on the screen: the window may
// have moved since (the platform moves it while its caption is dragged).
gdi::Point messagePoint() {
  const DWORD at = GetMessagePos();
  return {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

bool buttonMessage(UINT message, NativeButton& button, bool& down) {
  switch (message) {
    case WM_LBUTTONDOWN: button = NativeButton::Left; down = true; return true;
    case WM_LBUTTONUP: button = NativeButton::Left; down = false; return true;
    case WM_RBUTTONDOWN: button = NativeButton::Right; down = true; return true;
    case WM_RBUTTONUP: button = NativeButton::Right; down = false; return true;
    case WM_MBUTTONDOWN: button = NativeButton::Middle; down = true; return true;
    case WM_MBUTTONUP: button = NativeButton::Middle; down = false; return true;
    default: return false;
  }
}

// Keys the input method takes for itself or that carry injected text: not keys of the program.
bool ownKey(WPARAM key) { return key != VK_PROCESSKEY && key != VK_PACKET; }

}  // namespace

void NativeWindowHost::Impl::paint(HWND hwnd, WindowKey key) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  if (dc != nullptr) copyPixels(dc, events.pixelsOf(key), paint.rcPaint);
  EndPaint(hwnd, &paint);
}

LRESULT NativeWindowHost::Impl::handle(HWND hwnd, WindowKey key, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == messageWindow || key == 0) {
    if (message == kTrayCallbackMessage) {
      // Version 0 of the icon protocol: wParam is the icon's id, lParam the mouse message.
      POINT at{0, 0};
      GetCursorPos(&at);
      events.trayIconUsed(unsigned(wParam), unsigned(LOWORD(lParam)), {at.x, at.y});
      return 0;
    }
    if (message == WM_QUERYENDSESSION) return TRUE;
    if (message == WM_ENDSESSION) {
      if (wParam) events.endRequested();
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  NativeButton button{};
  bool down = false;
  if (buttonMessage(message, button, down)) {
    events.buttonChanged(button, down, messagePoint());
    return 0;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      if (!trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
        trackingLeave = TrackMouseEvent(&track) != 0;
      }
      events.pointerMoved(messagePoint());
      return 0;
    case WM_MOUSELEAVE: {
      // The mouse left the window, perhaps too fast to be seen outside it: where it is now.
      trackingLeave = false;
      POINT at{0, 0};
      GetCursorPos(&at);
      events.pointerMoved({at.x, at.y});
      return 0;
    }
    case WM_MOUSEWHEEL:
      events.wheelTurned(GET_WHEEL_DELTA_WPARAM(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The platform has its own keyboard commands (Alt+F4 among them): the system's are not
      // run as well.
      if (ownKey(wParam)) events.keyChanged(unsigned(wParam), message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
      return 0;
    case WM_CHAR:
    case WM_IME_CHAR:
      // An input method's committed text arrives as WM_IME_CHAR; handled here, the system does
      // not repeat it as WM_CHAR.
      if (const std::string text = typed.take(char16_t(wParam)); !text.empty()) events.textTyped(text);
      return 0;
    case WM_SYSCHAR:
      return 0;
    case WM_MOUSEACTIVATE:
      return isPopup(hwnd) ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_ACTIVATE:
      if (applying == 0) events.activationChanged(key, LOWORD(wParam) != WA_INACTIVE);
      // The system's own handling gives the window the keyboard focus: keys then come as
      // WM_KEYDOWN (not as the keys of a window without focus), and the input method
      // commits its text to it.
      break;
    case WM_CAPTURECHANGED:
      if (applying == 0 && !owns(reinterpret_cast<HWND>(lParam))) events.captureTaken();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(cursor);
        return TRUE;
      }
      break;
    case WM_SYSCOMMAND:
      // The task bar button, its menu and the keyboard ask through the platform, which moves
      // and sizes its windows itself.
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: events.commandAsked(key, NativeCommand::Minimize); break;
        case SC_RESTORE: events.commandAsked(key, NativeCommand::Restore); break;
        case SC_CLOSE: events.commandAsked(key, NativeCommand::Close); break;
        default: break;
      }
      return 0;
    case WM_CLOSE:
      events.commandAsked(key, NativeCommand::Close);
      return 0;
    case WM_SIZE:
      // Minimized or restored by someone other than the platform (a window manager).
      if (applying == 0 && wParam == SIZE_MINIMIZED) events.commandAsked(key, NativeCommand::Minimize);
      if (applying == 0 && wParam == SIZE_RESTORED && IsWindowVisible(hwnd)) events.commandAsked(key, NativeCommand::Restore);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint(hwnd, key);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_GETOBJECT: {
      // Assistive technology asks for what the window holds: whoever the program registered
      // answers; otherwise (and for what it does not answer) the system's own objects.
      std::intptr_t result = 0;
      if (objectRequests != nullptr && objectRequests->objectRequested(key, hwnd, wParam, lParam, result)) return result;
      break;
    }
    case WM_SETTINGCHANGE:
      events.settingChanged(key, unsigned(wParam));
      break;
    case WM_DPICHANGED:
      // The platform sizes its windows itself, from the density: the system's suggested
      // rectangle is not taken.
      events.densityChanged(key, LOWORD(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace display::win32
