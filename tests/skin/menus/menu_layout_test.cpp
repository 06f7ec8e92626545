#include "skin/menus/menu_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace skin {
namespace {

// The shipped skin's menu geometry: an 88 x 80 window picture with items in 2,2,86,78, item
// pictures 70 x 20 with their text in 22,2,66,18, separators 6 high.
MenuLevelMetrics Skinned() {
  MenuLevelMetrics m;
  m.skinned = true;
  m.pictureWidth = 88;
  m.pictureHeight = 80;
  m.itemsRect = {2, 2, 86, 78};
  m.itemSkinRect = {0, 0, 70, 20};
  m.textRect = {22, 2, 66, 18};
  m.dividerRect = {0, 40, 70, 46};
  return m;
}

MenuLevelMetrics Plain() { return MenuLevelMetrics{}; }

TEST(MenuLayout, WindowSizeFollowsTheRowsTheFrameAndTheLimits) {
  const std::vector<MenuRowSpec> three{{false, 60}, {true, 0}, {false, 100}};
  const std::vector<MenuRowSpec> five(5, MenuRowSpec{false, 40});
  struct Case {
    const char* name;
    MenuLevelMetrics metrics;
    std::vector<MenuRowSpec> rows;
    int workAreaHeight;
    MenuWindowSize expected;
  };
  MenuLevelMetrics limited = Plain();
  limited.maxItemsInWindow = 3;
  MenuLevelMetrics skinLimited = Skinned();
  skinLimited.maxItemsInWindow = 3;
  const Case cases[] = {
      // widest text + glyph column 19 + 19 + 10; rows 20 + 4 + 20 and a 2-pixel frame each side
      {"plain", Plain(), three, 700, {100 + 19 + 19 + 10, 48, false, false}},
      // + textrect.left 22 + (70 - 66) + picture width 88 + 2 - 86; height 80 + 20 + 6 + 20 + 2 - 78
      {"skinned", Skinned(), three, 700, {100 + 19 + 19 + 22 + 4 + 88 + 2 - 86, 50, false, false}},
      // three rows' height + frame + two 10-pixel marker bands
      {"plain limited", limited, five, 700, {40 + 48, 3 * 20 + 4 + 20, true, true}},
      {"skinned limited", skinLimited, five, 700, {40 + 19 + 19 + 22 + 4 + 4, 3 * 20 + 4 + 20, true, true}},
      {"limit not reached", limited, three, 700, {148, 48, false, false}},
      // taller than the work area: as tall as the work area, scrolling, not limited
      {"too tall", Plain(), std::vector<MenuRowSpec>(40, MenuRowSpec{false, 40}), 300, {88, 300, true, false}},
  };
  for (const Case& c : cases) {
    const MenuWindowSize size = CalcMenuWindowSize(c.metrics, c.rows, c.workAreaHeight);
    EXPECT_EQ(size.width, c.expected.width) << c.name;
    EXPECT_EQ(size.height, c.expected.height) << c.name;
    EXPECT_EQ(size.scrolling, c.expected.scrolling) << c.name;
    EXPECT_EQ(size.itemLimited, c.expected.itemLimited) << c.name;
  }
  EXPECT_EQ(MenuItemsRect(Skinned(), 150, 50), (Rect{2, 2, 150 - 2, 50 - 2}));
  EXPECT_EQ(MenuItemsRect(Plain(), 150, 50), (Rect{2, 2, 148, 48}));
}

TEST(MenuLayout, RowsFromTheFirstVisibleOneUntilTheItemsRectangleIsFull) {
  const std::vector<int> heights{20, 6, 20, 20, 20};
  // Not scrolling: every row, one under the other.
  MenuRowsLayout all = LayoutMenuRows({2, 2, 100, 88}, heights, 0, false);
  EXPECT_EQ(all.visibleCount, 5);
  EXPECT_EQ(all.rects[1], (Rect{2, 22, 100, 28}));
  EXPECT_EQ(all.rects[4], (Rect{2, 68, 100, 88}));
  // Scrolling: 10-pixel bands at both ends leave room for 2 rows from row 2 on.
  MenuRowsLayout page = LayoutMenuRows({2, 2, 100, 66}, heights, 2, true);
  EXPECT_EQ(page.visibleCount, 2);
  EXPECT_EQ(page.inWindow, (std::vector<bool>{false, false, true, true, false}));
  EXPECT_EQ(page.rects[2], (Rect{2, 12, 100, 32}));
  // The last page starts where the rows counted from the end stop fitting above the band.
  EXPECT_EQ(MenuLastPageStart({2, 2, 100, 66}, heights), 3);
  EXPECT_EQ(MenuLastPageStart({2, 2, 100, 200}, heights), 0);
}

TEST(MenuLayout, PlacementFlipsAtTheWorkAreaEdges) {
  const Rect wa{0, 0, 800, 560};
  constexpr int W = 100;
  constexpr int H = 120;
  auto at = [](int x, int y) { return Rect{x, y, x, y}; };
  struct Case {
    const char* name;
    Rect anchor;
    bool submenu;
    bool upward;
    Point expected;
  };
  const Case cases[] = {
      {"room below and right", at(200, 100), false, false, {200, 100}},
      {"right edge: moved left", at(750, 100), false, false, {700, 100}},
      {"left of the work area: raised", at(-20, 100), false, false, {0, 100}},
      // lower half, no room below: opens upwards with its bottom at the point
      {"bottom edge, lower half", at(200, 500), false, false, {200, 380}},
      {"bottom-right corner", at(780, 540), false, false, {700, 420}},
      // upper half, no room below (tall anchor): ends at the bottom, beside the anchor
      {"upper half, no room", Rect{200, 250, 260, 470}, false, false, {261, 440}},
      {"upper half, no room, right edge", Rect{720, 250, 760, 470}, false, false, {619, 440}},
      {"upward with room above", at(200, 300), false, true, {200, 180}},
      {"upward without room, upper half", at(200, 50), false, true, {200, 50}},
      {"upward without room either way", Rect{200, 100, 260, 500}, false, true, {261, 440}},
      // submenus: beside the parent item, the first item level with it (itemsTop 2)
      {"submenu", Rect{300, 100, 400, 120}, true, false, {401, 98}},
      {"submenu at the right edge", Rect{650, 100, 750, 120}, true, false, {549, 98}},
      {"submenu at the bottom, lower half", Rect{300, 500, 400, 520}, true, false, {401, 402}},
  };
  for (const Case& c : cases) {
    MenuPlacementInput in;
    in.anchor = c.anchor;
    in.width = W;
    in.height = H;
    in.workArea = wa;
    in.itemsTop = 2;
    in.submenu = c.submenu;
    in.upward = c.upward;
    EXPECT_EQ(PlaceMenuWindow(in), c.expected) << c.name;
  }
  // A window as tall as the work area starts at its top, beside the anchor.
  MenuPlacementInput tall;
  tall.anchor = at(300, 200);
  tall.width = W;
  tall.height = 560;
  tall.workArea = wa;
  tall.scrolling = true;
  EXPECT_EQ(PlaceMenuWindow(tall), (Point{301, 0}));
}

}  // namespace
}  // namespace skin
