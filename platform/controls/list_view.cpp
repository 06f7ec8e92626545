// The list view's rows and columns, the header it keeps in step and the notifications it
// sends, and the class registration with the C++ face. Its window procedure is in
// list_view_messages.cpp.
#include "platform/controls/list_view.h"

#include <algorithm>
#include <memory>

#include "platform/controls/header_control.h"
#include "platform/controls/list_view_window.h"
#include "platform/controls/state_table.h"

namespace controls {

using namespace user;

// ---- notifications ----

LRESULT ListViewWindow::notifyParent(NMHDR& hdr) const {
  // With no parent nothing is sent, hdr stays unfilled and the answer is 0.
  const HWND parent = desktop().parent(hwnd_);
  if (!parent) return 0;
  hdr.hwndFrom = hwnd_;
  hdr.idFrom = std::uintptr_t(desktop().windowLong(hwnd_, GWL_ID));
  // The control id goes both in the header and as wParam; the parent's return value becomes the
  // answer callers test, such as a veto.
  return desktop().sendMessage(parent, WM_NOTIFY, WPARAM(hdr.idFrom), toLParam(&hdr));
}

// For notifications that carry nothing but their code.
LRESULT ListViewWindow::notifyParent(UINT code) const {
  NMHDR hdr;
  hdr.code = code;
  return notifyParent(hdr);
}

// A cache of -1 means the label width is measured again; the scroll is clamped because fewer rows
// or narrower columns can leave it past the end.
void ListViewWindow::contentChanged() {
  labelWidthCache_ = -1;
  clampScroll();
  desktop().invalidateRect(hwnd_, nullptr, true);
}

// ---- rows ----

int ListViewWindow::insertItem(const LVITEM& item) {
  // Out-of-range positions are clamped: -5 goes to 0, and 10 in a list of 3 rows appends at 3.
  const int index = std::clamp(item.iItem, 0, count());
  Row row;
  if (item.mask & LVIF_TEXT) {
    // A callback row keeps no texts of its own; an empty caption stores no RowTexts either, and
    // cellText then gives "" for every cell.
    if (item.textCallback) {
      row.textCallback = true;
    } else if (!item.text.empty()) {
      row.texts = std::make_unique<RowTexts>();
      row.texts->text = item.text;
    }
  }
  if (item.mask & LVIF_IMAGE) row.image = item.iImage;
  if (item.mask & LVIF_PARAM) row.lParam = item.lParam;
  rows_.insert(rows_.begin() + index, std::move(row));
  // Tracked indexes at or after the new row move down so they stay with their rows: focus on 2 and
  // an insert at 2 leaves focus on 3.
  auto shift = [index](int& i) {
    if (i >= index) ++i;
  };
  shift(focusItem_);
  shift(selectionMark_);
  shift(editItem_);
  shift(lastSelected_);
  // Only the selected and focused bits of the state are taken. This runs after the shift so
  // setItemState sees the final index, and its LVN_ITEMCHANGING/CHANGED reach the parent before
  // LVN_INSERTITEM.
  if (item.mask & LVIF_STATE) setItemState(index, item.state, item.stateMask & (LVIS_SELECTED | LVIS_FOCUSED));
  NMLISTVIEW nm;
  nm.hdr.code = LVN_INSERTITEM;
  nm.iItem = index;
  notifyParent(nm.hdr);
  labelWidthCache_ = -1;
  // Only rows that show, or push shown rows down, need a repaint.
  if (view() != LVS_REPORT || index < topIndex_ + countPerPage() + 1) desktop().invalidateRect(hwnd_, nullptr, true);
  return index;
}

bool ListViewWindow::deleteItem(int i) {
  if (!validItem(i)) return false;
  // An open edit of this row ends without committing.
  if (editItem_ == i) endEdit(false);
  NMLISTVIEW nm;
  nm.hdr.code = LVN_DELETEITEM;
  nm.iItem = i;
  // The parent hears of the deletion while the row and its lParam still exist.
  nm.lParam = rows_[std::size_t(i)].lParam;
  notifyParent(nm.hdr);
  // The parent's handler can itself change the rows, so the index is checked again.
  if (!validItem(i)) return false;
  if (rows_[std::size_t(i)].state & LVIS_SELECTED) --selectedCount_;
  rows_.erase(rows_.begin() + i);
  // A tracked index on the deleted row becomes -1; later ones move up by one.
  auto shift = [i](int& k) {
    if (k == i) k = -1;
    else if (k > i) --k;
  };
  shift(focusItem_);
  shift(selectionMark_);
  shift(editItem_);
  shift(lastSelected_);
  contentChanged();
  return true;
}

bool ListViewWindow::deleteAllItems() {
  if (editor_) endEdit(false);
  NMLISTVIEW nm;
  nm.hdr.code = LVN_DELETEALLITEMS;
  nm.iItem = -1;
  // Answering TRUE spares the parent one LVN_DELETEITEM per row.
  if (!notifyParent(nm.hdr)) {
    // Each row's LVN_DELETEITEM goes out before any row is removed, so indexes and lParams still
    // match.
    for (int i = 0; i < count(); ++i) {
      NMLISTVIEW one;
      one.hdr.code = LVN_DELETEITEM;
      one.iItem = i;
      one.lParam = rows_[std::size_t(i)].lParam;
      notifyParent(one.hdr);
    }
  }
  rows_.clear();
  focusItem_ = selectionMark_ = lastSelected_ = -1;
  selectedCount_ = 0;
  // An empty list starts at the top-left again.
  topIndex_ = firstColumn_ = scrollY_ = 0;
  contentChanged();
  return true;
}

std::string ListViewWindow::cellText(int item, int subItem) const {
  if (!validItem(item) || subItem < 0) return {};
  const Row& row = rows_[std::size_t(item)];
  // Callback rows ask the parent with LVN_GETDISPINFO on every call; the answer is whatever the
  // parent put in info.item.text.
  if (row.textCallback) {
    NMLVDISPINFO info;
    info.hdr.code = LVN_GETDISPINFO;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = item;
    info.item.iSubItem = subItem;
    info.item.lParam = row.lParam;
    notifyParent(info.hdr);
    return std::move(info.item.text);
  }
  if (!row.texts) return {};
  if (subItem == 0) return row.texts->text;
  // Sub-item n is stored at subItems[n - 1]; a cell never set gives "".
  const std::size_t k = std::size_t(subItem - 1);
  return k < row.texts->subItems.size() ? row.texts->subItems[k] : std::string();
}

bool ListViewWindow::setCellText(int item, int subItem, std::string_view text) {
  if (!validItem(item) || subItem < 0) return false;
  if (rows_[std::size_t(item)].textCallback) {
    // The row keeps every cell's text from now on, as the parent has it now.
    auto own = std::make_unique<RowTexts>();
    // Every column's text is fetched from the parent with LVN_GETDISPINFO before the row takes
    // ownership.
    own->text = cellText(item, 0);
    for (int k = 1; k < int(columns_.size()); ++k) own->subItems.push_back(cellText(item, k));
    // Those notifications can change the rows, so the index is checked before the texts are
    // stored.
    if (!validItem(item)) return false;
    rows_[std::size_t(item)].texts = std::move(own);
    rows_[std::size_t(item)].textCallback = false;
  }
  Row& row = rows_[std::size_t(item)];
  if (!row.texts) row.texts = std::make_unique<RowTexts>();
  if (subItem == 0) {
    row.texts->text = std::string(text);
    // Only the caption feeds the label width cache.
    labelWidthCache_ = -1;
  } else {
    std::vector<std::string>& subItems = row.texts->subItems;
    const std::size_t k = std::size_t(subItem - 1);
    if (subItems.size() <= k) {
      // Room for every column at once: a row filled column by column grows only once.
      subItems.reserve(std::max(k + 1, columns_.size() > 1 ? columns_.size() - 1 : 0));
      subItems.resize(k + 1);
    }
    subItems[k] = std::string(text);
  }
  invalidateItem(item);
  return true;
}

bool ListViewWindow::setTextCallback(int item) {
  if (!validItem(item)) return false;
  Row& row = rows_[std::size_t(item)];
  // The stored texts are dropped; from now on cellText asks the parent.
  row.texts.reset();
  row.textCallback = true;
  labelWidthCache_ = -1;
  invalidateItem(item);
  return true;
}

bool ListViewWindow::setItem(const LVITEM& item) {
  if (!validItem(item.iItem)) return false;
  if (item.mask & LVIF_TEXT) {
    if (item.textCallback) {
      setTextCallback(item.iItem);
    } else {
      setCellText(item.iItem, item.iSubItem, item.text);
    }
  }
  // Image, lParam and state belong to the row, so they are applied only when sub-item 0 is
  // addressed; the text step may have notified the parent, hence the new check.
  if (item.iSubItem != 0 || !validItem(item.iItem)) return true;
  Row& row = rows_[std::size_t(item.iItem)];
  if (item.mask & LVIF_IMAGE) row.image = item.iImage;
  if (item.mask & LVIF_PARAM) row.lParam = item.lParam;
  // Unlike insertItem, every bit in stateMask is applied here.
  if (item.mask & LVIF_STATE) setItemState(item.iItem, item.state, item.stateMask);
  invalidateItem(item.iItem);
  return true;
}

bool ListViewWindow::getItem(LVITEM& item) const {
  if (!validItem(item.iItem)) return false;
  const Row& row = rows_[std::size_t(item.iItem)];
  if (item.mask & LVIF_TEXT) item.text = cellText(item.iItem, item.iSubItem);
  if (item.mask & LVIF_IMAGE) item.iImage = row.image;
  if (item.mask & LVIF_PARAM) item.lParam = row.lParam;
  // Only the bits the caller asked for in stateMask are returned.
  if (item.mask & LVIF_STATE) item.state = row.state & item.stateMask;
  return true;
}

int ListViewWindow::nextItem(int start, UINT flags) const {
  if (flags & LVNI_FOCUSED) {
    // A start of -1 accepts any focus row; otherwise the focus row must lie after start, and with
    // LVNI_SELECTED it must also be selected.
    const bool after = start < 0 ? focusItem_ >= 0 : focusItem_ > start;
    const bool match = after && (!(flags & LVNI_SELECTED) || (rows_[std::size_t(focusItem_)].state & LVIS_SELECTED));
    return match ? focusItem_ : -1;
  }
  // Above and below step one index, whatever the view, and ignore the other flags.
  if (flags & LVNI_ABOVE) return start > 0 ? start - 1 : -1;
  if (flags & LVNI_BELOW) return start + 1 < count() ? start + 1 : -1;
  if ((flags & LVNI_SELECTED) && selectedCount_ == 0) return -1;
  // With one selected row known, no scan is needed: start -1 and lastSelected_ 4 give 4, start 4
  // gives -1.
  if ((flags & LVNI_SELECTED) && selectedCount_ == 1 && validItem(lastSelected_) &&
      (rows_[std::size_t(lastSelected_)].state & LVIS_SELECTED))
    return lastSelected_ > start ? lastSelected_ : -1;
  // The scan begins just after start (row 0 for -1) and does not wrap.
  for (int i = std::max(0, start + 1); i < count(); ++i)
    if (!(flags & LVNI_SELECTED) || (rows_[std::size_t(i)].state & LVIS_SELECTED)) return i;
  return -1;
}

int ListViewWindow::findItem(int start, const LVFINDINFO& find) const {
  // Case is folded for ASCII letters only.
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
  };
  const std::string wanted = lower(find.text);
  for (int i = std::max(0, start + 1); i < count(); ++i) {
    const Row& row = rows_[std::size_t(i)];
    // Conditions combine: with LVFI_PARAM the lParam must match too, and with neither string flag
    // every row passing the lParam test matches.
    if ((find.flags & LVFI_PARAM) && row.lParam != find.lParam) continue;
    if (find.flags & (LVFI_STRING | LVFI_PARTIAL)) {
      const std::string caption = lower(cellText(i, 0));
      // Partial means a prefix: "ab" finds "abc", but "bc" does not.
      const bool match = (find.flags & LVFI_PARTIAL) ? caption.rfind(wanted, 0) == 0 : caption == wanted;
      if (!match) continue;
    }
    return i;
  }
  return -1;
}

