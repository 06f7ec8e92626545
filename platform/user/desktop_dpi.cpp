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
  for (HWND top : topLevelWindows()) {
    Window* w = find(top);
    if (!w || w->dpi == *dpi_) continue;
    const int old = w->dpi;
    setTreeDpi(*w, *dpi_);
    // The suggestion keeps the window's top-left corner and scales its size.
    const RECT r = w->rect;
    RECT suggested = RECT::fromSize(r.left, r.top, RescaleLength(r.width(), old, *dpi_),
                                    RescaleLength(r.height(), old, *dpi_));
    const WPARAM both = static_cast<WPARAM>(*dpi_) | (static_cast<WPARAM>(*dpi_) << 16);
    sendMessage(top, WM_DPICHANGED, both, toLParam(&suggested));
  }
}

}  // namespace user
