// The geometry of one skinned menu level as pure functions: row heights, the window's size,
// the rows' rectangles for a scroll position, the first row of the last page, and where the
// window goes on the work area (flipping at its edges). No window, no drawing.
#pragma once

#include <span>
#include <vector>

#include "skin/data/raster_geometry.h"

namespace skin {

// What sizes a level: the frame ([POPUPWINDOW]) and item (first menu item object) records
// when skinned, the menu engine's default row height otherwise.
struct MenuLevelMetrics {
  bool skinned = false;
  int pictureWidth = 0;   // the window picture's size (skinned)
  int pictureHeight = 0;
  Rect itemsRect;         // [POPUPWINDOW] "itemsrect"
  Rect itemSkinRect;      // the item record's "skinrect"
  Rect textRect;          // the item record's "textrect"
  Rect dividerRect;       // the item record's "dividerrect"
  int defItemHeight = 20;
  int glyphColumnWidth = 19;
  int maxItemsInWindow = 0;  // 0: no limit
};

// One row as the layout sees it: a separator, or an item whose text (caption, and short-cut
// after two blanks) measures textWidth pixels.
struct MenuRowSpec {
  bool separator = false;
  int textWidth = 0;
};

int MenuRowHeight(const MenuLevelMetrics& m, bool separator);

struct MenuWindowSize {
  int width = 0;
  int height = 0;
  bool scrolling = false;    // the rows do not all fit
  bool itemLimited = false;  // the height was limited by maxItemsInWindow
};
// The window's size for these rows on a work area workAreaHeight tall.
MenuWindowSize CalcMenuWindowSize(const MenuLevelMetrics& m, std::span<const MenuRowSpec> rows, int workAreaHeight);

// The rectangle the rows go in, for a window of width x height.
Rect MenuItemsRect(const MenuLevelMetrics& m, int width, int height);

// The band the scroll markers take at each end of the items rectangle.
inline constexpr int kMenuScrollBand = 10;

struct MenuRowsLayout {
  std::vector<Rect> rects;      // per row; rows before firstVisible keep an empty rectangle
  std::vector<bool> inWindow;   // per row: shown now
  int visibleCount = 0;
};
// Lays the rows out from firstVisible on, inside items (less the marker bands when scrolling).
MenuRowsLayout LayoutMenuRows(const Rect& items, std::span<const int> heights, int firstVisible, bool scrolling);

// The first row of the last page: the rows that fit above the bottom band, counted backwards.
int MenuLastPageStart(const Rect& items, std::span<const int> heights);

struct MenuPlacementInput {
  Rect anchor;       // screen rectangle the level hangs from (a point for a popup menu)
  int width = 0;
  int height = 0;
  Rect workArea;
  int itemsTop = 0;  // the items rectangle's top in the window
  bool submenu = false;
  bool upward = false;
  bool scrolling = false;
  bool itemLimited = false;
};
// The window's top-left corner on the screen.
Point PlaceMenuWindow(const MenuPlacementInput& in);

}  // namespace skin