bool ListViewWindow::sortItems(PFNLVCOMPARE compare, LPARAM sortParam) {
  if (!compare) return false;
  if (editor_) endEdit(false);
  // Rows compare by lParam only; the stable sort keeps equal rows in their old order.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&](const Row& a, const Row& b) { return compare(a.lParam, b.lParam, sortParam) < 0; });
  // Focus and selection stay with their rows; the selection mark goes.
  focusItem_ = lastSelected_ = -1;
  // Focus and last-selected are found again from the rows' state bits at their new positions.
  for (int i = 0; i < count(); ++i) {
    if (rows_[std::size_t(i)].state & LVIS_FOCUSED) focusItem_ = i;
    if (rows_[std::size_t(i)].state & LVIS_SELECTED) lastSelected_ = i;
  }
  selectionMark_ = -1;
  desktop().invalidateRect(hwnd_, nullptr, true);
  return true;
}

// ---- columns and the header ----

void ListViewWindow::ensureHeader() {
  // A header that was destroyed is created again on the next call.
  if (header_ && desktop().isWindow(header_)) return;
  Desktop& d = desktop();
  if (!d.isClassRegistered(kHeaderClass)) registerHeaderClass(d);
  header_ = {};
  DWORD headerStyle = WS_CHILD | HDS_HORZ | HDS_BUTTONS | HDS_FULLDRAG;
  if (exStyle_ & LVS_EX_HEADERDRAGDROP) headerStyle |= HDS_DRAGDROP;
  const gdi::Rect c = client();
  // The parent hears of the header through WM_PARENTNOTIFY while it is created.
  header_ = d.createWindow(0, kHeaderClass, "", headerStyle, 0, 0, c.width(), headerHeightFor(font_), hwnd_, 0);
  if (!header_) return;
  d.sendMessage(header_, WM_SETFONT, toWParam(&font_), 0);
  positionHeader();
}

