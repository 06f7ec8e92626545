// Painting: update regions, paint cycles, device contexts and composing the screen.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"
#include "platform/user/window_dc.h"

namespace user {

namespace {
// Works on a copy; the caller's region is untouched.
gdi::Region offsetRegion(gdi::Region r, POINT by) {
  r.offset(by.x, by.y);
  return r;
}
}  // namespace

// Only adds. Windows leave paintPending_ in validateRect, redrawWindow, beginPaint,
// dispatchMessage and paintOne.
void Desktop::markPaint(Window& w) {
  if (!w.update.empty() || w.ncPaintPending) paintPending_.insert(w.handle);
}

// windowRegion is in window coordinates (origin at the frame's top-left corner) and is clipped to
// the window. Only its client part joins `update`; the frame is covered solely through
// ncPaintPending. With redrawOff, neither the window nor its children are invalidated.
void Desktop::invalidateWindowRegion(Window& w, const gdi::Region& windowRegion, bool erase, bool frame,
                                     bool children) {
  if (w.redrawOff) return;
  const gdi::Region area = windowRegion & gdi::Region(RECT{0, 0, w.width(), w.height()});
  if (area.empty()) return;
  const gdi::Region clientPart = area & gdi::Region(w.client);
  if (!clientPart.empty()) {
    w.update.unite(clientPart);
    if (erase) w.erasePending = true;
  }
  // A frame repaint always asks for WM_NCPAINT, as the platform does, even when the window has
  // no non-client area of its own: a procedure may paint over its whole window there.
  if (frame) w.ncPaintPending = true;
  markPaint(w);
  if (!children) return;
  for (HWND childHandle : w.children) {
    Window* c = find(childHandle);
    if (!c) continue;
    // For example, with client.left 4 and child rect.left 10, the child's origin is 14, so a point
    // at x 20 becomes x 6 in the child.
    const POINT origin{w.client.left + c->rect.left, w.client.top + c->rect.top};
    gdi::Region part = clientPart & gdi::Region(RECT::fromSize(origin.x, origin.y, c->width(), c->height()));
    if (part.empty()) continue;
    part.offset(-origin.x, -origin.y);
    // Children are always given a frame repaint and their own children's share, whatever the
    // caller asked for the parent.
    invalidateWindowRegion(*c, part, erase, true, true);
  }
}

// rect is in client coordinates and null means the whole client area. The frame is never included.
// Children are included unless the window has WS_CLIPCHILDREN.
void Desktop::invalidateRect(HWND hwnd, const RECT* rect, bool erase) {
  Window* w = find(hwnd);
  if (!w) return;
  const gdi::Region area = rect ? gdi::Region(rect->offsetBy(w->client.left, w->client.top)) : gdi::Region(w->client);
  invalidateWindowRegion(*w, area & gdi::Region(w->client), erase, false, !(w->style & WS_CLIPCHILDREN));
}

// The region is copied and shifted from client to window coordinates.
void Desktop::invalidateRgn(HWND hwnd, const gdi::Region& clientRegion, bool erase) {
  Window* w = find(hwnd);
  if (!w) return;
  gdi::Region area = clientRegion;
  area.offset(w->client.left, w->client.top);
  invalidateWindowRegion(*w, area & gdi::Region(w->client), erase, false, !(w->style & WS_CLIPCHILDREN));
}

// ncPaintPending is left set, so a window with a pending frame paint stays pending.
void Desktop::validateRect(HWND hwnd, const RECT* rect) {
  Window* w = find(hwnd);
  if (!w) return;
  if (rect) w->update.subtract(gdi::Region(rect->offsetBy(w->client.left, w->client.top)));
  else w->update = gdi::Region();
  if (w->update.empty()) {
    w->erasePending = false;
    if (!w->ncPaintPending) paintPending_.erase(hwnd);
  }
}

// rect is in client coordinates. RDW_FRAME without a rect covers the whole window, and anything
// else the client area. RDW_ALLCHILDREN overrides both RDW_NOCHILDREN and WS_CLIPCHILDREN. When
// both RDW_INVALIDATE and RDW_VALIDATE are set, invalidation wins.
bool Desktop::redrawWindow(HWND hwnd, const RECT* rect, UINT flags) {
  Window* w = find(hwnd);
  if (!w) return false;
  gdi::Region area;
  if (rect) area = gdi::Region(rect->offsetBy(w->client.left, w->client.top));
  else if (flags & RDW_FRAME) area = gdi::Region(RECT{0, 0, w->width(), w->height()});
  else area = gdi::Region(w->client);
  const bool children =
      (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (flags & RDW_INVALIDATE) {
    invalidateWindowRegion(*w, area, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, children);
  } else if (flags & RDW_VALIDATE) {
    w->update.subtract(area);
    if (flags & RDW_NOFRAME) w->ncPaintPending = false;
    if (w->update.empty()) w->erasePending = false;
    if (w->update.empty() && !w->ncPaintPending) paintPending_.erase(hwnd);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) paintNow(hwnd, children);
  return true;
}

bool Desktop::needsPaint(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w && (!w->update.empty() || w->ncPaintPending);
}

// The rect is the bounding box of the client part in client coordinates, or empty. A null rect
// pointer only asks whether anything is pending.
bool Desktop::getUpdateRect(HWND hwnd, RECT* rect) const {
  const Window* w = find(hwnd);
  if (!w) return false;
  const gdi::Region client = w->update & gdi::Region(w->client);
  if (rect) *rect = client.empty() ? RECT{} : client.bounds().offsetBy(-w->client.left, -w->client.top);
  return !client.empty();
}

// A depth-first preorder walk. The stack is filled in reverse so list order is kept, and a hidden
// window's whole subtree is skipped.
HWND Desktop::nextWindowToPaint() const {
  // Parents before children, top-level windows in z-order; hidden windows wait until shown
  // (showing invalidates them again).
  std::vector<HWND> stack;
  for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const HWND h = stack.back();
    stack.pop_back();
    const Window* w = find(h);
    if (!w || !w->visibleStyle() || w->showState == ShowState::Minimized) continue;
    if (paintPending_.count(h)) return h;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
  }
  return {};
}

// Sends WM_NCPAINT first, then either returns WM_PAINT through out (for peekMessage) or dispatches
// it at once (for paintNow). The flag is cleared before sending, so a handler that invalidates the
// frame again sets it anew.
bool Desktop::paintOne(HWND hwnd, MSG* out) {
  Window* w = find(hwnd);
  if (!w) {
    paintPending_.erase(hwnd);
    return false;
  }
  if (w->ncPaintPending) {
    w->ncPaintPending = false;
    sendMessage(hwnd, WM_NCPAINT, 1, 0);
    w = find(hwnd);
    if (!w) return false;
  }
  // No client update remains, so no WM_PAINT is produced. The window leaves the pending set unless
  // its handler requested another frame paint.
  if (w->update.empty()) {
    if (!w->ncPaintPending) paintPending_.erase(hwnd);
    return false;
  }
  if (out) {
    *out = MSG{};
    out->hwnd = hwnd;
    out->message = WM_PAINT;
    out->time = clock_->now();
    out->pt = cursorPos_;
    return true;
  }
  MSG paint;
  paint.hwnd = hwnd;
  paint.message = WM_PAINT;
  dispatchMessage(paint);
  return true;
}

// Recurses through the children; an invisible window skips its whole subtree.
void Desktop::paintNow(HWND hwnd, bool children) {
  if (!isWindowVisible(hwnd)) return;
  if (needsPaint(hwnd)) paintOne(hwnd, nullptr);
  if (!children) return;
  for (HWND child : this->children(hwnd)) paintNow(child, true);
}

// The pixels reach the screen before the call returns: a caller may pause right after it
// (the start-up splash sleeps without handling messages).
void Desktop::updateWindow(HWND hwnd) {
  paintNow(hwnd, true);
  display_->flush();
}

// Coordinates are relative to the top-level window's surface. The result is the window's area and
// region, minus its visible children where clipChildren is set. Then, for each ancestor, covering
// siblings are removed when WS_CLIPSIBLINGS is set, and what remains is clipped to that ancestor's
// client area and region.
gdi::Region Desktop::visibleRegionInTop(const Window& w, bool clientOnly, bool clipChildren) const {
  const POINT o = windowOriginInTop(w);
  const RECT area = clientOnly ? w.client : RECT{0, 0, w.width(), w.height()};
  gdi::Region visible(area.offsetBy(o.x, o.y));
  if (w.region) visible.intersect(offsetRegion(*w.region, o));
  auto areaOf = [&](const Window& c, POINT parentClientOrigin) {
    const RECT r = c.rect.offsetBy(parentClientOrigin.x, parentClientOrigin.y);
    gdi::Region cr(r);
    if (c.region) cr.intersect(offsetRegion(*c.region, r.topLeft()));
    return cr;
  };
  if (clipChildren) {
    // A child shows only within its parent's client area (a window rolled up to its frame
    // may leave a bottom-aligned child above the client area, over the frame).
    const POINT clientOrigin{o.x + w.client.left, o.y + w.client.top};
    const gdi::Region clientArea(w.client.offsetBy(o.x, o.y));
    for (HWND ch : w.children) {
      const Window* c = find(ch);
      if (!c || !c->visibleStyle()) continue;
      gdi::Region shown = areaOf(*c, clientOrigin);
      shown.intersect(clientArea);
      visible.subtract(shown);
    }
  }
  const Window* cur = &w;
  while (cur->isChild()) {
    const Window* p = find(cur->parent);
    if (!p) break;
    const POINT po = windowOriginInTop(*p);
    const POINT pClient{po.x + p->client.left, po.y + p->client.top};
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND sh : p->children) {
        if (sh == cur->handle) break;  // only siblings above it
        const Window* s = find(sh);
        if (s && s->visibleStyle()) visible.subtract(areaOf(*s, pClient));
      }
    }
    visible.intersect(gdi::Region(p->client.offsetBy(po.x, po.y)));
    if (p->region) visible.intersect(offsetRegion(*p->region, po));
    cur = p;
  }
  return visible;
}

