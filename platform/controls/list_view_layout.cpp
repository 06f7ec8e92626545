// Geometry of the list view: row heights, cells, item rectangles in every view, hit
// testing, the hidden scroll state and scrolling. Every look-up is by row index, so finding a
// row's place takes the same time however many rows there are.
#include <algorithm>

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_window.h"

namespace controls {

using namespace user;

namespace {
// Side in pixels of a large icon when no normal image list is set; it serves as both width and
// height in iconCell and itemRect.
constexpr int kIconSize = 32;
// Smallest width of an icon-view cell. iconCell widens the cell to the image width plus 20 when
// that is larger.
constexpr int kIconCellWidth = 76;
// Rounds the quotient up, and gives 0 when b is not positive instead of dividing by zero. Example:
// 10 items at 4 per column gives (10 + 3) / 4 = 3 columns.
int divideCeil(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

// Takes the taller of the font's line height and the small image height, then adds 4 pixels.
// Example: a 16-pixel font with 20-pixel images gives 24.
int ListViewWindow::rowHeight() const {
  const int text = font_.metrics().height;
  const int image = smallImages_ ? smallImages_->height : 0;
  return std::max(text, image) + 4;
}

int ListViewWindow::headerHeight() const {
  // Only report view with a header window and without LVS_NOCOLUMNHEADER reserves header space.
  // Every report-view row offset and hit test starts below this height.
  if (view() != LVS_REPORT || !header_ || (style() & LVS_NOCOLUMNHEADER)) return 0;
  return headerHeightFor(font_);
}

// Sums every column's width whatever the display order; this is the report view's content width
// and horizontal scroll range.
int ListViewWindow::totalWidth() const {
  int w = 0;
  for (const Column& c : columns_) w += c.width;
  return w;
}

// Walks the display order, adding the widths of the columns shown before the requested one.
// Example: widths 50, 60, 70 for columns 0, 1, 2 and order {2, 0, 1} give columnLeft(0) = 70 and
// columnLeft(1) = 120. A column missing from order_ gets the sum of all ordered widths.
int ListViewWindow::columnLeft(int column) const {
  int x = 0;
  for (int c : order_) {
    if (c == column) return x;
    x += columns_[std::size_t(c)].width;
  }
  return x;
}

int ListViewWindow::labelColumnWidth() {
  // A negative cache means stale; onSetFont and a style change reset it to -1. The result is at
  // least 1, so the list and small-icon layouts can always divide by it, even with no rows.
  if (labelWidthCache_ < 0) {
    // The widest caption decides; measured once per change of the rows, not per paint.
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, font_.measure(cellText(i, 0)).cx);
    const int image = smallImages_ ? smallImages_->width + 2 : 0;
    labelWidthCache_ = std::max(1, widest + image + 12);
  }
  return labelWidthCache_;
}

gdi::Size ListViewWindow::iconCell() const {
  // Example: with no normal images and a 16-pixel font, the cell is {76, 32 + 10 + 16 + 4} = {76,
  // 62}.
  const int icon = normalImages_ ? normalImages_->height : kIconSize;
  const int width = std::max(kIconCellWidth, (normalImages_ ? normalImages_->width : kIconSize) + 20);
  return {width, icon + 10 + font_.metrics().height + 4};
}

// At least 1, so list-view column arithmetic stays defined when the client is shorter than one
// row.
int ListViewWindow::rowsPerColumn() const { return std::max(1, client().height() / rowHeight()); }

int ListViewWindow::itemsPerRow() {
  // Icon view packs icon cells; small-icon view packs cells as wide as the list view's label
  // column. There is always at least one item per row.
  const int cell = view() == LVS_ICON ? iconCell().cx : labelColumnWidth();
  return std::max(1, client().width() / cell);
}

int ListViewWindow::countPerPage() {
  switch (view()) {
    // Report view counts only whole rows below the header, so this can be 0 for a very short
    // window. The other views count whole cells and never return less than their per-row or
    // per-column count.
    case LVS_REPORT: return std::max(0, (client().height() - headerHeight()) / rowHeight());
    case LVS_LIST: return rowsPerColumn() * std::max(1, client().width() / labelColumnWidth());
    default: {
      const int cellHeight = view() == LVS_ICON ? iconCell().cy : rowHeight();
      return itemsPerRow() * std::max(1, client().height() / cellHeight);
    }
  }
}

gdi::Rect ListViewWindow::itemRect(int i, int part) {
  // Rectangles are in client coordinates with the scroll state already applied, so rows scrolled
  // out of view get negative or past-the-end positions. Any part code other than icon, label or
  // select bounds gives the whole bounds.
  const int rh = rowHeight();
  switch (view()) {
    case LVS_REPORT: {
      // Example: header 20, row height 24, topIndex_ 5 and i = 7 give top = 20 + 2 * 24 = 68.
      const int top = headerHeight() + (i - topIndex_) * rh;
      const gdi::Rect row{-scrollX_, top, totalWidth() - scrollX_, top + rh};
      // Column 0's left comes from the display order, so the icon and label follow column 0
      // wherever it has been dragged.
      const int left0 = columnLeft(0) - scrollX_;
      const int width0 = columns_.empty() ? 0 : columns_[0].width;
      const int image = smallImages_ ? smallImages_->width + 2 : 0;
      // The icon is clipped to column 0's width, and the label takes the rest of that column
      // without ever getting a negative width.
      const gdi::Rect icon{left0, top, left0 + std::min(image, width0), top + rh};
      const gdi::Rect label{icon.right, top, std::max(icon.right, left0 + width0), top + rh};
      switch (part) {
        case LVIR_ICON: return icon;
        case LVIR_LABEL: return label;
        // Without full-row select, the selection covers only the icon and label inside column 0.
        case LVIR_SELECTBOUNDS: return (exStyle_ & LVS_EX_FULLROWSELECT) ? row : gdi::Rect{icon.left, top, label.right, top + rh};
        default: return row;
      }
    }
    case LVS_LIST:
    case LVS_SMALLICON: {
      const int w = labelColumnWidth();
      int x = 0, y = 0;
      if (view() == LVS_LIST) {
        // List view fills each column top to bottom, and firstColumn_ scrolls by whole columns.
        // Example: 10 rows per column, width 100, firstColumn_ 1 and i = 23 give x = (2 - 1) * 100
        // = 100 and y = 3 rows.
        const int perColumn = rowsPerColumn();
        x = (i / perColumn - firstColumn_) * w;
        y = (i % perColumn) * rh;
      } else {
        // Small-icon view fills rows left to right and scrolls by pixels in both directions.
        const int perRow = itemsPerRow();
        x = (i % perRow) * w - scrollX_;
        y = (i / perRow) * rh - scrollY_;
      }
      const int image = smallImages_ ? smallImages_->width + 2 : 0;
      // The label is as wide as its text plus 6, cut off at the cell's right edge, so the bounds
      // end where the caption ends rather than at the cell edge.
      const int text = font_.measure(cellText(i, 0)).cx + 6;
      const gdi::Rect icon{x, y, x + image, y + rh};
      const gdi::Rect label{icon.right, y, std::min(x + w, icon.right + text), y + rh};
      if (part == LVIR_ICON) return icon;
      if (part == LVIR_LABEL) return label;
      return {x, y, label.right, y + rh};
    }
    default: {
      const gdi::Size cell = iconCell();
      const int perRow = itemsPerRow();
      const int x = (i % perRow) * cell.cx - scrollX_;
      const int y = (i / perRow) * cell.cy - scrollY_;
      const int iconW = normalImages_ ? normalImages_->width : kIconSize;
      const int iconH = normalImages_ ? normalImages_->height : kIconSize;
      // The icon is centred in the cell 2 pixels below its top. The label spans the cell less 2
      // pixels on each side.
      const gdi::Rect icon{x + (cell.cx - iconW) / 2, y + 2, x + (cell.cx + iconW) / 2, y + 2 + iconH};
      const gdi::Rect label{x + 2, icon.bottom + 4, x + cell.cx - 2, icon.bottom + 4 + font_.metrics().height + 2};
      if (part == LVIR_ICON) return icon;
      if (part == LVIR_LABEL) return label;
      // The bounds stop at the label's bottom, which is 6 pixels above the cell's height from
      // iconCell.
      return {x, y, x + cell.cx, label.bottom};
    }
  }
}

gdi::Rect ListViewWindow::subItemRect(int i, int subItem, int part) {
  // The row itself stands for sub-item 0 (LVIR_BOUNDS: the whole row), as in other views.
  if (view() != LVS_REPORT || subItem == 0) return itemRect(i, part);
  const gdi::Rect row = itemRect(i, LVIR_BOUNDS);
  // The first column showing the sub-item decides. A sub-item that no column shows yields an empty
  // rect, which onGetSubItemRect reports as failure.
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].subItem != subItem) continue;
    const int left = columnLeft(int(c)) - scrollX_;
    return {left, row.top, left + columns_[c].width, row.bottom};
  }
  return {};
}