void ListViewWindow::updateHeaderStyle() {
  if (!header_) return;
  const DWORD old = desktop().style(header_);
  // Only HDS_DRAGDROP follows the extended style; the header's other style bits are kept, and the
  // style is written only when it changes.
  const DWORD wanted = (exStyle_ & LVS_EX_HEADERDRAGDROP) ? (old | HDS_DRAGDROP) : (old & ~HDS_DRAGDROP);
  if (wanted != old) desktop().setStyle(header_, wanted);
}

// Column widths and display order are copied from the header, which holds them while the user
// drags.
void ListViewWindow::syncFromHeader() {
  if (!header_) return;
  Desktop& d = desktop();
  const int n = int(d.sendMessage(header_, HDM_GETITEMCOUNT));
  // While the counts disagree nothing is copied.
  if (n != int(columns_.size())) return;
  for (int i = 0; i < n; ++i) {
    HDITEM item;
    item.mask = HDI_WIDTH;
    d.sendMessage(header_, HDM_GETITEM, WPARAM(i), toLParam(&item));
    columns_[std::size_t(i)].width = item.cxy;
  }
  order_.assign(std::size_t(n), 0);
  if (n > 0) d.sendMessage(header_, HDM_GETORDERARRAY, WPARAM(n), toLParam(order_.data()));
  // Changed widths can leave the horizontal scroll past its end.
  clampScroll();
  positionHeader();
  d.invalidateRect(hwnd_, nullptr, true);
}