// Every window draws onto its top-level window's shared surface at an offset origin, clipped to
// its visible part. limit is in top-level coordinates. The surface is created on the first visible
// drawing.
WindowDC Desktop::makeDC(HWND hwnd, bool client, const gdi::Region* limit) {
  Window* w = find(hwnd);
  if (!w) return {};
  const HWND top = topLevelOf(hwnd);
  Window* t = find(top);
  if (!t) return {};
  if (!isWindowVisible(hwnd)) {
    // A hidden window shows nothing: its device context draws nowhere (everything it draws
    // is clipped away), and its top-level window gets no surface for it. Showing the window
    // paints it whole.
    static const auto nowhere = std::make_shared<gdi::Bitmap>();
    // The shared empty bitmap stands in when the top-level window has no surface yet. The empty
    // clip region keeps all drawing from landing anywhere.
    return WindowDC(*this, top, t->surface ? t->surface : nowhere, {0, 0}, gdi::Region());
  }
  if (!t->surface) resizeSurface(*t);
  gdi::Region visible = visibleRegionInTop(*w, client, (w->style & WS_CLIPCHILDREN) != 0);
  if (limit) visible.intersect(*limit);
  POINT origin = windowOriginInTop(*w);
  if (client) origin = {origin.x + w->client.left, origin.y + w->client.top};
  return WindowDC(*this, top, t->surface, origin, visible);
}

