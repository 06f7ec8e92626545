#include "platform/user/window_placement.h"

#include <algorithm>

namespace user {

namespace {

// The new start of a span of the given length on an axis from low to high.
int placedStart(int start, int length, int low, int high) {
  if (length >= high - low) return low;
  return std::clamp(start, low, high - length);
}

}  // namespace

RECT keepInWorkArea(const RECT& window, const RECT& work) {
  if (work.isEmpty()) return window;
  const int left = placedStart(window.left, window.width(), work.left, work.right);
  const int top = placedStart(window.top, window.height(), work.top, work.bottom);
  return window.offsetBy(left - window.left, top - window.top);
}

}  // namespace user
