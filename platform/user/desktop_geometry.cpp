// Window geometry: rectangles, coordinate conversion, placing, showing, enabling, regions and
// opacity.
#include <algorithm>
#include <cstring>

#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"

namespace user {

namespace detail {

MINMAXINFO defaultMinMaxInfo(const Desktop& desktop) {
  const gdi::Size screen = desktop.screenSize();
  const RECT work = desktop.workArea();
  MINMAXINFO info;
  info.ptMaxSize = {work.width(), work.height()};
  info.ptMaxPosition = {work.left, work.top};
  info.ptMinTrackSize = {desktop.systemMetric(SM_CXMINTRACK), desktop.systemMetric(SM_CYMINTRACK)};
  // The largest tracking size is the screen plus 12 in each direction; a 1920x1080 screen gives
  // 1932x1092. The maximized size and position come from the work area, and the smallest tracking
  // size comes from the system metrics.
  info.ptMaxTrackSize = {screen.cx + 12, screen.cy + 12};
  return info;
}

}  // namespace detail

// A top-level window's rect is in screen coordinates, and a child's rect is in its parent's client
// coordinates. The origin is therefore built up recursively from the parent's origin plus the
// parent's client inset. Example: a top-level window at (100, 50) with client inset (8, 30)
// holding a child at (10, 5) gives (118, 85). A child whose parent no longer exists falls back to
// its own rect.
POINT Desktop::windowOriginOnScreen(const Window& w) const {
  if (!w.isChild()) return w.rect.topLeft();
  const Window* p = find(w.parent);
  if (!p) return w.rect.topLeft();
  const POINT po = windowOriginOnScreen(*p);
  return {po.x + p->client.left + w.rect.left, po.y + p->client.top + w.rect.top};
}

// Built the same way as windowOriginOnScreen, but the top-level window counts as (0, 0), so the
// result is relative to the top-level window's own rectangle. The example above gives (18, 35).
POINT Desktop::windowOriginInTop(const Window& w) const {
  if (!w.isChild()) return {0, 0};
  const Window* p = find(w.parent);
  if (!p) return {0, 0};
  const POINT po = windowOriginInTop(*p);
  return {po.x + p->client.left + w.rect.left, po.y + p->client.top + w.rect.top};
}

// An unknown handle gives an empty rectangle; the size always comes from the stored rect.
RECT Desktop::windowRect(HWND hwnd) const {
  const Window* w = find(hwnd);
  if (!w) return {};
  const POINT o = windowOriginOnScreen(*w);
  return RECT::fromSize(o.x, o.y, w->width(), w->height());
}

RECT Desktop::clientRect(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? RECT{0, 0, w->client.width(), w->client.height()} : RECT{};
}

RECT Desktop::clientRectInWindow(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->client : RECT{};
}

// Returns the stored rect as is: parent client coordinates for a child, screen coordinates for a
// top-level window.
RECT Desktop::boundsInParent(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->rect : RECT{};
}

POINT Desktop::clientToScreen(HWND hwnd, POINT p) const {
  const Window* w = find(hwnd);
  if (!w) return p;
  const POINT o = windowOriginOnScreen(*w);
  // The client area's offset inside the window is added on top of the window's screen origin. An
  // unknown handle leaves the point unchanged.
  return {p.x + o.x + w->client.left, p.y + o.y + w->client.top};
}

POINT Desktop::screenToClient(HWND hwnd, POINT p) const {
  const Window* w = find(hwnd);
  if (!w) return p;
  const POINT o = windowOriginOnScreen(*w);
  return {p.x - o.x - w->client.left, p.y - o.y - w->client.top};
}

POINT Desktop::windowToScreen(HWND hwnd, POINT p) const {
  const Window* w = find(hwnd);
  if (!w) return p;
  const POINT o = windowOriginOnScreen(*w);
  return {p.x + o.x, p.y + o.y};
}

POINT Desktop::screenToWindow(HWND hwnd, POINT p) const {
  const Window* w = find(hwnd);
  if (!w) return p;
  const POINT o = windowOriginOnScreen(*w);
  return {p.x - o.x, p.y - o.y};
}

POINT Desktop::mapWindowPoint(HWND from, HWND to, POINT p) const {
  // The conversion always passes through screen coordinates, so two windows in different trees
  // still map correctly.
  const POINT screen = from ? clientToScreen(from, p) : p;
  return to ? screenToClient(to, screen) : screen;
}

void Desktop::resizeSurface(Window& w) {
  // Negative sizes clamp to an empty surface. The early return keeps the pixels untouched when the
  // size is unchanged.
  const int width = std::max(0, w.width());
  const int height = std::max(0, w.height());
  if (w.surface && w.surface->width() == width && w.surface->height() == height) return;
  // A window is sized several times while its contents are built (and nudged by a pixel and
  // back when its frame changes): when nothing else holds the surface, it is resized in its
  // own memory instead of being made anew, filled and copied each time.
  if (w.surface && w.surface.use_count() == 1) {
    w.surface->resizeKeeping(width, height, gdi::toPixel(0xFFFFFF));
    return;
  }
  // A new bitmap rather than a resized one: a device context still drawing on the old one
  // keeps it alive and cannot write out of bounds.
  auto surface = std::make_shared<gdi::Bitmap>(width, height, gdi::toPixel(0xFFFFFF));
  // Only the overlapping top-left block is carried over, row by row. Going from 300x200 to 200x250
  // copies 200 pixels of each of the first 200 rows; the rest stays white.
  if (w.surface) {
    const int copyWidth = std::min(width, w.surface->width());
    const int copyHeight = std::min(height, w.surface->height());
    for (int y = 0; y < copyHeight; ++y)
      std::memcpy(surface->row(y), w.surface->row(y), std::size_t(copyWidth) * sizeof(gdi::Pixel));
  }
  w.surface = std::move(surface);
}

bool Desktop::setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  requireUiThread("setWindowPos");
  Window* w = find(hwnd);
  if (!w) return false;
  WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
  // The kept position and size are filled in before WM_WINDOWPOSCHANGING, so the handler sees the
  // real values rather than the caller's ignored ones.
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = w->width();
    pos.cy = w->height();
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    sendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, toLParam(&pos));
    // The handler may have destroyed the window, so the pointer is looked up again.
    w = find(hwnd);
    if (!w) return false;
  }
  // The clamp comes after the handler, so a handler's negative size also ends up as zero.
  pos.cx = std::max(0, pos.cx);
  pos.cy = std::max(0, pos.cy);
  const bool wasVisible = isWindowVisible(hwnd);
  // Showing and hiding count only when WS_VISIBLE actually flips; SWP_SHOWWINDOW on a visible
  // window changes nothing.
  const bool showing = (pos.flags & SWP_SHOWWINDOW) && !w->visibleStyle();
  const bool hiding = (pos.flags & SWP_HIDEWINDOW) && w->visibleStyle();
  const RECT oldRect = w->rect;
  const RECT oldClient = w->client;
  const RECT newRect = RECT::fromSize(pos.x, pos.y, pos.cx, pos.cy);
  const bool moved = newRect.topLeft() != oldRect.topLeft();
  const bool sized = newRect.size() != oldRect.size();
  const bool frameChanged = (pos.flags & SWP_FRAMECHANGED) != 0;

  RECT newClient = oldClient;
  // rgrc[0] holds the new window rect and comes back as the new client rect in the same
  // coordinates. The result is clamped to a non-negative size and then made relative to the
  // window. Example: new rect at (100, 50) and a returned (108, 80, 292, 250) give client (8, 30,
  // 192, 200).
  if (moved || sized || frameChanged) {
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient.offsetBy(oldRect.left, oldRect.top);
    params.lppos = &pos;
    sendMessage(hwnd, WM_NCCALCSIZE, 1, toLParam(&params));
    w = find(hwnd);
    if (!w) return false;
    RECT c = params.rgrc[0];
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    newClient = c.offsetBy(-newRect.left, -newRect.top);
  }

  // The area the window covered in its parent before, for repainting what it uncovers.
  const bool childAreaChanges = w->isChild() && wasVisible && (moved || sized || hiding);
  // This uses oldRect before it is overwritten, shifted by the parent's client inset into the
  // parent's window coordinates.
  if (childAreaChanges) {
    if (Window* p = find(w->parent))
      invalidateWindowRegion(*p, gdi::Region(oldRect.offsetBy(p->client.left, p->client.top)), true, false, true);
  }

  w->rect = newRect;
  w->client = newClient;
  unsigned changes = 0;
  if (moved || sized) changes |= kWindowBounds;
  // The re-stacking and the topmost flag apply only without SWP_NOZORDER. The topmost flag changes
  // only for top-level windows.
  if (!(pos.flags & SWP_NOZORDER)) {
    if (!w->isChild() && pos.insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
    if (!w->isChild() && pos.insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    link(*w, pos.insertAfter);
    changes |= kWindowZOrder;
  }
  if (showing) w->style |= WS_VISIBLE;
  if (hiding) w->style &= ~WS_VISIBLE;
  if (showing || hiding) changes |= kWindowVisibility;
  // The display hears only about top-level windows. A surface is resized only when one exists,
  // since a window nothing has drawn on has none yet.
  if (!w->isChild()) {
    if (sized && w->surface) resizeSurface(*w);
    if (changes) notifyDisplay(*w, changes);
  }

  if (!(pos.flags & SWP_NOREDRAW)) {
    // The whole window, frame and children included, is repainted. A top-level window that only
    // moved is not invalidated.
    if (sized || frameChanged || showing || (moved && w->isChild()))
      invalidateWindowRegion(*w, gdi::Region(RECT{0, 0, w->width(), w->height()}), true, true, true);
  }
  // Hiding takes capture and focus away from the window and its descendants. A child's focus
  // passes to its parent, and a top-level window's focus is cleared.
  if (hiding) {
    if (capture_ && (capture_ == hwnd || isChild(hwnd, capture_))) releaseCapture();
    if (focus_ && (focus_ == hwnd || isChild(hwnd, focus_))) setFocus(w->isChild() ? w->parent : HWND{});
    if (active_ == hwnd) activateNextTopLevel(hwnd);
  }

  WINDOWPOS changed = pos;
  const POINT oldClientOrigin{oldRect.left + oldClient.left, oldRect.top + oldClient.top};
  const POINT newClientOrigin{newRect.left + newClient.left, newRect.top + newClient.top};
  // The flags added here report what did not change. A move without a resize adds SWP_NOSIZE and
  // SWP_NOCLIENTSIZE.
  if (oldClientOrigin == newClientOrigin) changed.flags |= SWP_NOCLIENTMOVE;
  if (oldClient.size() == newClient.size()) changed.flags |= SWP_NOCLIENTSIZE;
  if (!moved) changed.flags |= SWP_NOMOVE;
  if (!sized) changed.flags |= SWP_NOSIZE;
  sendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, toLParam(&changed));

  w = find(hwnd);
  // Activation happens only for a top-level window that was just shown. It must not be minimized,
  // and neither SWP_NOACTIVATE nor WS_EX_NOACTIVATE may be set.
  if (w && showing && !w->isChild() && !(pos.flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE) &&
      w->showState != ShowState::Minimized)
    activate(hwnd, WA_ACTIVE);
  return true;
}

