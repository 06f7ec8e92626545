// Magnetic edges: a dragged skinned window snaps to the work area's edges strictly within
// MagneticSize pixels, on either side of each edge; a maximized window stays put.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/frame/frame_snapping.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

using gdi::Point;
using gdi::Rect;

// The work area leaves a 40-pixel task bar at the bottom of the 800 x 600 screen, so snapping
// to the screen's bottom instead of the work area's would show.
class FrameSnapping : public SkinFrameFixture {
 protected:
  FrameSnapping() : SkinFrameFixture({{800, 600}, {0, 0, 800, 560}}) {}

  // Drags the window by its caption so that its top-left would land at target.
  Point DragTo(Point target) {
    const Rect before = desktop_->windowRect(hwnd());
    const std::vector<Rect> captions = internals().CaptionRects();
    EXPECT_FALSE(captions.empty());
    const Point grip = screenOf({captions.front().left + 10, captions.front().top + 5});
    screen_->drag(grip, {grip.x + target.x - before.left, grip.y + target.y - before.top});
    pump();
    return desktop_->windowRect(hwnd()).topLeft();
  }
};

TEST_F(FrameSnapping, EdgesSnapStrictlyWithinMagneticSize) {
  frame_->Magnetic = true;
  frame_->MagneticSize = 5;
  ShowSkinned();
  ASSERT_EQ(desktop_->windowRect(hwnd()).size(), (gdi::Size{400, 300}));
  struct Case {
    std::string name;
    Point target;
    Point expected;
  };
  // The window is 400 x 300: its right edge is at left + 400, its bottom at top + 300.
  const std::vector<Case> cases = {
      {"left 4 inside", {4, 100}, {0, 100}},
      {"left 5 inside", {5, 100}, {5, 100}},
      {"left 4 outside", {-4, 100}, {0, 100}},
      {"left 5 outside", {-5, 100}, {-5, 100}},
      {"top 4 inside", {100, 4}, {100, 0}},
      {"top 5 inside", {100, 5}, {100, 5}},
      {"top 4 outside", {100, -4}, {100, 0}},
      {"top 5 outside", {100, -5}, {100, -5}},
      {"right 4 inside", {396, 100}, {400, 100}},
      {"right 5 inside", {395, 100}, {395, 100}},
      {"right 4 outside", {404, 100}, {400, 100}},
      {"right 5 outside", {405, 100}, {405, 100}},
      {"work-area bottom 4 inside", {100, 256}, {100, 260}},
      {"work-area bottom 5 inside", {100, 255}, {100, 255}},
      {"work-area bottom 4 outside", {100, 264}, {100, 260}},
      {"work-area bottom 5 outside", {100, 265}, {100, 265}},
      {"screen bottom is no edge", {100, 298}, {100, 298}},
      {"corner", {3, 257}, {0, 260}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->SetBounds(200, 150, 400, 300);
    settle(1000);  // the next press is no double-click
    EXPECT_EQ(DragTo(c.target), c.expected);
    EXPECT_EQ(desktop_->windowRect(hwnd()).size(), (gdi::Size{400, 300}));
  }
}

TEST_F(FrameSnapping, NotMagneticOrMaximizedMovesFreelyOrNotAtAll) {
  ShowSkinned();
  EXPECT_EQ(DragTo({3, 3}), (Point{3, 3}));

  frame_->Magnetic = true;
  user::ShowWindow(hwnd(), user::SW_MAXIMIZE);
  pump();
  const Rect maximized = desktop_->windowRect(hwnd());
  Rect proposed = maximized.offsetBy(3, 3);
  user::SendMessage(hwnd(), user::WM_MOVING, 0, user::toLParam(&proposed));
  EXPECT_EQ(proposed, maximized);
}

TEST(SnapToArea, RightAndBottomUseTheSnappedLeftAndTop) {
  const Rect area{10, 20, 810, 620};
  // 802 wide in an 800-wide area: the left edge snaps first (to 10), which puts the right edge
  // 2 pixels beyond the area's, so the right edge snaps too and wins.
  EXPECT_EQ(skin::SnapToArea(area, 5, {7, 100}, {802, 100}), (Point{8, 100}));
  EXPECT_EQ(skin::SnapToArea(area, 5, {100, 17}, {100, 602}), (Point{100, 18}));
  // A band of 0 never snaps, not even exactly on the edge.
  EXPECT_EQ(skin::SnapToArea(area, 0, {10, 20}, {100, 100}), (Point{10, 20}));
}

}  // namespace
}  // namespace frame_test