int ListViewWindow::insertColumn(int index, const LVCOLUMN& column) {
  // index is clamped to 0 through the column count, so a large value appends.
  index = std::clamp(index, 0, int(columns_.size()));
  Column c;
  if (column.mask & LVCF_TEXT) c.text = column.text;
  // Negative widths become 0.
  if (column.mask & LVCF_WIDTH) c.width = std::max(0, column.cx);
  if (column.mask & LVCF_FMT) c.fmt = column.fmt;
  if (column.mask & LVCF_IMAGE) c.image = column.iImage;
  // Without LVCF_SUBITEM a column shows the sub-item of its insertion index.
  c.subItem = (column.mask & LVCF_SUBITEM) ? column.iSubItem : index;
  // The first column's caption is the row caption, so it stands on the left.
  if (index == 0) c.fmt = (c.fmt & ~LVCFMT_JUSTIFYMASK) | LVCFMT_LEFT;
  columns_.insert(columns_.begin() + index, c);
  // order_ lists column indexes in display order. Indexes at or after the new one move up and the
  // new index goes at display position index: {1,0} with an insert at 1 becomes {2,0}, then
  // {2,1,0}.
  for (int& o : order_)
    if (o >= index) ++o;
  order_.insert(order_.begin() + std::min(index, int(order_.size())), index);
  // An open edit is committed before the layout changes.
  if (editor_) endEdit(true);
  ensureHeader();
  if (header_) {
    HDITEM h;
    h.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    h.text = c.text;
    h.cxy = c.width;
    h.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
    if (c.image >= 0) {
      h.mask |= HDI_IMAGE;
      h.fmt |= HDF_IMAGE;
      h.iImage = c.image;
    }
    // A requested display position goes to the header; syncFromHeader then takes the header's
    // order, so order_ ends up matching the header.
    if (column.mask & LVCF_ORDER) {
      h.mask |= HDI_ORDER;
      h.iOrder = column.iOrder;
    }
    desktop().sendMessage(header_, HDM_INSERTITEM, WPARAM(index), toLParam(&h));
    syncFromHeader();
  }
  desktop().invalidateRect(hwnd_, nullptr, true);
  return index;
}

