// The basic types of the windowing layer: window handles, message parameters and the
// structures that messages carry by pointer in their lParam.
//
// Conventions of the layer:
// - Coordinates: a window rectangle is in its parent's client coordinates (screen coordinates
//   for a top-level window); the client rectangle and window regions are in window
//   coordinates (0, 0 is the window's top-left corner); rectangles exclude right and bottom.
// - Mouse messages for the client area carry client coordinates, non-client ones the screen
//   position and the hit-test code (wParam), as the platform does.
// - WM_CHAR and WM_SYSCHAR carry one Unicode code point; texts are UTF-8.
// - A device context handle (HDC) is a gdi::DeviceContext*; WM_ERASEBKGND passes one in wParam.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gdi/geometry.h"

namespace user {

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using BOOL = int;
using RECT = gdi::Rect;
using POINT = gdi::Point;
using SIZE = gdi::Size;

// A window handle: an id into the desktop's window table. Ids are never reused, so a handle
// that outlives its window only makes calls on it harmless no-ops.
struct HWND {
  std::uint32_t value = 0;
  constexpr HWND() = default;
  constexpr explicit HWND(std::uint32_t v) : value(v) {}
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(HWND, HWND) = default;
  friend constexpr auto operator<=>(HWND, HWND) = default;
};

// Special "insert after" values of setWindowPos.
inline constexpr HWND HWND_TOP{0};
inline constexpr HWND HWND_BOTTOM{1};
inline constexpr HWND HWND_TOPMOST{0xFFFFFFFFu};
inline constexpr HWND HWND_NOTOPMOST{0xFFFFFFFEu};

// Handles travel in message parameters (WM_PARENTNOTIFY, WM_ACTIVATE, ...).
constexpr LPARAM toLParam(HWND h) { return LPARAM(h.value); }
constexpr WPARAM toWParam(HWND h) { return WPARAM(h.value); }
constexpr HWND hwndFromParam(std::uintmax_t p) { return HWND(std::uint32_t(p)); }
constexpr HWND hwndFromLParam(LPARAM p) { return HWND(std::uint32_t(std::uintptr_t(p))); }

// Structures passed by address travel in lParam (or wParam) as integers.
template <typename T>
LPARAM toLParam(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
template <typename T>
T* fromLParam(LPARAM p) {
  return reinterpret_cast<T*>(p);
}
template <typename T>
WPARAM toWParam(T* p) {
  return reinterpret_cast<WPARAM>(p);
}
template <typename T>
T* fromWParam(WPARAM p) {
  return reinterpret_cast<T*>(p);
}

// Word packing of message parameters.
constexpr std::uint16_t LOWORD(std::uintmax_t v) { return std::uint16_t(v & 0xFFFF); }
constexpr std::uint16_t HIWORD(std::uintmax_t v) { return std::uint16_t((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int low, int high) {
  return LPARAM(std::int32_t(std::uint32_t(std::uint16_t(low)) | (std::uint32_t(std::uint16_t(high)) << 16)));
}
constexpr WPARAM MAKEWPARAM(int low, int high) {
  return WPARAM(std::uint32_t(std::uint16_t(low)) | (std::uint32_t(std::uint16_t(high)) << 16));
}
// Signed 16-bit coordinates, as mouse messages pack them.
constexpr int GET_X_LPARAM(LPARAM l) { return std::int16_t(LOWORD(std::uintmax_t(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return std::int16_t(HIWORD(std::uintmax_t(l))); }
constexpr LPARAM pointToLParam(gdi::Point p) { return MAKELPARAM(p.x, p.y); }
constexpr gdi::Point pointFromLParam(LPARAM l) { return {GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM w) { return std::int16_t(HIWORD(w)); }

// A window procedure. Replacing one returns the previous, which the new one can chain to.
using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// One message as the queue hands it out.
struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::int64_t time = 0;  // clock milliseconds when it was queued
  POINT pt;               // cursor position (screen) when it was queued
};

struct CREATESTRUCT {
  void* createParams = nullptr;
  std::intptr_t id = 0;
  HWND parent;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  const char* name = nullptr;
  const char* className = nullptr;
  DWORD exStyle = 0;
};

struct WINDOWPOS {
  HWND hwnd;
  HWND insertAfter;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};

// WM_NCCALCSIZE with wParam TRUE: rgrc[0] is the proposed window rectangle on entry and the
// client rectangle on return (parent coordinates); rgrc[1] the old window rectangle and
// rgrc[2] the old client rectangle.
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

struct TRACKMOUSEEVENT {
  DWORD flags = 0;
  HWND hwndTrack;
  DWORD hoverTime = 0;
};

}  // namespace user