gdi::Rect ListViewWindow::contentSize() {
  // Full scrollable extent in pixels, from origin 0,0. Example in icon view: 10 items, 4 per row,
  // cell 76x62 give 4 * 76 = 304 by 3 * 62 = 186.
  switch (view()) {
    case LVS_REPORT: return {0, 0, totalWidth(), count() * rowHeight()};
    case LVS_LIST: return {0, 0, divideCeil(count(), rowsPerColumn()) * labelColumnWidth(), rowsPerColumn() * rowHeight()};
    default: {
      const int perRow = itemsPerRow();
      const gdi::Size cell = view() == LVS_ICON ? iconCell() : gdi::Size{labelColumnWidth(), rowHeight()};
      const int rows = divideCeil(count(), perRow);
      return {0, 0, std::min(count(), perRow) * cell.cx, rows * cell.cy};
    }
  }
}

LVHITTESTINFO ListViewWindow::hitTest(gdi::Point pt) {
  LVHITTESTINFO info;
  info.pt = pt;
  const gdi::Rect c = client();
  // A point outside the client area is answered with direction flags only and no item.
  if (pt.y < 0) info.flags |= LVHT_ABOVE;
  if (pt.y >= c.bottom) info.flags |= LVHT_BELOW;
  if (pt.x < 0) info.flags |= LVHT_TOLEFT;
  if (pt.x >= c.right) info.flags |= LVHT_TORIGHT;
  if (info.flags) return info;
  int candidate = -1;
  switch (view()) {
    case LVS_REPORT: {
      const int top = headerHeight();
      // Points over the header produce no candidate.
      if (pt.y >= top) candidate = topIndex_ + (pt.y - top) / rowHeight();
      break;
    }
    case LVS_LIST: {
      // Columns count from firstColumn_; a point below the last whole row matches no item.
      const int column = pt.x / labelColumnWidth() + firstColumn_;
      const int row = pt.y / rowHeight();
      if (row < rowsPerColumn()) candidate = column * rowsPerColumn() + row;
      break;
    }
    default: {
      const gdi::Size cell = view() == LVS_ICON ? iconCell() : gdi::Size{labelColumnWidth(), rowHeight()};
      // Scroll offsets are added back to reach content coordinates, and a point right of the last
      // full cell matches nothing.
      const int column = (pt.x + scrollX_) / cell.cx;
      if (column < itemsPerRow()) candidate = ((pt.y + scrollY_) / cell.cy) * itemsPerRow() + column;
      break;
    }
  }
  info.flags = LVHT_NOWHERE;
  // A computed index past the last row, such as empty space after the final item, leaves
  // LVHT_NOWHERE.
  if (!validItem(candidate)) return info;
  const gdi::Rect icon = itemRect(candidate, LVIR_ICON);
  const gdi::Rect label = itemRect(candidate, LVIR_LABEL);
  const bool fullRow = view() == LVS_REPORT && (exStyle_ & LVS_EX_FULLROWSELECT);
  if (icon.contains(pt)) info.flags = LVHT_ONITEMICON;
  else if (label.contains(pt) || (fullRow && itemRect(candidate, LVIR_BOUNDS).contains(pt))) info.flags = LVHT_ONITEMLABEL;
  if (info.flags != LVHT_NOWHERE) info.iItem = candidate;
  // The sub-item is found from whichever column's span contains x, even when the point missed the
  // icon and the label.
  if (view() == LVS_REPORT && validItem(candidate)) {
    for (std::size_t col = 0; col < columns_.size(); ++col) {
      const int left = columnLeft(int(col)) - scrollX_;
      if (pt.x >= left && pt.x < left + columns_[col].width) info.iSubItem = columns_[col].subItem;
    }
  }
  return info;
}