bool Desktop::moveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  // With SWP_NOZORDER the HWND_TOP argument is ignored; repaint false adds SWP_NOREDRAW.
  return setWindowPos(hwnd, HWND_TOP, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

bool Desktop::showWindow(HWND hwnd, int command) {
  requireUiThread("showWindow");
  Window* w = find(hwnd);
  if (!w) return false;
  // The returned value is the window's own WS_VISIBLE bit, not whether its ancestors are visible.
  const bool wasVisible = w->visibleStyle();
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  switch (command) {
    case SW_HIDE:
      // Hiding a hidden window sends nothing and returns false.
      if (!wasVisible) return false;
      sendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
      setWindowPos(hwnd, {}, 0, 0, 0, 0, keep | SWP_HIDEWINDOW | SWP_NOACTIVATE);
      return true;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      // restoreRect is saved only from the normal state, so maximizing and then minimizing still
      // restores to the normal rect.
      if (w->showState == ShowState::Normal) w->restoreRect = w->rect;
      w->showState = ShowState::Minimized;
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      if (!wasVisible) sendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      // Minimizing keeps the rectangle. WM_SIZE with SIZE_MINIMIZED is sent separately, and an
      // active window hands activation on.
      setWindowPos(hwnd, {}, 0, 0, 0, 0, keep | SWP_SHOWWINDOW | SWP_NOACTIVATE);
      if (Window* m = find(hwnd)) {
        sendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        if (!m->isChild()) notifyDisplay(*m, kWindowVisibility);
        if (active_ == hwnd) activateNextTopLevel(hwnd);
      }
      return wasVisible;
    }
    case SW_MAXIMIZE: {
      if (w->showState == ShowState::Normal) w->restoreRect = w->rect;
      w->showState = ShowState::Maximized;
      w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      // The window may change where and how large it becomes (WM_GETMINMAXINFO).
      const RECT area = w->isChild() ? clientRect(w->parent) : monitorArea(hwnd, true);
      MINMAXINFO info = detail::defaultMinMaxInfo(*this);
      info.ptMaxPosition = area.topLeft();
      info.ptMaxSize = {area.width(), area.height()};
      sendMessage(hwnd, WM_GETMINMAXINFO, 0, toLParam(&info));
      // A handler that destroyed the window ends the command there.
      if (!find(hwnd)) return wasVisible;
      if (!wasVisible) sendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      setWindowPos(hwnd, {}, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y,
                   SWP_NOZORDER | SWP_SHOWWINDOW);
      if (!w->isChild() && find(hwnd)) activate(hwnd, WA_ACTIVE);
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL: {
      // Only a window leaving the minimized or maximized state moves back to restoreRect, with a
      // frame change. A normal window is just shown in place.
      const bool restoring = w->showState != ShowState::Normal;
      w->showState = ShowState::Normal;
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      if (!wasVisible) sendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      if (!find(hwnd)) return wasVisible;
      if (restoring) {
        const RECT r = find(hwnd)->restoreRect;
        setWindowPos(hwnd, {}, r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        if (Window* restored = find(hwnd); restored && !restored->isChild()) notifyDisplay(*restored, kWindowVisibility);
      } else {
        setWindowPos(hwnd, {}, 0, 0, 0, 0, keep | SWP_SHOWWINDOW);
      }
      if (Window* r = find(hwnd); r && !r->isChild() && !(r->exStyle & WS_EX_NOACTIVATE)) activate(hwnd, WA_ACTIVE);
      return wasVisible;
    }
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    default: {
      // Every other command, including unknown ones, is handled as a show. Only SW_SHOW activates;
      // for example, SW_SHOWNA does not.
      const bool noActivate = command != SW_SHOW;
      if (!wasVisible) {
        sendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        setWindowPos(hwnd, {}, 0, 0, 0, 0, keep | SWP_SHOWWINDOW | (noActivate ? SWP_NOACTIVATE : 0u));
      } else if (!noActivate && !w->isChild() && !(w->exStyle & WS_EX_NOACTIVATE)) {
        activate(hwnd, WA_ACTIVE);
      }
      return wasVisible;
    }
  }
}

bool Desktop::isWindowVisible(HWND hwnd) const {
  const Window* w = find(hwnd);
  if (!w) return false;
  // The walk stops true at the first top-level ancestor. A child whose parent is gone ends the
  // loop and counts as hidden.
  while (w) {
    if (!w->visibleStyle()) return false;
    if (!w->isChild()) return true;
    w = find(w->parent);
  }
  return false;
}

bool Desktop::isIconic(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w && w->showState == ShowState::Minimized;
}

bool Desktop::isZoomed(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w && w->showState == ShowState::Maximized;
}

bool Desktop::enableWindow(HWND hwnd, bool enable) {
  Window* w = find(hwnd);
  if (!w) return false;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Asking for the current state returns at once without WM_ENABLE. Example: enableWindow(h,
  // false) on an enabled window disables it and returns false.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Disabling clears focus entirely, not to the parent, and releases capture held by the window
    // or its descendants.
    if (focus_ && (focus_ == hwnd || isChild(hwnd, focus_))) setFocus({});
    if (capture_ && (capture_ == hwnd || isChild(hwnd, capture_))) releaseCapture();
  }
  sendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool Desktop::isWindowEnabled(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w && !(w->style & WS_DISABLED);
}

bool Desktop::setWindowRgn(HWND hwnd, std::optional<gdi::Region> region, bool redraw) {
  Window* w = find(hwnd);
  if (!w) return false;
  const bool wasVisible = isWindowVisible(hwnd);
  // A null optional removes the region. Only top-level windows notify the display.
  w->region = std::move(region);
  if (!w->isChild()) notifyDisplay(*w, kWindowRegion);
  if (redraw) {
    // A visible child's old area in the parent is repainted too, since the new region may uncover
    // parts of it.
    if (w->isChild() && wasVisible) {
      if (Window* p = find(w->parent))
        invalidateWindowRegion(*p, gdi::Region(w->rect.offsetBy(p->client.left, p->client.top)), true, false, true);
    }
    invalidateWindowRegion(*w, gdi::Region(RECT{0, 0, w->width(), w->height()}), true, true, true);
  }
  return true;
}

std::optional<gdi::Region> Desktop::windowRgn(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->region : std::nullopt;
}

bool Desktop::setLayeredWindowAttributes(HWND hwnd, gdi::Color key, std::uint8_t alpha, DWORD flags) {
  Window* w = find(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
  w->layeredFlags = flags;
  // Without LWA_ALPHA the stored opacity resets to 255. The colour key is replaced only when
  // LWA_COLORKEY is given; otherwise the previous key stays.
  if (flags & LWA_ALPHA) w->alpha = alpha;
  else w->alpha = 255;
  if (flags & LWA_COLORKEY) w->colorKey = key;
  notifyDisplay(*w, kWindowOpacity);
  return true;
}

std::uint8_t Desktop::windowAlpha(HWND hwnd) const {
  const Window* w = find(hwnd);
  // Reports 255 unless the window is layered and LWA_ALPHA was set.
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !(w->layeredFlags & LWA_ALPHA)) return 255;
  return w->alpha;
}

void Desktop::activateNextTopLevel(HWND leaving) {
  const Window* l = find(leaving);
  // The leaving window's owner is tried first, then the topmost eligible top-level window in
  // z-order.
  HWND preferred = l ? l->owner : HWND{};
  auto eligible = [&](HWND h) {
    const Window* c = find(h);
    // An eligible window must be visible, enabled, not minimized, not being destroyed, not
    // WS_EX_NOACTIVATE and not owned by the window that is leaving.
    return c && h != leaving && !c->destroying && c->visibleStyle() && !(c->style & WS_DISABLED) &&
           c->showState != ShowState::Minimized && !(c->exStyle & WS_EX_NOACTIVATE) && c->owner != leaving;
  };
  HWND next;
  if (preferred && eligible(preferred)) next = preferred;
  else
    for (HWND h : topLevels_)
      if (eligible(h)) {
        next = h;
        break;
      }
  if (next) {
    activate(next, WA_ACTIVE);
  } else if (active_ == leaving) {
    activate({}, WA_ACTIVE);
  }
}

}  // namespace user