WindowDC Desktop::getDC(HWND hwnd) {
  requireUiThread("getDC");
  return makeDC(hwnd, true, nullptr);
}

WindowDC Desktop::getWindowDC(HWND hwnd) {
  requireUiThread("getWindowDC");
  return makeDC(hwnd, false, nullptr);
}

// The update region is taken and cleared before any drawing, so an invalidation during painting
// starts a new pending paint. Drawing is clipped to the update region. erase_ becomes true when
// the WM_ERASEBKGND handler returns 0.
void Desktop::beginPaint(HWND hwnd, PaintDC& paint) {
  Window* w = find(hwnd);
  if (!w) return;
  const gdi::Region update = w->update & gdi::Region(w->client);
  const bool erase = w->erasePending;
  w->update = gdi::Region();
  w->erasePending = false;
  if (!w->ncPaintPending) paintPending_.erase(hwnd);
  const POINT o = windowOriginInTop(*w);
  const gdi::Region limit = offsetRegion(update, o);
  paint.dc_ = makeDC(hwnd, true, &limit);
  paint.paintRect_ = update.empty() ? RECT{} : update.bounds().offsetBy(-w->client.left, -w->client.top);
  if (erase && paint.dc_) paint.erase_ = sendMessage(hwnd, WM_ERASEBKGND, toWParam(paint.dc_.hdc()), 0) == 0;
}

