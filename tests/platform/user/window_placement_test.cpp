// Where a top-level window opens: moved into the work area by as little as it takes, its
// top-left corner inside where it is larger than the work area.
#include "platform/user/window_placement.h"

#include <gtest/gtest.h>

namespace {

using user::RECT;

TEST(WindowPlacement, AWindowIsMovedIntoTheWorkArea) {
  const RECT work{0, 0, 1024, 560};
  const struct {
    RECT window;
    RECT placed;
  } cases[] = {
      {RECT::fromSize(100, 50, 400, 300), RECT::fromSize(100, 50, 400, 300)},   // inside: stays
      {RECT::fromSize(-12, 40, 400, 300), RECT::fromSize(0, 40, 400, 300)},     // off the left edge
      {RECT::fromSize(806, 370, 635, 520), RECT::fromSize(389, 40, 635, 520)},  // off the right and bottom
      {RECT::fromSize(300, -50, 400, 300), RECT::fromSize(300, 0, 400, 300)},   // caption above the top
      {RECT::fromSize(806, 370, 1270, 1040), RECT::fromSize(0, 0, 1270, 1040)},  // larger: top-left inside
      {RECT::fromSize(-40, 100, 1100, 300), RECT::fromSize(0, 100, 1100, 300)},  // wider only
      {RECT::fromSize(-40, 100, 1024, 560), RECT::fromSize(0, 0, 1024, 560)},    // exactly the work area
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.left) + "," + std::to_string(c.window.top));
    EXPECT_EQ(user::keepInWorkArea(c.window, work), c.placed);
  }
  // A work area that does not start at the origin (a panel on the left or top).
  EXPECT_EQ(user::keepInWorkArea(RECT::fromSize(0, 0, 200, 100), {48, 30, 800, 600}), RECT::fromSize(48, 30, 200, 100));
}

}  // namespace
