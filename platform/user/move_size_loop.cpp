// The modal move and size loops: started by a press on the caption or a border, they follow
// the mouse until the button is released (Escape cancels), with WM_MOVING/WM_SIZING offering
// each proposed rectangle to the window first.
#include <algorithm>

#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"

namespace user {

namespace {

// Moves the dragged edges by the mouse's travel while the opposite edges stay put, clamping each
// size to the track sizes. For example, left 100, right 400, WMSZ_LEFT, dx 50 and minW 280 give
// width 280, so left becomes 120.
RECT sizedRect(const RECT& original, WPARAM edge, int dx, int dy, const MINMAXINFO& info) {
  RECT r = original;
  // Taking the larger of max and min keeps clamp's lower bound from ever rising above its upper
  // one.
  const int minW = info.ptMinTrackSize.x, maxW = std::max(info.ptMaxTrackSize.x, minW);
  const int minH = info.ptMinTrackSize.y, maxH = std::max(info.ptMaxTrackSize.y, minH);
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  if (left) r.left = r.right - std::clamp(original.width() - dx, minW, maxW);
  if (right) r.right = r.left + std::clamp(original.width() + dx, minW, maxW);
  if (top) r.top = r.bottom - std::clamp(original.height() - dy, minH, maxH);
  if (bottom) r.bottom = r.top + std::clamp(original.height() + dy, minH, maxH);
  return r;
}

}  // namespace

void Desktop::runMoveSizeLoop(HWND hwnd, WPARAM command, POINT start) {
  // An unknown window is ignored, and so is a second loop started while one is already running.
  if (!find(hwnd) || moveSizeWindow_) return;
  const bool moving = (command & 0xFFF0) == SC_MOVE;
  // A size command carries its edge in the low four bits; a move ignores them.
  const WPARAM edge = command & 0x0F;
  if (!moving && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) return;

  MINMAXINFO info = detail::defaultMinMaxInfo(*this);
  if (!moving) sendMessage(hwnd, WM_GETMINMAXINFO, 0, toLParam(&info));
  // The WM_GETMINMAXINFO handler may have destroyed the window.
  if (!find(hwnd)) return;
  moveSizeWindow_ = hwnd;
  setCapture(hwnd);
  sendMessage(hwnd, WM_ENTERSIZEMOVE);
  // With full-window dragging the window follows each step; otherwise it is placed only once, at
  // the end.
  const bool followLive = dragFullWindows();

  // Rectangles of WM_MOVING/WM_SIZING are on the screen; a child is placed in its parent.
  const RECT original = windowRect(hwnd);
  auto place = [&](const RECT& screenRect) {
    const Window* w = find(hwnd);
    if (!w) return;
    POINT origin{0, 0};
    // For example, a parent whose client origin is at screen (200,150) and a screen left of 260
    // put the child at x 60.
    if (w->isChild()) origin = clientToScreen(w->parent, {0, 0});
    setWindowPos(hwnd, {}, screenRect.left - origin.x, screenRect.top - origin.y, screenRect.width(),
                 screenRect.height(), SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0u));
  };
  RECT current = original;
  POINT last = start;
  bool cancelled = false;
  for (;;) {
    // Losing capture to another window ends the loop as if the button were released.
    if (!find(hwnd) || capture_ != hwnd) break;
    MSG m;
    if (!peekMessage(m)) {
      waitForWork();
      continue;
    }
    if (m.message == WM_QUIT) {
      std::lock_guard lock(mutex_);
      // The quit is put back at the front of the queue so the loop outside sees it first.
      posted_.push_front(m);
      break;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      // A repeat of the last point changes nothing, but a release at that point still ends the
      // loop.
      if (m.pt == last) {
        if (m.message == WM_LBUTTONUP) break;
        continue;
      }
      last = m.pt;
      // Measured from start, not from last, so every proposal derives from original and clamping
      // never builds up across steps.
      const int dx = m.pt.x - start.x;
      const int dy = m.pt.y - start.y;
      RECT proposal = moving ? original.offsetBy(dx, dy) : sizedRect(original, edge, dx, dy, info);
      // The window may rewrite proposal in place before it is compared with current.
      sendMessage(hwnd, moving ? WM_MOVING : WM_SIZING, moving ? 0 : edge, toLParam(&proposal));
      if (proposal != current) {
        current = proposal;
        if (followLive) place(current);
      }
      if (m.message == WM_LBUTTONUP) break;
      continue;
    }
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      if (m.wParam == VK_ESCAPE) {
        cancelled = true;
        break;
      }
      if (m.wParam == VK_RETURN) break;
      continue;
    }
    if ((m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONDBLCLK) ||
        (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK) || m.message == WM_MOUSEWHEEL ||
        m.message == WM_CHAR || m.message == WM_KEYUP || m.message == WM_SYSKEYUP)
      continue;  // other input is swallowed while the loop runs
    // Everything else, painting and timers among them, is dispatched so the rest of the program
    // keeps running during the drag.
    dispatchMessage(m);
  }
  if (find(hwnd)) {
    // Cancelling undoes only a live drag; a drag that places the window at the end never moved it.
    if (cancelled) {
      if (followLive && current != original) place(original);
    } else if (!followLive && current != original) {
      place(current);
    }
  }
  if (capture_ == hwnd) releaseCapture();
  moveSizeWindow_ = {};
  if (find(hwnd)) sendMessage(hwnd, WM_EXITSIZEMOVE);
}

}  // namespace user