void Desktop::surfaceChanged(HWND top, const RECT& rect) { display_->surfaceChanged(top, rect); }

// Only top-level windows own surfaces; children and unknown handles give null.
std::shared_ptr<const gdi::Bitmap> Desktop::windowSurface(HWND hwnd) const {
  const Window* w = find(hwnd);
  if (!w || w->isChild()) return nullptr;
  return w->surface;
}

// Copies the whole window, frame included, out of its top-level window's surface. Pixels outside
// the surface keep the bitmap's initial contents.
gdi::Bitmap Desktop::captureWindow(HWND hwnd) const {
  const Window* w = find(hwnd);
  if (!w) return {};
  const Window* t = find(topLevelOf(hwnd));
  if (!t) return {};
  // Nothing has drawn on the window yet: its surface would be the blank one it starts with.
  if (!t->surface) return gdi::Bitmap(w->width(), w->height(), gdi::toPixel(0xFFFFFF));
  const POINT o = windowOriginInTop(*w);
  gdi::Bitmap out(w->width(), w->height());
  const RECT src = RECT::fromSize(o.x, o.y, w->width(), w->height()).intersection(t->surface->bounds());
  for (int y = src.top; y < src.bottom; ++y)
    std::memcpy(out.row(y - o.y) + (src.left - o.x), t->surface->row(y) + src.left,
                std::size_t(src.width()) * sizeof(gdi::Pixel));
  return out;
}