bool ListViewWindow::deleteColumn(int index) {
  if (index < 0 || index >= int(columns_.size())) return false;
  columns_.erase(columns_.begin() + index);
  // The column leaves the display order and higher indexes close the gap: {2,1,0} without column 1
  // becomes {2,0}, then {1,0}.
  order_.erase(std::find(order_.begin(), order_.end(), index));
  for (int& o : order_)
    if (o > index) --o;
  if (header_) {
    desktop().sendMessage(header_, HDM_DELETEITEM, WPARAM(index));
    syncFromHeader();
  }
  contentChanged();
  return true;
}

bool ListViewWindow::setColumn(int index, const LVCOLUMN& column) {
  if (index < 0 || index >= int(columns_.size())) return false;
  Column& c = columns_[std::size_t(index)];
  HDITEM h;
  if (column.mask & LVCF_TEXT) {
    c.text = column.text;
    h.mask |= HDI_TEXT;
    h.text = c.text;
  }
  if (column.mask & LVCF_WIDTH) {
    c.width = std::max(0, column.cx);
    h.mask |= HDI_WIDTH;
    h.cxy = c.width;
  }
  if (column.mask & LVCF_FMT) {
    // The first column takes no justification bits from fmt, so its caption stays where
    // insertColumn put it.
    c.fmt = index == 0 ? (column.fmt & ~LVCFMT_JUSTIFYMASK) : column.fmt;
    h.mask |= HDI_FORMAT;
    // HDF_IMAGE follows whether the column has an image, whichever of format or image is set.
    h.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING | (c.image >= 0 ? HDF_IMAGE : 0);
  }
  if (column.mask & LVCF_IMAGE) {
    c.image = column.iImage;
    h.mask |= HDI_IMAGE | HDI_FORMAT;
    h.iImage = c.image;
    h.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING | (c.image >= 0 ? HDF_IMAGE : 0);
  }
  // The sub-item is not part of the header's data.
  if (column.mask & LVCF_SUBITEM) c.subItem = column.iSubItem;
  // The header is told only when a field it shows was set.
  if (header_ && h.mask) {
    desktop().sendMessage(header_, HDM_SETITEM, WPARAM(index), toLParam(&h));
    syncFromHeader();
  }
  contentChanged();
  return true;
}

bool ListViewWindow::getColumn(int index, LVCOLUMN& column) const {
  if (index < 0 || index >= int(columns_.size())) return false;
  const Column& c = columns_[std::size_t(index)];
  if (column.mask & LVCF_TEXT) column.text = c.text;
  if (column.mask & LVCF_WIDTH) column.cx = c.width;
  if (column.mask & LVCF_FMT) column.fmt = c.fmt;
  if (column.mask & LVCF_IMAGE) column.iImage = c.image;
  if (column.mask & LVCF_SUBITEM) column.iSubItem = c.subItem;
  // The display position is the column's place in order_.
  if (column.mask & LVCF_ORDER)
    column.iOrder = int(std::find(order_.begin(), order_.end(), index) - order_.begin());
  return true;
}

