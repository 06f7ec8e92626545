#include "platform/controls/brushes.h"

#include <array>
#include <mutex>

#include "platform/gdi/system_colors.h"

namespace controls {

HBRUSH sysColorBrush(int colorIndex) {
  // One brush per index; refreshed from the colour table each time it is handed out.
  static std::array<gdi::Brush, 32> brushes;
  static std::mutex mutex;
  if (colorIndex < 0 || colorIndex >= int(brushes.size())) colorIndex = gdi::COLOR_WINDOW;
  std::lock_guard lock(mutex);
  gdi::Brush& b = brushes[std::size_t(colorIndex)];
  b = gdi::Brush{gdi::sysColor(colorIndex), gdi::BrushStyle::Solid};
  return &b;
}

HBRUSH nullBrush() {
  static const gdi::Brush brush{0, gdi::BrushStyle::Clear};
  return &brush;
}

}  // namespace controls
