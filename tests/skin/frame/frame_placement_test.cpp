// Where the frame puts a maximized window and a minimized window's caption bar.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "skin/frame/frame_placement.h"

namespace frame_test {
namespace {

using gdi::Point;
using gdi::Rect;

TEST(MaximizedBounds, WorkAreaWholeMonitorShrinkRuleAndCaps) {
  const gdi::Size screen{1600, 1000};
  const Rect monitor{0, 0, 1600, 1000};
  const Rect taskbarBelow{0, 0, 1600, 960};
  struct Case {
    const char* name;
    Rect monitor, workArea;
    bool fullScreen;
    int maxWidth, maxHeight;
    Rect expected;
  } cases[] = {
      {"work area above a task bar", monitor, taskbarBelow, false, 0, 0, taskbarBelow},
      {"whole monitor on request", monitor, taskbarBelow, true, 0, 0, monitor},
      {"work area is the whole screen: 1 pixel inside", monitor, monitor, false, 0, 0, {1, 1, 1599, 999}},
      {"whole monitor that is the whole screen: 1 pixel inside", monitor, monitor, true, 0, 0, {1, 1, 1599, 999}},
      {"a second monitor is never shrunk", {1600, 0, 3200, 1000}, {1600, 0, 3200, 1000}, false, 0, 0,
       {1600, 0, 3200, 1000}},
      {"MaxWidth and MaxHeight cap the size", monitor, taskbarBelow, false, 700, 500, {0, 0, 700, 500}},
      {"caps above the area change nothing", monitor, taskbarBelow, false, 5000, 5000, taskbarBelow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skin::MaximizedBounds(c.monitor, c.workArea, screen, c.fullScreen, c.maxWidth, c.maxHeight), c.expected)
        << c.name;
  }
}

TEST(MinimizedBarPosition, FillsRowsFromTheBottomLeftThenSharesTheCorner) {
  // Bars 162 x 29 in an area 700 wide and 100 high: four bars a row (the fifth would pass
  // the right edge), three rows (a fourth would start above the top).
  const Rect area{0, 0, 700, 100};
  const std::vector<Point> order{{0, 71},  {162, 71}, {324, 71}, {486, 71}, {0, 42},  {162, 42},
                                 {324, 42}, {486, 42}, {0, 13},  {162, 13}, {324, 13}, {486, 13}};
  std::set<std::pair<int, int>> taken;
  const skin::BarTaken isTaken = [&](Point p) { return taken.count({p.x, p.y}) != 0; };
  for (const Point& expected : order) {
    const Point p = skin::MinimizedBarPosition(area, 162, 29, isTaken);
    EXPECT_EQ(p, expected) << taken.size() << " bars before";
    taken.insert({p.x, p.y});
  }
  // Every place taken: the bottom-left corner is shared.
  EXPECT_EQ(skin::MinimizedBarPosition(area, 162, 29, isTaken), (Point{0, 71}));
  // A gap is filled first.
  taken.erase({324, 71});
  EXPECT_EQ(skin::MinimizedBarPosition(area, 162, 29, isTaken), (Point{324, 71}));
  // An area that does not start at the origin.
  EXPECT_EQ(skin::MinimizedBarPosition({100, 50, 800, 400}, 162, 29, {}), (Point{100, 371}));
}

}  // namespace
}  // namespace frame_test