LRESULT ListViewWindow::onNotify(NMHDR* hdr, LPARAM lParam) {
  // Only notifications from this list view's own header are handled; the rest answer 0.
  if (!hdr || !header_ || hdr->hwndFrom != header_) return 0;
  const HWND parent = desktop().parent(hwnd_);
  // Header notifications reach the list view's parent unchanged, with the header's own id and the
  // parent's answer.
  auto forward = [&] { return parent ? desktop().sendMessage(parent, WM_NOTIFY, hdr->idFrom, lParam) : 0; };
  const UINT code = hdr->code;
  if (code == HDN_ITEMCHANGED) {
    // A changed width or order is taken from the header before the parent hears of it; the
    // parent's answer is ignored.
    syncFromHeader();
    forward();
    return 0;
  }
  if (code == HDN_BEGINTRACK || code == HDN_BEGINDRAG) {
    // A divider or section drag commits an open edit first.
    if (editor_) endEdit(true);
    // Answering 1 refuses the drag when LVS_EX_HEADERDRAGDROP is off.
    if (code == HDN_BEGINDRAG && !(exStyle_ & LVS_EX_HEADERDRAGDROP)) return 1;
    return forward();
  }
  if (code == HDN_ENDDRAG) {
    if (!(exStyle_ & LVS_EX_HEADERDRAGDROP)) return 1;
    return forward();
  }
  if (code == HDN_ITEMCLICK) {
    forward();
    // After the raw header click the parent also gets LVN_COLUMNCLICK, whose iSubItem is the
    // clicked section's index.
    const auto* nm = fromLParam<const NMHEADER>(lParam);
    NMLISTVIEW click;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = nm->iItem;
    notifyParent(click.hdr);
    return 0;
  }
  return forward();
}

// ---- registration ----

void registerListViewClass(Desktop& desktop) {
  // The header class is registered first because list views create headers as children.
  if (!desktop.isClassRegistered(kHeaderClass)) registerHeaderClass(desktop);
  WindowClass cls;
  cls.name = kListViewClass;
  // CS_DBLCLKS makes the double-click messages that the mouse handling checks reach the window.
  cls.style = CS_DBLCLKS;
  cls.proc = stateWindowProc<ListViewWindow>();
  desktop.registerClass(std::move(cls));
}

// ---- ListView ----

ListView ListView::create(HWND parent, const gdi::Rect& bounds, DWORD style, DWORD exStyle, std::intptr_t id) {
  Desktop& d = Desktop::current();
  if (!d.isClassRegistered(kListViewClass)) registerListViewClass(d);
  // WS_CHILD, WS_VISIBLE and WS_TABSTOP are always added to the given style.
  ListView view(d.createWindow(0, kListViewClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, bounds.left,
                               bounds.top, bounds.width(), bounds.height(), parent, id));
  // The mask equals the style, so only the given bits are turned on.
  if (exStyle) view.setExtendedStyle(exStyle, exStyle);
  return view;
}

LRESULT ListView::send(UINT msg, WPARAM w, LPARAM l) const { return Desktop::current().sendMessage(hwnd_, msg, w, l); }

HWND ListView::header() const { return hwndFromLParam(send(LVM_GETHEADER)); }

int ListView::insertColumn(int index, std::string_view caption, int width, int fmt) const {
  LVCOLUMN c;
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  c.text = std::string(caption);
  c.cx = width;
  c.fmt = fmt;
  return int(send(LVM_INSERTCOLUMN, WPARAM(index), toLParam(&c)));
}

int ListView::columnWidth(int column) const { return int(send(LVM_GETCOLUMNWIDTH, WPARAM(column))); }
void ListView::setColumnWidth(int column, int width) const {
  // The width travels in the low word of lParam.
  send(LVM_SETCOLUMNWIDTH, WPARAM(column), MAKELPARAM(width, 0));
}

std::vector<int> ListView::columnOrder() const {
  LVCOLUMN probe;
  int n = 0;
  while (send(LVM_GETCOLUMN, WPARAM(n), toLParam(&probe))) ++n;
  std::vector<int> order(std::size_t(n), 0);
  if (n) send(LVM_GETCOLUMNORDERARRAY, WPARAM(n), toLParam(order.data()));
  return order;
}

void ListView::setColumnOrder(const std::vector<int>& order) const {
  send(LVM_SETCOLUMNORDERARRAY, WPARAM(order.size()), toLParam(order.data()));
}

int ListView::insertItem(int index, std::string_view caption) const {
  LVITEM item;
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.text = std::string(caption);
  return int(send(LVM_INSERTITEM, 0, toLParam(&item)));
}

void ListView::setItemText(int item, int subItem, std::string_view text) const {
  LVITEM i;
  i.iSubItem = subItem;
  i.text = std::string(text);
  send(LVM_SETITEMTEXT, WPARAM(item), toLParam(&i));
}

std::string ListView::itemText(int item, int subItem) const {
  LVITEM i;
  i.iSubItem = subItem;
  send(LVM_GETITEMTEXT, WPARAM(item), toLParam(&i));
  return i.text;
}

