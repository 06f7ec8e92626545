/*
 * Answers system-metric queries by platform index from a fixed table of classic 96-dots-per-inch
 * values, plus a few values worked out from shared settings: screen size, work area and
 * full-window dragging. The settings live in one function-local static record guarded by its own
 * mutex, and every accessor locks it for each single read or write. systemMetric reads the screen
 * and the work area through the public accessors, each call taking the lock on its own, and then
 * derives the screen-dependent metrics from them.
 */
#include "platform/gdi/system_metrics.h"

#include <mutex>

namespace gdi {

namespace {

// The defaults are a 1024 x 768 screen with a work area covering all of it.
struct Settings {
  std::mutex mutex;
  Size screen{1024, 768};
  Rect work{0, 0, 1024, 768};
  bool dragFull = true;
};

// Built on first call; every field is read and written only under mutex.
Settings& settings() {
  static Settings instance;
  return instance;
}

// Metrics that do not depend on the screen, classic look at 96 dots per inch.
int fixedMetric(int index) {
  // Indexes not listed here, including unknown ones, fall to 0; systemMetric answers the
  // screen-dependent indexes before it reaches this table.
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
      return 18;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 75;
    case SM_CMOUSEBUTTONS:
      return 3;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXMINSPACING:
    case SM_CXMINIMIZED:
      return 160;
    case SM_CYMINSPACING:
    case SM_CYMINIMIZED:
      return 24;
    case SM_CYSMCAPTION:
    case SM_CYSMSIZE:
      return 15;
    case SM_CXSMSIZE:
      return 12;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT:
    default:
      return 0;
  }
}

}  // namespace

Size screenSize() {
  std::lock_guard lock(settings().mutex);
  return settings().screen;
}

void setScreenSize(Size size) {
  std::lock_guard lock(settings().mutex);
  settings().screen = size;
  // Any work area set earlier is replaced, so setWorkArea has to come after setScreenSize to take
  // effect.
  settings().work = Rect{0, 0, size.cx, size.cy};
}

Rect workArea() {
  std::lock_guard lock(settings().mutex);
  return settings().work;
}

void setWorkArea(const Rect& area) {
  std::lock_guard lock(settings().mutex);
  settings().work = area;
}

bool dragFullWindows() {
  std::lock_guard lock(settings().mutex);
  return settings().dragFull;
}

void setDragFullWindows(bool on) {
  std::lock_guard lock(settings().mutex);
  settings().dragFull = on;
}

int systemMetric(int index) {
  const Size screen = screenSize();
  const Rect work = workArea();
  // A maximized window's frame lies just outside the work area on every side.
  const int frameX = fixedMetric(SM_CXFRAME);
  const int frameY = fixedMetric(SM_CYFRAME);
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
      return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return screen.cy;
    case SM_CXFULLSCREEN:
      // With the default 1024 x 768 work area, SM_CYFULLSCREEN is 768 - 19 = 749.
      return work.width();
    case SM_CYFULLSCREEN:
      return work.height() - fixedMetric(SM_CYCAPTION);
    case SM_CXMAXIMIZED:
      // Example: a 1024-wide work area and a frame of 4 give 1024 + 2 * 4 = 1032.
      return work.width() + 2 * frameX;
    case SM_CYMAXIMIZED:
      return work.height() + 2 * frameY;
    case SM_CXMAXTRACK:
      // Example: a 1024-wide screen gives 1024 + 3 * 4 = 1036.
      return screen.cx + 3 * frameX;
    case SM_CYMAXTRACK:
      return screen.cy + 3 * frameY;
    default:
      return fixedMetric(index);
  }
}

}  // namespace gdi
