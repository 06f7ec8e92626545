// Painting the list view: only the rows that meet the area being painted are drawn, so a
// page costs the same with ten rows or a hundred thousand.
#include <algorithm>

#include "platform/controls/list_view_window.h"
#include "platform/gdi/dotted_frame.h"
#include "platform/gdi/system_colors.h"

namespace controls {

using namespace user;

// The control's own background and text colours win; an unset one falls back to the system's
// window or window-text colour.
gdi::Color ListViewWindow::background() const { return bkColor_.value_or(gdi::sysColor(gdi::COLOR_WINDOW)); }
gdi::Color ListViewWindow::textColor() const { return textColor_.value_or(gdi::sysColor(gdi::COLOR_WINDOWTEXT)); }

// The focused pair and the unfocused pair fall back to different system colours, so a selection
// shown without focus (LVS_SHOWSELALWAYS) looks inactive.
gdi::Color ListViewWindow::selectionColor(bool focused) const {
  return focused ? rowColors_.selection.value_or(gdi::sysColor(gdi::COLOR_HIGHLIGHT))
                 : rowColors_.inactiveSelection.value_or(gdi::sysColor(gdi::COLOR_BTNFACE));
}

gdi::Color ListViewWindow::selectionTextColor(bool focused) const {
  return focused ? rowColors_.selectionText.value_or(gdi::sysColor(gdi::COLOR_HIGHLIGHTTEXT))
                 : rowColors_.inactiveSelectionText.value_or(gdi::sysColor(gdi::COLOR_WINDOWTEXT));
}

// An index out of range does nothing. In report view the whole client width is invalidated from x
// 0, so a full-row fill and its grid line repaint too, not only the item's bounds; the
// intersection with the client keeps rows scrolled out of view from being invalidated.
void ListViewWindow::invalidateItem(int i) {
  if (!validItem(i)) return;
  gdi::Rect r = itemRect(i, LVIR_BOUNDS);
  if (view() == LVS_REPORT) r = {0, r.top, client().right, r.bottom};
  const gdi::Rect visible = r.intersection(client());
  if (!visible.isEmpty()) desktop().invalidateRect(hwnd_, &visible, true);
}

// Empty text or an empty rectangle draws nothing. Only the justify bits of the column format are
// compared, so a left-aligned column adds no flag.
void ListViewWindow::drawCellText(gdi::DeviceContext& dc, const std::string& text, gdi::Rect r, int fmt) {
  if (text.empty() || r.isEmpty()) return;
  unsigned format = gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX | gdi::DT_END_ELLIPSIS;
  if ((fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) format |= gdi::DT_RIGHT;
  else if ((fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) format |= gdi::DT_CENTER;
  dc.drawText(text, r, format);
}

void ListViewWindow::paintReport(gdi::DeviceContext& dc, const gdi::Rect& area) {
  const int rh = rowHeight();
  const int top = headerHeight();
  const gdi::Rect c = client();
  const gdi::Rect rowsArea{0, top, c.right, c.bottom};
  // Clipped to the rows' area, so a row partly under the header cannot paint over it.
  dc.intersectClipRect(rowsArea);
  const bool focused = desktop().focus() == hwnd_;
  const bool showSelection = focused || (style() & LVS_SHOWSELALWAYS);
  const gdi::Color highlight = selectionColor(focused);
  const gdi::Color highlightText = selectionTextColor(focused);
  const bool fullRow = (exStyle_ & LVS_EX_FULLROWSELECT) != 0;

  // Rows meeting the painted area, no others.
  const int firstSlot = std::max(0, (std::max(area.top, top) - top) / rh);
  // Slots round outward, and lastSlot bounds the rows exclusively. With rh 20, header 24 and area
  // 0..100: firstSlot 0, lastSlot (100-24+19)/20 = 4, so slots 0 to 3 are drawn, the last covering
  // y 84 to 104; with topIndex_ 10 these are rows 10 to 13.
  const int lastSlot = std::max(firstSlot, (area.bottom - top + rh - 1) / rh);
  const int first = topIndex_ + firstSlot;
  const int last = std::min(count(), topIndex_ + lastSlot);
  // validItem is checked on each pass, so a row count shrunk by the parent during cellText ends
  // the loop.
  for (int i = first; i < last && validItem(i); ++i) {
    // Copies: asking the parent for a cell's text may change the rows.
    const int image = rows_[std::size_t(i)].image;
    const gdi::Rect bounds = itemRect(i, LVIR_BOUNDS);
    const bool selected = showSelection && (rows_[std::size_t(i)].state & LVIS_SELECTED);
    // The fill is drawn before any text of the row, so the text lies on it.
    if (selected) dc.fillRect(itemRect(i, LVIR_SELECTBOUNDS), highlight);
    // order_ gives columns in display order, so dragged columns paint where they are shown.
    for (int c2 : order_) {
      const Column& col = columns_[std::size_t(c2)];
      const int left = columnLeft(c2) - scrollX_;
      // A column wholly left or right of the painted area is skipped without asking for its text.
      if (left >= area.right || left + col.width <= area.left) continue;
      gdi::Rect cell{left, bounds.top, left + col.width, bounds.bottom};
      // Text takes the highlight colour only where the fill is: every column with full-row select,
      // otherwise column 0 alone.
      const bool highlighted = selected && (fullRow || c2 == 0);
      dc.setTextColor(highlighted ? highlightText : textColor());
      // Column 0 carries the small icon, centred vertically (row 20, image 16: 2 pixels down), and
      // its text starts at the label's left edge so it clears the icon.
      if (c2 == 0) {
        if (smallImages_ && smallImages_->has(image))
          smallImages_->draw(dc, image, cell.left + 1, cell.top + (rh - smallImages_->height) / 2);
        cell.left = itemRect(i, LVIR_LABEL).left;
      }
      // Four pixels of padding on each side of the cell.
      drawCellText(dc, cellText(i, col.subItem), cell.inflatedBy(-4, 0), col.fmt);
    }
    // The focus frame is drawn only while the window itself has focus.
    if (focused && i == focusItem_) gdi::drawDottedFrame(dc, itemRect(i, LVIR_SELECTBOUNDS), textColor());
  }

  if (exStyle_ & LVS_EX_GRIDLINES) {
    // Lines under every row slot down to the bottom, and at every column's right edge.
    const gdi::Color grid = rowColors_.grid.value_or(gdi::sysColor(gdi::COLOR_BTNFACE));
    // Row lines stop at the last column's right edge, or at the client's edge if that comes first.
    const int right = std::min(c.right, totalWidth() - scrollX_);
    // Every slot up to lastSlot gets its line, even below the last row; y is the slot's bottom
    // pixel, e.g. slot 0 with header 24 and rh 20 gives y 43.
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
      const int y = top + (slot + 1) * rh - 1;
      if (y >= top && y < c.bottom) dc.fillRect({0, y, right, y + 1}, grid);
    }
    // x runs across the columns' right edges in display order; each line is the column's last
    // pixel, drawn only where it falls inside the painted area.
    int x = -scrollX_;
    for (int c2 : order_) {
      x += columns_[std::size_t(c2)].width;
      if (x - 1 >= area.left && x - 1 < area.right) dc.fillRect({x - 1, top, x, c.bottom}, grid);
    }
  }
}

// Icon view draws normal images with centred text; small icon and list views draw small images
// with left-aligned text. An unfocused selection gets the inactive fill but keeps the ordinary
// text colour.
void ListViewWindow::paintIconItem(gdi::DeviceContext& dc, int i) {
  const int image = rows_[std::size_t(i)].image;
  const std::string caption = cellText(i, 0);
  if (!validItem(i)) return;
  const bool focused = desktop().focus() == hwnd_;
  const bool selected = (rows_[std::size_t(i)].state & LVIS_SELECTED) && (focused || (style() & LVS_SHOWSELALWAYS));
  const gdi::Rect icon = itemRect(i, LVIR_ICON);
  const gdi::Rect label = itemRect(i, LVIR_LABEL);
  const HIMAGELIST images = view() == LVS_ICON ? normalImages_ : smallImages_;
  if (images && images->has(image)) images->draw(dc, image, icon.left, icon.top);
  if (selected) dc.fillRect(label, selectionColor(focused));
  dc.setTextColor(selected && focused ? selectionTextColor(true) : textColor());
  drawCellText(dc, caption, label.inflatedBy(-2, 0), view() == LVS_ICON ? LVCFMT_CENTER : LVCFMT_LEFT);
  if (focused && i == focusItem_) gdi::drawDottedFrame(dc, label, textColor());
}

// Text is drawn transparently, so it never paints its own background over a selection fill or over
// the background laid down here first.
void ListViewWindow::paint(gdi::DeviceContext& dc, const gdi::Rect& area) {
  dc.fillRect(area, background());
  dc.setFont(font_);
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  if (view() == LVS_REPORT) {
    paintReport(dc, area);
    return;
  }
  // Icon views and the list: the items whose cells can meet the area.
  int first = 0, last = count();
  // The list fills columns top to bottom. With 10 rows per column, width 100, firstColumn_ 2 and
  // area x 150..320: first (2+1)*10 = 30, last (2+4)*10 = 60, so items 30 to 59.
  if (view() == LVS_LIST) {
    const int perColumn = rowsPerColumn();
    const int w = labelColumnWidth();
    first = (firstColumn_ + std::max(0, area.left) / w) * perColumn;
    last = (firstColumn_ + (area.right + w - 1) / w) * perColumn;
  } else {
    const int perRow = itemsPerRow();
    const int cellHeight = view() == LVS_ICON ? iconCell().cy : rowHeight();
    // scrollY_ turns window y into content y before dividing into rows of perRow items.
    first = ((std::max(0, area.top) + scrollY_) / cellHeight) * perRow;
    last = ((area.bottom + scrollY_ + cellHeight - 1) / cellHeight) * perRow;
  }
  // The range is clamped to the items that exist.
  for (int i = std::max(0, first); i < std::min(count(), last); ++i) paintIconItem(dc, i);
}

}  // namespace controls