SCROLLINFO ListViewWindow::scrollInfo(int bar) {
  // Units differ by view: report scrolls vertically by rows and horizontally by pixels, list
  // scrolls by columns, and the icon views scroll by pixels both ways. In list view the vertical
  // bar gets the structure unchanged.
  SCROLLINFO si;
  const gdi::Rect c = client();
  switch (view()) {
    case LVS_REPORT:
      if (bar == SB_VERT) {
        // Example: 100 rows, 20 per page and topIndex_ 30 give nMax 99, nPage 20, nPos 30.
        si.nMax = std::max(0, count() - 1);
        si.nPage = UINT(countPerPage());
        si.nPos = topIndex_;
      } else {
        si.nMax = std::max(0, totalWidth() - 1);
        si.nPage = UINT(std::max(0, c.width()));
        si.nPos = scrollX_;
      }
      return si;
    case LVS_LIST:
      if (bar == SB_HORZ) {
        si.nMax = std::max(0, divideCeil(count(), rowsPerColumn()) - 1);
        si.nPage = UINT(std::max(1, c.width() / labelColumnWidth()));
        si.nPos = firstColumn_;
      }
      return si;
    default: {
      const gdi::Rect content = contentSize();
      if (bar == SB_VERT) {
        si.nMax = std::max(0, content.height() - 1);
        si.nPage = UINT(std::max(0, c.height()));
        si.nPos = scrollY_;
      } else {
        si.nMax = std::max(0, content.width() - 1);
        si.nPage = UINT(std::max(0, c.width()));
        si.nPos = scrollX_;
      }
      return si;
    }
  }
}

