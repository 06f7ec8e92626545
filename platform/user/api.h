// The platform calls by their well-known names, on the desktop of this process
// (Desktop::current()). Code written against the classic window services reads the same here:
// SendMessage, SetWindowPos, GetWindowDC, SetWindowRgn, SetCapture, SetTimer, ...
#pragma once

#include <optional>
#include <string_view>

#include "platform/user/desktop.h"
#include "platform/user/window_dc.h"

namespace user {

// Every wrapper below calls Desktop::current() afresh on each call and none keeps the desktop, so
// they all follow whatever current() returns at that moment.
inline Desktop& currentDesktop() { return Desktop::current(); }

// ---- messages ----
inline LRESULT SendMessage(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return currentDesktop().sendMessage(h, m, w, l); }
// As with SendMessage, wparam and lparam default to 0, so PostMessage(h, m) posts a bare message.
inline bool PostMessage(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return currentDesktop().postMessage(h, m, w, l); }
inline void PostQuitMessage(int code) { currentDesktop().postQuitMessage(code); }
inline LRESULT DefWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) { return currentDesktop().defWindowProc(h, m, w, l); }
// Calls the static Desktop::callWindowProc and never looks up the current desktop.
inline LRESULT CallWindowProc(const WindowProc& proc, HWND h, UINT m, WPARAM w, LPARAM l) {
  return Desktop::callWindowProc(proc, h, m, w, l);
}
// The window procedure is a callable; replacing it hands back the previous one.
inline WindowProc SetWindowProc(HWND h, WindowProc proc) { return currentDesktop().setWindowProc(h, std::move(proc)); }
// Nothing in this header mirrors GetMessage or DispatchMessage, so pending messages run through
// this one call.
inline void ProcessMessages() { currentDesktop().processPendingMessages(); }

// ---- windows ----
inline HWND CreateWindowEx(DWORD exStyle, std::string_view cls, std::string_view title, DWORD style, int x, int y,
                           int width, int height, HWND parent = {}, std::intptr_t id = 0, void* param = nullptr) {
  // Class and title are UTF-8 string views; parent defaults to the empty HWND, id to 0 and param
  // to nullptr, and param is passed to createWindow untouched.
  return currentDesktop().createWindow(exStyle, cls, title, style, x, y, width, height, parent, id, param);
}
inline bool DestroyWindow(HWND h) { return currentDesktop().destroyWindow(h); }
inline bool IsWindow(HWND h) { return currentDesktop().isWindow(h); }
inline bool IsWindowVisible(HWND h) { return currentDesktop().isWindowVisible(h); }
inline bool IsWindowEnabled(HWND h) { return currentDesktop().isWindowEnabled(h); }
inline bool EnableWindow(HWND h, bool enable) { return currentDesktop().enableWindow(h, enable); }
inline bool IsIconic(HWND h) { return currentDesktop().isIconic(h); }
inline bool IsZoomed(HWND h) { return currentDesktop().isZoomed(h); }
inline HWND GetParent(HWND h) { return currentDesktop().parent(h); }
// A missing title (std::nullopt) is passed on as such and stays distinct from an empty title "".
inline HWND FindWindow(std::string_view cls, std::optional<std::string_view> title = std::nullopt) {
  return currentDesktop().findWindow(cls, title);
}
// Window longs are std::intptr_t on every system, wide enough to hold a pointer.
inline std::intptr_t GetWindowLongPtr(HWND h, int index) { return currentDesktop().windowLong(h, index); }
inline std::intptr_t SetWindowLongPtr(HWND h, int index, std::intptr_t value) {
  return currentDesktop().setWindowLong(h, index, value);
}
// Text goes in and comes out as UTF-8 std::string, with no caller buffer to size.
inline bool SetWindowText(HWND h, std::string_view text) { return currentDesktop().setWindowText(h, text); }
inline std::string GetWindowText(HWND h) { return currentDesktop().windowText(h); }