namespace {

// Each channel is rounded: over 255, under 0 and alpha 128 give (32640 + 127) / 255 = 128. The top
// byte of the result is 0.
inline gdi::Pixel blend(gdi::Pixel over, gdi::Pixel under, unsigned alpha) {
  const unsigned inv = 255 - alpha;
  auto channel = [&](int shift) {
    const unsigned a = (over >> shift) & 0xFF;
    const unsigned b = (under >> shift) & 0xFF;
    return ((a * alpha + b * inv + 127) / 255) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

}  // namespace

// The buffer is refilled with the desktop colour, then the top-level windows are drawn back to
// front, so earlier list entries cover later ones. Each window's shape is its surface bounds, cut
// by its region, moved to its screen position and clipped to the screen.
const gdi::Bitmap& Desktop::composeScreen() {
  const gdi::Size size = display_->screenSize();
  if (screen_.width() != size.cx || screen_.height() != size.cy) screen_.reset(size.cx, size.cy);
  screen_.fill(gdi::toPixel(desktopColor_));
  const gdi::Region screenArea(screen_.bounds());
  for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
    const Window* w = find(*it);
    if (!w || !w->visibleStyle() || w->showState == ShowState::Minimized || !w->surface) continue;
    const gdi::Bitmap& surface = *w->surface;
    gdi::Region shape(surface.bounds());
    if (w->region) shape.intersect(*w->region);
    shape.offset(w->rect.left, w->rect.top);
    shape.intersect(screenArea);
    const bool layered = (w->exStyle & WS_EX_LAYERED) != 0;
    const unsigned alpha = layered && (w->layeredFlags & LWA_ALPHA) ? w->alpha : 255;
    const bool keyed = layered && (w->layeredFlags & LWA_COLORKEY);
    const gdi::Pixel key = gdi::toPixel(w->colorKey);
    // A fully transparent layered window is skipped whole.
    if (alpha == 0) continue;
    for (const RECT& r : shape.rects()) {
      for (int y = r.top; y < r.bottom; ++y) {
        const gdi::Pixel* src = surface.row(y - w->rect.top) + (r.left - w->rect.left);
        gdi::Pixel* dst = screen_.row(y) + r.left;
        // Opaque, unkeyed rows are copied directly. Only the keyed or blended path masks off the
        // top byte.
        if (alpha == 255 && !keyed) {
          std::memcpy(dst, src, std::size_t(r.width()) * sizeof(gdi::Pixel));
          continue;
        }
        for (int x = 0; x < r.width(); ++x) {
          const gdi::Pixel p = src[x] & 0xFFFFFF;
          // Pixels matching the colour key leave whatever lies below untouched.
          if (keyed && p == (key & 0xFFFFFF)) continue;
          dst[x] = alpha == 255 ? p : blend(p, dst[x], alpha);
        }
      }
    }
  }
  return screen_;
}

// ---- WindowDC and PaintDC ----

WindowDC::WindowDC(Desktop& desktop, HWND top, std::shared_ptr<gdi::Bitmap> surface, gdi::Point origin,
                   const gdi::Region& visible)
    : desktop_(&desktop),
      top_(top),
      surface_(std::move(surface)),
      dc_(std::make_unique<gdi::DeviceContext>(*surface_, origin, visible)),
      touched_(visible.bounds()) {}

// Nulling other's desktop_ keeps the moved-from object from reporting a change when it is
// released.
WindowDC::WindowDC(WindowDC&& other) noexcept
    : desktop_(std::exchange(other.desktop_, nullptr)),
      top_(other.top_),
      surface_(std::move(other.surface_)),
      dc_(std::move(other.dc_)),
      touched_(other.touched_) {}

// Releases its own context first, reporting its area, before taking over other's.
WindowDC& WindowDC::operator=(WindowDC&& other) noexcept {
  if (this != &other) {
    release();
    desktop_ = std::exchange(other.desktop_, nullptr);
    top_ = other.top_;
    surface_ = std::move(other.surface_);
    dc_ = std::move(other.dc_);
    touched_ = other.touched_;
  }
  return *this;
}

WindowDC::~WindowDC() { release(); }

// Reports touched_, the bounds of the visible region rather than the pixels actually drawn, once.
// A second release finds desktop_ null and reports nothing.
void WindowDC::release() {
  if (dc_ && desktop_ && !touched_.isEmpty()) desktop_->surfaceChanged(top_, touched_);
  dc_.reset();
  surface_.reset();
  desktop_ = nullptr;
}

// Uses Desktop::current(), the same desktop the two-argument constructor would be given
// explicitly.
PaintDC::PaintDC(HWND hwnd) : PaintDC(Desktop::current(), hwnd) {}

// beginPaint fills dc_, paintRect_ and erase_. An unknown window leaves them at their defaults.
PaintDC::PaintDC(Desktop& desktop, HWND hwnd) : desktop_(desktop), hwnd_(hwnd) { desktop_.beginPaint(hwnd, *this); }

// Releasing reports the painted area to the display. The update region is already cleared by
// beginPaint.
PaintDC::~PaintDC() { dc_.release(); }

}  // namespace user