void ListViewWindow::clampScroll() {
  const gdi::Rect c = client();
  switch (view()) {
    case LVS_REPORT:
      // Example: 100 rows at 20 per page limit topIndex_ to 80. max(1, …) keeps the last row
      // reachable when no whole row fits.
      topIndex_ = std::clamp(topIndex_, 0, std::max(0, count() - std::max(1, countPerPage())));
      scrollX_ = std::clamp(scrollX_, 0, std::max(0, totalWidth() - c.width()));
      break;
    case LVS_LIST: {
      const int columns = divideCeil(count(), rowsPerColumn());
      firstColumn_ = std::clamp(firstColumn_, 0, std::max(0, columns - std::max(1, c.width() / labelColumnWidth())));
      break;
    }
    default: {
      const gdi::Rect content = contentSize();
      scrollX_ = std::clamp(scrollX_, 0, std::max(0, content.width() - c.width()));
      scrollY_ = std::clamp(scrollY_, 0, std::max(0, content.height() - c.height()));
      break;
    }
  }
}

void ListViewWindow::scrollTo(int x, int y) {
  // x and y mean different things per view: report takes pixels and a row index, list takes a
  // column and ignores y, the icon views take pixels. The old values let an unchanged,
  // already-clamped position do nothing.
  const int oldTop = topIndex_, oldColumn = firstColumn_, oldX = scrollX_, oldY = scrollY_;
  switch (view()) {
    case LVS_REPORT:
      topIndex_ = y;
      scrollX_ = x;
      break;
    case LVS_LIST: firstColumn_ = x; break;
    default:
      scrollX_ = x;
      scrollY_ = y;
      break;
  }
  clampScroll();
  if (oldTop == topIndex_ && oldColumn == firstColumn_ && oldX == scrollX_ && oldY == scrollY_) return;
  // Any open label editor is ended before the rows move.
  if (editor_) endEdit(true);
  // The header is moved so it follows the horizontal scroll.
  positionHeader();
  desktop().invalidateRect(hwnd_, nullptr, true);
  notifyParent(LVN_ENDSCROLL);
}

