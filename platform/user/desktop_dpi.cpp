// Pixel density: the desktop's DPI and each top-level window's.
#include "platform/user/desktop.h"
#include "platform/user/dpi.h"

namespace user {

int Desktop::dpi() const { return dpi_ ? *dpi_ : SnapDpi(display_->dpi()); }

int Desktop::dpiForWindow(HWND hwnd) const {
  const Window* w = find(hwnd);
  return w ? w->dpi : kDefaultDpi;
}

void Desktop::setTreeDpi(Window& w, int dpi) {
  w.dpi = dpi;
  for (HWND child : w.children) setTreeDpi(require(child), dpi);
}

void Desktop::setDpi(int dpi) {
  requireUiThread("setDpi");
  dpi_ = SnapDpi(dpi);
  for (HWND top : topLevelWindows()) setWindowDpi(top, *dpi_);
}

void Desktop::setWindowDpi(HWND top, int dpi) {
  requireUiThread("setWindowDpi");
  Window* w = find(topLevelOf(top));
  dpi = SnapDpi(dpi);
  if (!w || w->dpi == dpi) return;
  const int old = w->dpi;
  setTreeDpi(*w, dpi);
  // The suggestion keeps the window's top-left corner and scales its size.
  const RECT r = w->rect;
  RECT suggested = RECT::fromSize(r.left, r.top, RescaleLength(r.width(), old, dpi), RescaleLength(r.height(), old, dpi));
  const WPARAM both = static_cast<WPARAM>(dpi) | (static_cast<WPARAM>(dpi) << 16);
  sendMessage(w->handle, WM_DPICHANGED, both, toLParam(&suggested));
}

}  // namespace user
