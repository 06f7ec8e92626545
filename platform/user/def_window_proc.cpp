// The default window procedure: the non-client protocol (size, hit test, paint, activation,
// presses that start the move and size loops), system commands, text, cursor, erasing and
// painting, and the keyboard's menu keys.
#include <algorithm>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"
#include "platform/user/window_dc.h"

namespace user {

namespace {

// Only the bits named in WS_CAPTION are tested, and all of them must be set; a style carrying just
// part of that mask counts as having no caption.
constexpr gdi::Color kButtonFace = 0xC8D0D4;       // RGB 212, 208, 200
constexpr gdi::Color kActiveCaption = 0x6A240A;    // RGB 10, 36, 106
constexpr gdi::Color kInactiveCaption = 0x808080;  // RGB 128, 128, 128
constexpr gdi::Color kFrameDark = 0x404040;

bool hasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

}  // namespace

// Widths of the native frame parts around the client area (window coordinates).
RECT Desktop::defaultClientInsets(const Window& w) const {
  // One frame kind applies: a thick frame wins over a dialog frame, which wins over a plain
  // border, and all four sides start with the same width.
  RECT insets{0, 0, 0, 0};
  int frame = 0;
  if (w.style & WS_THICKFRAME) frame = systemMetric(SM_CXFRAME);
  else if (w.style & WS_DLGFRAME) frame = systemMetric(SM_CXDLGFRAME);
  else if (w.style & WS_BORDER) frame = systemMetric(SM_CXBORDER);
  // A client edge widens every side by 2 more pixels on top of whichever frame was chosen.
  if (w.exStyle & WS_EX_CLIENTEDGE) frame += 2;
  insets = {frame, frame, frame, frame};
  // Tool windows get a fixed 15-pixel caption instead of SM_CYCAPTION. For example, a thick-framed
  // captioned window with SM_CXFRAME 4 and SM_CYCAPTION 18 gets insets {4, 22, 4, 4}.
  if (hasCaption(w.style)) insets.top += (w.exStyle & WS_EX_TOOLWINDOW) ? 15 : systemMetric(SM_CYCAPTION);
  return insets;
}

// Tests run in a fixed order: outside the window, then the client, then the sizing edges, then the
// caption, and anything left is border.
LRESULT Desktop::defaultHitTest(const Window& w, POINT screen) const {
  const POINT local = screenToWindow(w.handle, screen);
  const RECT whole{0, 0, w.width(), w.height()};
  if (!whole.contains(local)) return HTNOWHERE;
  if (w.client.contains(local)) return HTCLIENT;
  // Sizing edges exist only for thick-framed windows in the normal state, so maximized or
  // minimized windows fall through to caption or border.
  if ((w.style & WS_THICKFRAME) && w.showState == ShowState::Normal) {
    const int f = systemMetric(SM_CXFRAME);
    // A corner reaches along each edge by the frame width plus the caption height, so a press on
    // an edge close to a corner sizes diagonally. With f = 4 and corner = 22, a point at (2, 10)
    // is on the left edge and near the top, giving HTTOPLEFT.
    const int corner = f + systemMetric(SM_CYCAPTION);
    const bool left = local.x < f, right = local.x >= w.width() - f;
    const bool top = local.y < f, bottom = local.y >= w.height() - f;
    const bool nearLeft = local.x < corner, nearRight = local.x >= w.width() - corner;
    const bool nearTop = local.y < corner, nearBottom = local.y >= w.height() - corner;
    // The four corners are tested before the plain edges, because a corner point also satisfies an
    // edge test.
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  if (hasCaption(w.style)) {
    const RECT insets = defaultClientInsets(w);
    // The top frame has the same width as the left inset, since all four sides start equal, so the
    // caption band lies from there down to insets.top.
    if (local.y >= insets.left && local.y < insets.top) return HTCAPTION;
  }
  return HTBORDER;
}

// Draws only the non-client part: the client rectangle is clipped out before anything is filled.
void Desktop::paintDefaultFrame(HWND hwnd, bool active) {
  const Window* w = find(hwnd);
  if (!w) return;
  const RECT whole{0, 0, w->width(), w->height()};
  if (w->client == whole) return;  // no frame to draw
  const RECT insets = defaultClientInsets(*w);
  const bool caption = hasCaption(w->style);
  const RECT client = w->client;
  const std::string text = w->text;
  WindowDC dc = getWindowDC(hwnd);
  if (!dc) return;
  // Without this exclusion, the face fill below would overwrite the client contents.
  dc->excludeClipRect(client);
  dc->fillRect(whole, kButtonFace);
  dc->frameRect(whole, kFrameDark);
  if (caption) {
    const int side = insets.left;
    // The bar is inset by the side frame on the left, top and right, and ends where the client
    // area begins.
    const RECT bar{side, side, w->width() - side, insets.top};
    dc->fillRect(bar, active ? kActiveCaption : kInactiveCaption);
    if (!text.empty()) {
      gdi::FontSpec font;
      font.bold = true;
      dc->setFont(gdi::Font(font));
      dc->setTextColor(active ? 0xFFFFFF : 0xC8D0D4);
      dc->setBackgroundMode(gdi::BackgroundMode::Transparent);
      // Clipping to the bar keeps a long title from running into the frame.
      dc->intersectClipRect(bar);
      const int textHeight = dc->textMetrics().height;
      // Centres the text vertically. A bar 18 high with text 12 high starts the text 3 pixels
      // below the bar's top.
      dc->textOut(bar.left + 3, bar.top + (bar.height() - textHeight) / 2, text);
    }
  }
}

LRESULT Desktop::defSysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  // The low four bits are masked off because SC_SIZE and SC_MOVE carry the grabbed edge or caption
  // code there.
  switch (command & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE:
      // A zero lParam means no point was passed, so the current cursor position is used. A packed
      // point at (0, 0) also reads as zero.
      runMoveSizeLoop(hwnd, command, lParam ? pointFromLParam(lParam) : cursorPos_);
      return 0;
    case SC_CLOSE: sendMessage(hwnd, WM_CLOSE); return 0;
    case SC_MINIMIZE: showWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: showWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: showWindow(hwnd, SW_RESTORE); return 0;
    default: return 0;  // SC_KEYMENU and the rest: there is no native menu
  }
}

LRESULT Desktop::defWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = fromLParam<const CREATESTRUCT>(lParam);
      if (cs && cs->name) w->text = cs->name;
      // Returning nonzero lets creation go on; createWindow destroys the window when this message
      // answers zero.
      return 1;
    }
    case WM_NCCALCSIZE: {
      const RECT insets = defaultClientInsets(*w);
      // A nonzero wParam means lParam holds NCCALCSIZE_PARAMS, whose first rectangle is the
      // proposal; otherwise it is a bare RECT. Either way it is shrunk in place from the window
      // rectangle to the client rectangle.
      RECT* r = wParam ? &fromLParam<NCCALCSIZE_PARAMS>(lParam)->rgrc[0] : fromLParam<RECT>(lParam);
      r->left += insets.left;
      r->top += insets.top;
      r->right -= insets.right;
      r->bottom -= insets.bottom;
      // A window smaller than its frame gets an empty client at the inset corner rather than an
      // inverted rectangle.
      r->right = std::max(r->right, r->left);
      r->bottom = std::max(r->bottom, r->top);
      return 0;
    }
    case WM_NCHITTEST: return defaultHitTest(*w, pointFromLParam(lParam));
    // The frame is drawn as active when this window's top-level window is the active one.
    case WM_NCPAINT: paintDefaultFrame(hwnd, topLevelOf(hwnd) == active_); return 0;
    case WM_NCACTIVATE:
      // Drawn in the state being announced: the active window changes after this message.
      if (w->client != RECT{0, 0, w->width(), w->height()}) paintDefaultFrame(hwnd, wParam != 0);
      return 1;
    case WM_SYNCPAINT:
      paintNow(hwnd, true);
      return 0;
    case WM_ERASEBKGND: {
      const auto& background = w->windowClass->background;
      // With no class brush or no DC nothing is erased, and 0 reports that.
      if (!background || !wParam) return 0;
      HDC hdc = fromWParam<gdi::DeviceContext>(wParam);
      // The fill is in client coordinates starting at the origin, covering the whole client area.
      hdc->fillRect(RECT{0, 0, w->client.width(), w->client.height()}, *background);
      return 1;
    }
    case WM_PAINT: {
      PaintDC paint(*this, hwnd);
      return 0;
    }
    case WM_SETTEXT: {
      const char* text = fromLParam<const char>(lParam);
      w->text = text ? text : "";
      if (hasCaption(w->style)) {
        // Only captioned windows show their text in the frame, so only they queue a frame repaint.
        w->ncPaintPending = true;
        markPaint(*w);
      }
      return 1;
    }
    case WM_GETTEXT: {
      char* buffer = fromLParam<char>(lParam);
      // A zero-sized buffer cannot hold even the terminator, so nothing is written.
      if (!buffer || wParam == 0) return 0;
      // At most wParam - 1 characters are copied, leaving room for the terminator. Text "Hello"
      // with wParam 4 becomes "Hel" and the result is 3.
      const std::size_t n = std::min<std::size_t>(w->text.size(), std::size_t(wParam) - 1);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_WINDOWPOSCHANGING: {
      auto* pos = fromLParam<WINDOWPOS>(lParam);
      // Size limits apply to thick-framed windows and to every window that is neither popup nor
      // child. They are skipped when the size is not changing or the window is not in the normal
      // state.
      const bool tracks = (w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD));
      if (tracks && !(pos->flags & SWP_NOSIZE) && w->showState == ShowState::Normal) {
        MINMAXINFO info = detail::defaultMinMaxInfo(*this);
        sendMessage(hwnd, WM_GETMINMAXINFO, 0, toLParam(&info));
        // The lower bound is capped at the upper one because std::clamp needs lo <= hi, so when
        // the minimum exceeds the maximum the maximum wins.
        pos->cx = std::clamp(pos->cx, std::min(info.ptMinTrackSize.x, info.ptMaxTrackSize.x), info.ptMaxTrackSize.x);
        pos->cy = std::clamp(pos->cy, std::min(info.ptMinTrackSize.y, info.ptMaxTrackSize.y), info.ptMaxTrackSize.y);
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = fromLParam<const WINDOWPOS>(lParam);
      // These are copied before WM_MOVE is sent because its handler may move, size or destroy the
      // window; WM_SIZE reports the copied client and re-checks that the window still exists.
      const RECT rect = w->rect;
      const RECT client = w->client;
      const ShowState state = w->showState;
      // WM_MOVE carries the client area's origin, found as the window position plus the client
      // offset.
      if (!(pos->flags & SWP_NOCLIENTMOVE))
        sendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left + client.left, rect.top + client.top));
      if (!(pos->flags & SWP_NOCLIENTSIZE) && find(hwnd)) {
        const WPARAM kind = state == ShowState::Maximized ? SIZE_MAXIMIZED
                            : state == ShowState::Minimized ? SIZE_MINIMIZED
                                                            : SIZE_RESTORED;
        sendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(client.width(), client.height()));
      }
      return 0;
    }
    case WM_SETCURSOR: {
      // A child first offers the message to its parent; a nonzero answer there ends the handling.
      if (w->isChild() && sendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return 1;
      // The hit-test code sits in lParam's low word and is sign-extended through int16_t, so
      // negative codes stay negative.
      const LRESULT hit = std::int16_t(LOWORD(std::uintmax_t(lParam)));
      int shape = IDC_ARROW;
      // The window is looked up again because the parent's handler may have destroyed it.
      if (hit == HTCLIENT) shape = find(hwnd) ? find(hwnd)->windowClass->cursor : IDC_ARROW;
      else if (hit == HTLEFT || hit == HTRIGHT) shape = IDC_SIZEWE;
      else if (hit == HTTOP || hit == HTBOTTOM) shape = IDC_SIZENS;
      else if (hit == HTTOPLEFT || hit == HTBOTTOMRIGHT) shape = IDC_SIZENWSE;
      else if (hit == HTTOPRIGHT || hit == HTBOTTOMLEFT) shape = IDC_SIZENESW;
      setCursor(shape);
      return 0;
    }
    case WM_MOUSEACTIVATE: {
      if (w->isChild()) {
        // A nonzero answer from the parent is returned as it stands. Afterwards the child is
        // re-found, because the parent may have destroyed it.
        if (const LRESULT answer = sendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
        w = find(hwnd);
        if (!w) return MA_NOACTIVATE;
      }
      return (w->exStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) setFocus(hwnd);
      return 0;
    case WM_NCLBUTTONDOWN: {
      const LRESULT hit = LRESULT(wParam);
      if (hit == HTCAPTION) {
        // HTCAPTION rides in the command's low bits, which defSysCommand masks off before choosing
        // the move loop.
        sendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | WPARAM(HTCAPTION), lParam);
      } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        // Maps the hit codes HTLEFT..HTBOTTOMRIGHT onto WMSZ codes by offset. The arithmetic
        // assumes both ranges list the edges in the same order.
        sendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | WPARAM(hit - HTLEFT + LRESULT(WMSZ_LEFT)), lParam);
      }
      return 0;  // HTOBJECT and every other code: nothing
    }
    case WM_NCLBUTTONDBLCLK:
      // A caption double-click toggles between maximized and restored, and only for windows with a
      // maximize box.
      if (LRESULT(wParam) == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        sendMessage(hwnd, WM_SYSCOMMAND, w->showState == ShowState::Maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_RBUTTONUP:
      // The press point arrives in client coordinates and is converted to screen coordinates for
      // WM_CONTEXTMENU.
      sendMessage(hwnd, WM_CONTEXTMENU, toWParam(hwnd), pointToLParam(clientToScreen(hwnd, pointFromLParam(lParam))));
      return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Both messages travel up through the parents. A top-level window that reaches the default
      // answers 0.
      if (w->isChild()) return sendMessage(w->parent, msg, wParam, lParam);
      return 0;
    case WM_SYSCOMMAND: return defSysCommand(hwnd, wParam, lParam);
    case WM_SETREDRAW: w->redrawOff = wParam == 0; return 0;
    case WM_CANCELMODE:
      if (capture_ == hwnd) releaseCapture();
      return 0;
    case WM_CLOSE: destroyWindow(hwnd); return 0;
    case WM_SYSKEYDOWN:
      // Shift+F10 asks for the focus window's context menu, as the context-menu key does.
      if (wParam == VK_F10 && keyState(VK_SHIFT) < 0) {
        // Disarmed so that releasing F10 afterwards does not also open the keyboard menu.
        sysKeyMenuArmed_ = false;
        sendMessage(hwnd, WM_CONTEXTMENU, toWParam(hwnd), LPARAM(-1));
        return 0;
      }
      // Alt or F10 going down arms the menu key, and any other system key disarms it. Releasing
      // the armed key then sends SC_KEYMENU.
      sysKeyMenuArmed_ = wParam == VK_MENU || wParam == VK_F10;
      // Bit 29 of lParam is the keystroke's Alt-held flag, so only Alt+F4 closes the top-level
      // window.
      if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29)))
        sendMessage(topLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    // An ordinary key pressed between the press and release of Alt disarms it, so Alt used as a
    // modifier does not open the menu.
    case WM_KEYDOWN: sysKeyMenuArmed_ = false; return 0;
    case WM_SYSKEYUP:
    case WM_KEYUP:
      // The context-menu key: the menu of the focus window, placed by it (the point is -1, -1).
      if (wParam == VK_APPS) {
        sendMessage(hwnd, WM_CONTEXTMENU, toWParam(hwnd), LPARAM(-1));
        return 0;
      }
      if (sysKeyMenuArmed_ && (wParam == VK_MENU || wParam == VK_F10)) {
        sysKeyMenuArmed_ = false;
        sendMessage(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      sysKeyMenuArmed_ = false;
      // The character typed with Alt travels in SC_KEYMENU's lParam.
      sendMessage(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam));
      return 0;
    default: return 0;
  }
}

}  // namespace user