// ---- geometry ----
inline bool SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
  return currentDesktop().setWindowPos(h, after, x, y, cx, cy, flags);
}
inline bool MoveWindow(HWND h, int x, int y, int cx, int cy, bool repaint = true) {
  return currentDesktop().moveWindow(h, x, y, cx, cy, repaint);
}
inline bool ShowWindow(HWND h, int command) { return currentDesktop().showWindow(h, command); }
inline RECT GetWindowRect(HWND h) { return currentDesktop().windowRect(h); }
inline RECT GetClientRect(HWND h) { return currentDesktop().clientRect(h); }
inline UINT GetDpiForWindow(HWND h) { return UINT(currentDesktop().dpiForWindow(h)); }
// Returns the converted point instead of changing one in place as the classic call does.
inline POINT ClientToScreen(HWND h, POINT p) { return currentDesktop().clientToScreen(h, p); }
inline POINT ScreenToClient(HWND h, POINT p) { return currentDesktop().screenToClient(h, p); }
// std::nullopt stands for no region, and the optional is moved on, so the caller's region is given
// up.
inline bool SetWindowRgn(HWND h, std::optional<gdi::Region> region, bool redraw) {
  return currentDesktop().setWindowRgn(h, std::move(region), redraw);
}
inline bool SetLayeredWindowAttributes(HWND h, gdi::Color key, std::uint8_t alpha, DWORD flags) {
  return currentDesktop().setLayeredWindowAttributes(h, key, alpha, flags);
}

// ---- painting ----
inline void InvalidateRect(HWND h, const RECT* rect, bool erase) { currentDesktop().invalidateRect(h, rect, erase); }
inline void UpdateWindow(HWND h) { currentDesktop().updateWindow(h); }
inline bool RedrawWindow(HWND h, const RECT* rect, UINT flags) { return currentDesktop().redrawWindow(h, rect, flags); }
// Returns a WindowDC object by value instead of a raw handle, and this header has no ReleaseDC
// wrapper.
inline WindowDC GetDC(HWND h) { return currentDesktop().getDC(h); }
inline WindowDC GetWindowDC(HWND h) { return currentDesktop().getWindowDC(h); }

// ---- input ----
inline POINT GetCursorPos() { return currentDesktop().cursorPos(); }
// This call and GetCursorPos above both take or return POINT by value, not through a pointer.
inline void SetCursorPos(POINT p) { currentDesktop().setCursorPos(p); }
inline int SetCursor(int idc) { return currentDesktop().setCursor(idc); }
inline HWND WindowFromPoint(POINT p) { return currentDesktop().windowFromPoint(p); }
inline HWND SetCapture(HWND h) { return currentDesktop().setCapture(h); }
inline bool ReleaseCapture() { return currentDesktop().releaseCapture(); }
inline HWND GetCapture() { return currentDesktop().capture(); }
inline HWND SetFocus(HWND h) { return currentDesktop().setFocus(h); }
inline HWND GetFocus() { return currentDesktop().focus(); }
inline HWND GetActiveWindow() { return currentDesktop().activeWindow(); }
inline HWND SetActiveWindow(HWND h) { return currentDesktop().setActiveWindow(h); }
inline short GetKeyState(UINT vk) { return currentDesktop().keyState(vk); }
inline bool TrackMouseEvent(const TRACKMOUSEEVENT& request) { return currentDesktop().trackMouseEvent(request); }

// ---- time ----
inline UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT ms) { return currentDesktop().setTimer(h, id, ms); }
// killTimer receives the same window and id pair that SetTimer was given.
inline bool KillTimer(HWND h, UINT_PTR id) { return currentDesktop().killTimer(h, id); }
// Sleep and GetTickCount both go to the desktop, its sleep and its clock(), in Millis rather than
// to the system's timer.
inline void Sleep(Millis ms) { currentDesktop().sleep(ms); }
inline Millis GetTickCount() { return currentDesktop().clock().now(); }

// ---- system ----
inline int MessageBox(HWND owner, std::string_view text, std::string_view caption = "", UINT type = MB_OK) {
  // caption defaults to an empty string and type to MB_OK, so MessageBox(owner, text) passes both
  // defaults on.
  return currentDesktop().messageBox(owner, text, caption, type);
}
inline int GetSystemMetrics(int index) { return currentDesktop().systemMetric(index); }
inline bool GetDragFullWindows() { return currentDesktop().dragFullWindows(); }
inline RECT GetWorkArea() { return currentDesktop().workArea(); }
// workArea chooses between the monitor's work area and its whole area, unlike GetWorkArea above,
// which takes no window.
inline RECT GetMonitorArea(HWND h, bool workArea) { return currentDesktop().monitorArea(h, workArea); }
// Returns the desktop's OsVersion value rather than a packed DWORD.
inline OsVersion GetVersion() { return currentDesktop().osVersion(); }

}  // namespace user
