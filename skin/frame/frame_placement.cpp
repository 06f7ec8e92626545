/*
 * Places windows by plain rectangle arithmetic and touches no window itself. MaximizedBounds picks
 * a target rectangle, then trims and caps it. MinimizedBarPosition walks bar-sized slots across
 * the area and asks the caller's taken callback about each one.
 */
#include "skin/frame/frame_placement.h"

#include <algorithm>

namespace skin {

gdi::Rect MaximizedBounds(const gdi::Rect& monitor, const gdi::Rect& workArea, gdi::Size screen, bool fullScreen,
                          int maxWidth, int maxHeight) {
  gdi::Rect target = fullScreen ? monitor : workArea;
  const bool wholeMonitor = workArea.width() == monitor.width() && workArea.height() == monitor.height();
  // Example: a 1920x1080 screen whose monitor and work area are both (0,0,1920,1080) gives
  // (1,1,1919,1079).
  if (wholeMonitor && monitor == gdi::Rect{0, 0, screen.cx, screen.cy}) {
    target = gdi::Rect{target.left + 1, target.top + 1, target.right - 1, target.bottom - 1};
  }
  if (maxWidth != 0) target.right = target.left + std::min(target.width(), maxWidth);
  if (maxHeight != 0) target.bottom = target.top + std::min(target.height(), maxHeight);
  return target;
}

gdi::Point MinimizedBarPosition(const gdi::Rect& area, int w, int h, const BarTaken& taken) {
  gdi::Point p{area.left, area.bottom - h};
  // With an empty callback the bottom-left corner is returned. Example: area (0,0,800,600) with a
  // 160x20 bar tries (0,580), (160,580) up to (640,580), then (0,560). If every slot up to the top
  // is taken, the result falls back to (0,580).
  while (taken && taken(p)) {
    p.x += w;
    if (p.x + w > area.right) {
      p.x = area.left;
      p.y -= h;
    }
    if (p.y < area.top) {
      p.y = area.bottom - h;
      break;
    }
  }
  return p;
}

}  // namespace skin
