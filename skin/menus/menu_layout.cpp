/*
 * Computes a popup menu level's geometry without any window. Row heights come from the item record
 * or fixed defaults. The window size comes from the widest text and the summed rows, and the items
 * rectangle is derived for that size. The rows shown are found from a scroll position, and the
 * window is placed on the work area. The outputs chain: the size and its scrolling flags feed
 * MenuItemsRect, LayoutMenuRows and PlaceMenuWindow, and MenuLastPageStart gives the highest
 * useful firstVisible.
 */
#include "skin/menus/menu_layout.h"

#include <algorithm>

namespace skin {

namespace {
constexpr int kUnskinnedSeparator = 4;
constexpr int kUnskinnedFrame = 2;
}  // namespace

int MenuRowHeight(const MenuLevelMetrics& m, bool separator) {
  if (m.skinned) return separator ? HeightOfRect(m.dividerRect) : HeightOfRect(m.itemSkinRect);
  // Unskinned separators are 4 pixels tall, and items are defItemHeight.
  return separator ? kUnskinnedSeparator : m.defItemHeight;
}

MenuWindowSize CalcMenuWindowSize(const MenuLevelMetrics& m, std::span<const MenuRowSpec> rows, int workAreaHeight) {
  MenuWindowSize out;
  int widest = 0;
  int sum = 0;
  for (const MenuRowSpec& row : rows) {
    widest = std::max(widest, row.textWidth);
    sum += MenuRowHeight(m, row.separator);
  }
  // Skinned, the width also gains the item image's margins outside textrect and the window
  // picture's width less the items rectangle's width.
  out.width = widest + m.glyphColumnWidth + 19;
  if (m.skinned) {
    out.width += m.textRect.left + WidthOfRect(m.itemSkinRect) - m.textRect.right + m.pictureWidth +
                 m.itemsRect.left - m.itemsRect.right;
  } else {
    out.width += 10;
  }
  const int count = int(rows.size());
  // A limit applies only when there are more rows than it allows. Every visible row is then
  // counted at item height: unskinned, 10 rows of 20 give 200 + 4 frame + 20 for the bands = 224.
  if (m.maxItemsInWindow > 0 && m.maxItemsInWindow < count) {
    const int rowHeight = m.skinned ? HeightOfRect(m.itemSkinRect) : m.defItemHeight;
    const int frame = m.skinned ? m.pictureHeight + m.itemsRect.top - m.itemsRect.bottom : 2 * kUnskinnedFrame;
    out.height = rowHeight * m.maxItemsInWindow + frame + 2 * kMenuScrollBand;
    out.scrolling = out.itemLimited = true;
  } else if (m.skinned) {
    out.height = m.pictureHeight + sum + m.itemsRect.top - m.itemsRect.bottom;
  } else {
    out.height = sum + 2 * kUnskinnedFrame;
  }
  // Clamping to the work area turns scrolling on but leaves itemLimited false, which
  // PlaceMenuWindow treats as a full-height level.
  if (out.height > workAreaHeight) {
    out.height = workAreaHeight;
    out.scrolling = true;
  }
  return out;
}

Rect MenuItemsRect(const MenuLevelMetrics& m, int width, int height) {
  if (!m.skinned) return {kUnskinnedFrame, kUnskinnedFrame, width - kUnskinnedFrame, height - kUnskinnedFrame};
  return {m.itemsRect.left, m.itemsRect.top, m.itemsRect.right + width - m.pictureWidth,
          m.itemsRect.bottom + height - m.pictureHeight};
}

MenuRowsLayout LayoutMenuRows(const Rect& items, std::span<const int> heights, int firstVisible, bool scrolling) {
  MenuRowsLayout out;
  const std::size_t count = heights.size();
  // Every row gets an entry, so indices match heights. The first row that overflows keeps its
  // computed rectangle but is not inWindow, and rows after it stay empty.
  out.rects.assign(count, Rect{});
  out.inWindow.assign(count, false);
  int y = items.top;
  int limit = items.bottom;
  if (scrolling) {
    y += kMenuScrollBand;
    limit -= kMenuScrollBand;
  }
  // A negative firstVisible starts from row 0.
  for (std::size_t i = std::size_t(std::max(0, firstVisible)); i < count; ++i) {
    out.rects[i] = Rect{items.left, y, items.right, y + heights[i]};
    if (out.rects[i].bottom > limit) break;
    out.inWindow[i] = true;
    ++out.visibleCount;
    y += heights[i];
  }
  return out;
}

int MenuLastPageStart(const Rect& items, std::span<const int> heights) {
  int y = items.bottom - kMenuScrollBand;
  int fitting = 0;
  for (auto it = heights.rbegin(); it != heights.rend(); ++it) {
    // Rows are counted from the bottom while they stay clear of the top band. With items 0..100
    // and rows 30 tall, y goes 90, 60, 30; 0 would cross the band, so 2 rows fit and 5 rows give a
    // last page starting at 3.
    if (y - *it < kMenuScrollBand) break;
    y -= *it;
    ++fitting;
  }
  return int(heights.size()) - fitting;
}

Point PlaceMenuWindow(const MenuPlacementInput& in) {
  const Rect& wa = in.workArea;
  const Rect& r = in.anchor;
  const int w = in.width;
  const int h = in.height;
  // mid splits the work area; an anchor in its upper half prefers the menu below it.
  const int mid = wa.top + (wa.bottom - wa.top) / 2;
  // A level that scrolls because it outgrew the work area starts at the work area's top.
  const bool fullHeight = in.scrolling && !in.itemLimited;
  bool overlap = false;
  int y = 0;
  if (fullHeight) {
    y = wa.top;
  } else if (in.submenu) {
    y = r.top - in.itemsTop;
    // A submenu raises its window by itemsTop, so its first row lines up with the anchor item. If
    // that runs past the bottom, an upper-half anchor pins it to the bottom edge; otherwise it
    // ends at the anchor's bottom, but not above the work area's top.
    if (y + h > wa.bottom) y = r.top < mid ? wa.bottom - h : std::max(wa.top, r.bottom - h + in.itemsTop);
  } else if (in.upward) {
    // Upward menus try above the anchor first, then below it, and otherwise overlap the anchor at
    // the bottom or the top edge.
    if (r.top - h >= wa.top) {
      y = r.top - h;
    } else if (r.top < mid) {
      if (r.bottom + h <= wa.bottom) {
        y = r.bottom;
      } else {
        y = wa.bottom - h;
        overlap = true;
      }
    } else {
      y = wa.top;
      overlap = true;
    }
  } else if (r.bottom + h <= wa.bottom) {
    // Downward menus try below the anchor first, then overlap it at the bottom edge for an
    // upper-half anchor, then go above it, and last overlap it at the top.
    y = r.bottom;
  } else if (r.top < mid) {
    y = wa.bottom - h;
    overlap = true;
  } else if (r.top - h >= wa.top) {
    y = r.top - h;
  } else {
    y = wa.top;
    overlap = true;
  }
  int x = 0;
  // A level beside its anchor goes one pixel to its right, or one pixel to its left of it when the
  // right side would pass the work area's edge.
  if (in.submenu || fullHeight || overlap) {
    x = r.right + w + 1 > wa.right ? r.left - w - 1 : r.right + 1;
  } else if (r.left + w > wa.right) {
    // Below or above the anchor, it starts at the anchor's left, moved left to end at the work
    // area's right edge, and not left of the work area's left otherwise.
    x = wa.right - w;
  } else {
    x = std::max(r.left, wa.left);
  }
  return {x, y};
}

}  // namespace skin