void ListViewWindow::scrollBy(int dx, int dy) {
  auto lines = [](int pixels, int unit) {
    if (unit <= 0 || pixels == 0) return 0;
    const int whole = pixels / unit;
    // Example with row height 24: dy 50 gives 2, dy 10 gives 1 and dy -5 gives -1.
    return whole != 0 ? whole : (pixels > 0 ? 1 : -1);  // part of a row still moves by one
  };
  switch (view()) {
    case LVS_REPORT: scrollTo(scrollX_ + dx, topIndex_ + lines(dy, rowHeight())); break;
    case LVS_LIST: scrollTo(firstColumn_ + lines(dx, labelColumnWidth()), 0); break;
    default: scrollTo(scrollX_ + dx, scrollY_ + dy); break;
  }
}

bool ListViewWindow::ensureVisible(int i, bool partialOk) {
  // Fails only for an invalid index; otherwise it scrolls the least distance that brings the item
  // into view.
  if (!validItem(i)) return false;
  const gdi::Rect c = client();
  switch (view()) {
    case LVS_REPORT: {
      const int page = std::max(1, countPerPage());
      int top = topIndex_;
      if (i < top) top = i;
      else if (i >= top + page) {
        // A row just past the last whole row is partly shown when height is left over; with
        // partialOk it may stay there.
        const bool partlyShown = i == top + page && headerHeight() + page * rowHeight() < c.height();
        // Example: page 20, top 0 and i = 25 give top 6, making row 25 the last whole row.
        if (!(partialOk && partlyShown)) top = i - page + 1;
      }
      scrollTo(scrollX_, top);
      return true;
    }
    case LVS_LIST: {
      const int column = i / rowsPerColumn();
      const int visible = std::max(1, c.width() / labelColumnWidth());
      int first = firstColumn_;
      if (column < first) first = column;
      else if (column >= first + visible) first = column - visible + 1;
      scrollTo(first, 0);
      return true;
    }
    default: {
      // The icon views shift by however far the bounds stick out. An edge above or left of the
      // client area takes precedence over one below or right.
      const gdi::Rect r = itemRect(i, LVIR_BOUNDS);
      int x = scrollX_, y = scrollY_;
      if (r.top < 0) y += r.top;
      else if (r.bottom > c.bottom) y += r.bottom - c.bottom;
      if (r.left < 0) x += r.left;
      else if (r.right > c.right) x += r.right - c.right;
      scrollTo(x, y);
      return true;
    }
  }
}

void ListViewWindow::positionHeader() {
  if (!header_) return;
  const gdi::Rect c = client();
  if (view() == LVS_REPORT && !(style() & LVS_NOCOLUMNHEADER)) {
    // The header starts at -scrollX_ and is widened by scrollX_, so its columns slide with the
    // rows while its right edge stays at the client's right.
    desktop().setWindowPos(header_, HWND_TOP, -scrollX_, 0, c.width() + scrollX_, headerHeightFor(font_),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    desktop().showWindow(header_, SW_HIDE);
  }
}

}  // namespace controls