bool ListView::deleteItem(int item) const { return send(LVM_DELETEITEM, WPARAM(item)) != 0; }
void ListView::deleteAllItems() const { send(LVM_DELETEALLITEMS); }
int ListView::count() const { return int(send(LVM_GETITEMCOUNT)); }

bool ListView::isSelected(int item) const { return send(LVM_GETITEMSTATE, WPARAM(item), LVIS_SELECTED) != 0; }
void ListView::setSelected(int item, bool on) const {
  LVITEM i;
  i.state = on ? LVIS_SELECTED : 0;
  i.stateMask = LVIS_SELECTED;
  // The cast keeps -1, meaning every row, intact in WPARAM.
  send(LVM_SETITEMSTATE, WPARAM(std::intptr_t(item)), toLParam(&i));
}
int ListView::selectedCount() const { return int(send(LVM_GETSELECTEDCOUNT)); }
// A start of -1 searches from the first row.
int ListView::selectedIndex() const { return int(send(LVM_GETNEXTITEM, WPARAM(std::intptr_t(-1)), LVNI_SELECTED)); }
int ListView::focusedIndex() const { return int(send(LVM_GETNEXTITEM, WPARAM(std::intptr_t(-1)), LVNI_FOCUSED)); }
void ListView::setFocused(int item) const {
  LVITEM i;
  // This sets the focus bit and never clears it.
  i.state = LVIS_FOCUSED;
  i.stateMask = LVIS_FOCUSED;
  send(LVM_SETITEMSTATE, WPARAM(item), toLParam(&i));
}

int ListView::topIndex() const { return int(send(LVM_GETTOPINDEX)); }
int ListView::countPerPage() const { return int(send(LVM_GETCOUNTPERPAGE)); }
bool ListView::ensureVisible(int item, bool partialOk) const {
  return send(LVM_ENSUREVISIBLE, WPARAM(item), partialOk ? 1 : 0) != 0;
}
void ListView::scroll(int dx, int dy) const { send(LVM_SCROLL, WPARAM(std::intptr_t(dx)), LPARAM(dy)); }

gdi::Rect ListView::itemRect(int item, int part) const {
  // The requested part travels in the rect's left field; a failed query gives an empty rect.
  gdi::Rect r{part, 0, 0, 0};
  return send(LVM_GETITEMRECT, WPARAM(item), toLParam(&r)) ? r : gdi::Rect{};
}

gdi::Rect ListView::subItemRect(int item, int subItem, int part) const {
  // Part and sub-item travel in the rect's left and top fields.
  gdi::Rect r{part, subItem, 0, 0};
  return send(LVM_GETSUBITEMRECT, WPARAM(item), toLParam(&r)) ? r : gdi::Rect{};
}

LVHITTESTINFO ListView::hitTest(gdi::Point client) const {
  LVHITTESTINFO info;
  info.pt = client;
  // pt is in client coordinates; the list view fills in row, sub-item and flags.
  send(LVM_SUBITEMHITTEST, 0, toLParam(&info));
  return info;
}

SCROLLINFO ListView::scrollInfo(int bar) const {
  SCROLLINFO si;
  // The answer comes from the list view's own scroll state.
  send(SBM_GETSCROLLINFO, WPARAM(bar), toLParam(&si));
  return si;
}

void ListView::setExtendedStyle(DWORD mask, DWORD style) const { send(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, LPARAM(style)); }
DWORD ListView::extendedStyle() const { return DWORD(send(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
void ListView::setView(DWORD view) const { send(LVM_SETVIEW, view); }
void ListView::setFont(const gdi::Font& font) const { send(WM_SETFONT, toWParam(&font), 1); }
void ListView::setBackgroundColor(gdi::Color color) const { send(LVM_SETBKCOLOR, 0, LPARAM(color)); }
void ListView::setTextColor(gdi::Color color) const { send(LVM_SETTEXTCOLOR, 0, LPARAM(color)); }
void ListView::setImageList(WPARAM which, HIMAGELIST images) const {
  // The list is passed by address, so the caller keeps it alive while the list view uses it.
  send(LVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(images));
}
HWND ListView::editLabel(int item) const { return hwndFromLParam(send(LVM_EDITLABEL, WPARAM(item))); }

}  // namespace controls
