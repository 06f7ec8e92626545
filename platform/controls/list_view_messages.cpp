// The list view's window procedure: every message goes to one handler, so both switches read
// as a table of messages. The handlers only unpack a message's parameters and answer it; the
// work is done by the rows and columns (list_view.cpp), the layout (list_view_layout.cpp),
// painting (list_view_paint.cpp) and input (list_view_input.cpp).
#include <algorithm>
#include <utility>

#include "platform/controls/list_view_window.h"
#include "platform/user/window_dc.h"

namespace controls {

using namespace user;

namespace {
// Returned for WM_GETDLGCODE so that a dialog passes arrow keys and characters to the list instead
// of using them for navigation.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
}  // namespace

// ---- window messages ----

LRESULT ListViewWindow::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages not listed here go to handleListMessage, which hands any it does not know to
  // defWindowProc.
  switch (msg) {
    case WM_CREATE: return 0;
    case WM_DESTROY: return onDestroy();
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT: return onSetFont(wParam, lParam);
    // The answer is the address of the window's own font member.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(&font_);
    case WM_SIZE: return onResize(false);
    // A style change also resets the label-width cache in onResize, since it can switch the view.
    case WM_STYLECHANGED: return onResize(true);
    case WM_SETFOCUS: return onFocusChanged(NM_SETFOCUS);
    case WM_KILLFOCUS: return onFocusChanged(NM_KILLFOCUS);
    case WM_ERASEBKGND: return 1;  // painted with the rows
    case WM_PAINT: return onPaint(wParam);
    // Prints the whole client area into the device context passed in wParam.
    case WM_PRINTCLIENT: paint(*fromWParam<gdi::DeviceContext>(wParam), client()); return 0;
    case WM_NOTIFY: return onNotify(fromLParam<NMHDR>(lParam), lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: onButtonDown(msg, wParam, pointFromLParam(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return onButtonUpMessage(msg, wParam, lParam);
    case WM_CAPTURECHANGED: return onCaptureChanged(lParam);
    case WM_TIMER: return onTimer(wParam, lParam);
    case WM_KEYDOWN: onKeyDown(UINT(wParam)); return 0;
    // The raw wheel delta goes to onWheel.
    case WM_MOUSEWHEEL: onWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_VSCROLL: return onScrollBar(SB_VERT, wParam);
    case WM_HSCROLL: return onScrollBar(SB_HORZ, wParam);
    // Reports the scroll state kept in the window, with wParam naming the bar.
    case SBM_GETSCROLLINFO: return onGetScrollInfo(wParam, lParam);
    default: return handleListMessage(msg, wParam, lParam);
  }
}

LRESULT ListViewWindow::onDestroy() {
  // Clearing both handles makes later checks such as the one in positionHeader see no header or
  // editor.
  editor_ = {};
  header_ = {};
  return 0;
}

LRESULT ListViewWindow::onSetFont(WPARAM wParam, LPARAM lParam) {
  // A null wParam restores the default font; otherwise the font is copied in.
  font_ = wParam ? *fromWParam<const gdi::Font>(wParam) : gdi::Font();
  // The header gets the same message, so its own font follows the list's.
  if (header_) desktop().sendMessage(header_, WM_SETFONT, wParam, lParam);
  // Label widths and row height depend on the font, so the cache is dropped before the header is
  // placed and the scroll is clamped. The view is redrawn only when lParam asks for it.
  labelWidthCache_ = -1;
  positionHeader();
  clampScroll();
  if (lParam) desktop().invalidateRect(hwnd_, nullptr, true);
  return 0;
}

LRESULT ListViewWindow::onResize(bool styleChanged) {
  if (styleChanged) labelWidthCache_ = -1;
  clampScroll();
  positionHeader();
  desktop().invalidateRect(hwnd_, nullptr, true);
  return 0;
}

LRESULT ListViewWindow::onFocusChanged(UINT notification) {
  // The selection's look depends on the focus.
  desktop().invalidateRect(hwnd_, nullptr, true);
  notifyParent(notification);
  return 0;
}

LRESULT ListViewWindow::onPaint(WPARAM wParam) {
  // With a DC in wParam the whole client is painted into it. Otherwise a PaintDC limits painting
  // to the update rectangle, and nothing is drawn if it fails.
  if (wParam) {
    paint(*fromWParam<gdi::DeviceContext>(wParam), client());
  } else {
    PaintDC dc(desktop(), hwnd_);
    if (dc) paint(*dc, dc.paintRect());
  }
  return 0;
}

LRESULT ListViewWindow::onButtonUpMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // pressed_ is read before onButtonUp, which may clear it.
  const bool wasPressed = pressed_;
  onButtonUp(msg, pointFromLParam(lParam));
  // A right-click ends with the context menu request, as in any window.
  Desktop& d = desktop();
  // The default handling runs only when the press started in this control and the window still
  // exists after onButtonUp.
  if (msg == WM_RBUTTONUP && wasPressed && d.isWindow(hwnd_)) d.defWindowProc(hwnd_, msg, wParam, lParam);
  return 0;
}

LRESULT ListViewWindow::onCaptureChanged(LPARAM lParam) {
  // Capture lost to another window cancels the press.
  if (hwndFromLParam(lParam) != hwnd_) pressed_ = false;
  return 0;
}

LRESULT ListViewWindow::onTimer(WPARAM wParam, LPARAM lParam) {
  Desktop& d = desktop();
  // Timers other than the label-edit timer go to default handling.
  if (wParam != kListViewEditTimerId) return d.defWindowProc(hwnd_, WM_TIMER, wParam, lParam);
  // The timer is killed first so it fires once. pendingEdit_ is checked again because the rows may
  // have changed while waiting, and it is cleared either way.
  d.killTimer(hwnd_, kListViewEditTimerId);
  if (validItem(pendingEdit_)) beginEdit(pendingEdit_);
  pendingEdit_ = -1;
  return 0;
}

LRESULT ListViewWindow::onScrollBar(int bar, WPARAM wParam) {
  const SCROLLINFO si = scrollInfo(bar);
  // Line steps match the scroll units: 1 row or 8 pixels in report view, 1 column in list view,
  // one row height in pixels in the icon views. A page is nPage but never less than 1.
  const int line = view() == LVS_REPORT ? (bar == SB_VERT ? 1 : 8) : view() == LVS_LIST ? 1 : rowHeight();
  const int page = std::max(1, int(si.nPage));
  int pos = si.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION:
    // The thumb position is read from the high word as a signed 16-bit value.
    case SB_THUMBTRACK: pos = std::int16_t(HIWORD(wParam)); break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    // Any other code, such as SB_ENDSCROLL, is ignored.
    default: return 0;
  }
  // pos may lie outside the range, for example after a page-down near the end; scrollTo's clamp
  // brings it back.
  if (view() == LVS_REPORT) scrollTo(bar == SB_HORZ ? pos : scrollX_, bar == SB_VERT ? pos : topIndex_);
  else if (view() == LVS_LIST) scrollTo(bar == SB_HORZ ? pos : firstColumn_, 0);
  else scrollTo(bar == SB_HORZ ? pos : scrollX_, bar == SB_VERT ? pos : scrollY_);
  return 0;
}

LRESULT ListViewWindow::onGetScrollInfo(WPARAM bar, LPARAM lParam) {
  auto* si = fromLParam<SCROLLINFO>(lParam);
  // Fills the caller's structure and returns 1, or returns 0 when no structure is given.
  if (!si) return 0;
  *si = scrollInfo(int(bar));
  return 1;
}

// ---- list view messages ----

LRESULT ListViewWindow::handleListMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case LVM_GETBKCOLOR: return LRESULT(background());
    case LVM_SETBKCOLOR: return onSetColor(bkColor_, lParam);
    case LVM_GETTEXTCOLOR: return LRESULT(textColor());
    case LVM_SETTEXTCOLOR: return onSetColor(textColor_, lParam);
    case LVM_SETROWCOLORS: return onSetRowColors(lParam);
    // With no text background set, the control's background colour is returned.
    case LVM_GETTEXTBKCOLOR: return LRESULT(textBkColor_.value_or(background()));
    case LVM_SETTEXTBKCOLOR: textBkColor_ = gdi::Color(lParam); return 1;
    case LVM_SETIMAGELIST: return onSetImageList(wParam, lParam);
    // Any wParam other than LVSIL_NORMAL returns the small list.
    case LVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL ? normalImages_ : smallImages_);
    case LVM_GETITEMCOUNT: return count();
    case LVM_SETITEMCOUNT: return onSetItemCount(wParam);
    case LVM_INSERTITEM: return onInsertItem(lParam);
    case LVM_DELETEITEM: return deleteItem(int(wParam)) ? 1 : 0;
    case LVM_DELETEALLITEMS: return deleteAllItems() ? 1 : 0;
    case LVM_SETITEM: return onSetItem(lParam);
    case LVM_GETITEM: return onGetItem(lParam);
    case LVM_SETITEMTEXT: return onSetItemText(wParam, lParam);
    case LVM_GETITEMTEXT: return onGetItemText(wParam, lParam);
    case LVM_SETITEMSTATE: return onSetItemState(wParam, lParam);
    case LVM_GETITEMSTATE: return onGetItemState(wParam, lParam);
    case LVM_GETSELECTEDCOUNT: return selectedCount_;
    case LVM_FINDITEM: return onFindItem(wParam, lParam);
    case LVM_SORTITEMS: return sortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), LPARAM(wParam)) ? 1 : 0;
    case LVM_GETSTRINGWIDTH: return onGetStringWidth(lParam);
    // wParam is sign-extended so a start of -1 survives; only the low 16 bits of lParam are used
    // as flags.
    case LVM_GETNEXTITEM: return nextItem(int(std::intptr_t(wParam)), UINT(LOWORD(std::uintmax_t(lParam))));
    case LVM_GETSELECTIONMARK: return selectionMark_;
    // Returns the previous mark.
    case LVM_SETSELECTIONMARK: return std::exchange(selectionMark_, int(lParam));
    case LVM_GETITEMRECT: return onGetItemRect(wParam, lParam);
    case LVM_GETSUBITEMRECT: return onGetSubItemRect(wParam, lParam);
    case LVM_HITTEST: return onHitTest(lParam, false);
    case LVM_SUBITEMHITTEST: return onHitTest(lParam, true);
    // A nonzero lParam lets a partly shown row count as visible.
    case LVM_ENSUREVISIBLE: return ensureVisible(int(wParam), lParam != 0) ? 1 : 0;
    // The pixel deltas are converted to each view's units by scrollBy, and the result is always 1.
    case LVM_SCROLL: scrollBy(int(std::intptr_t(wParam)), int(lParam)); return 1;
    case LVM_GETTOPINDEX: return onGetTopIndex();
    case LVM_GETCOUNTPERPAGE: return countPerPage();
    case LVM_GETORIGIN: return onGetOrigin(lParam);
    case LVM_REDRAWITEMS: return onRedrawItems(wParam, lParam);
    case LVM_EDITLABEL: return toLParam(beginEdit(int(std::intptr_t(wParam))));
    case LVM_GETEDITCONTROL: return toLParam(editor_);
    case LVM_INSERTCOLUMN: return onInsertColumn(wParam, lParam);
    case LVM_DELETECOLUMN: return deleteColumn(int(wParam)) ? 1 : 0;
    case LVM_SETCOLUMN: return onSetColumn(wParam, lParam);
    case LVM_GETCOLUMN: return onGetColumn(wParam, lParam);
    case LVM_GETCOLUMNWIDTH: return onGetColumnWidth(wParam);
    case LVM_SETCOLUMNWIDTH: return onSetColumnWidth(wParam, lParam);
    // The header is created on demand before its handle is returned.
    case LVM_GETHEADER: ensureHeader(); return toLParam(header_);
    case LVM_GETCOLUMNORDERARRAY: return onGetColumnOrder(wParam, lParam);
    case LVM_SETCOLUMNORDERARRAY: return onSetColumnOrder(wParam, lParam);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return onSetExtendedStyle(wParam, lParam);
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return LRESULT(exStyle_);
    case LVM_SETVIEW: return onSetView(wParam);
    case LVM_GETVIEW: return LRESULT(view());
    default: return desktop().defWindowProc(hwnd_, msg, wParam, lParam);
  }
}

// ---- colours and images ----

LRESULT ListViewWindow::onSetColor(std::optional<gdi::Color>& slot, LPARAM lParam) {
  // slot is the background or text colour member; the new colour triggers a full redraw, and the
  // result is always 1.
  slot = gdi::Color(lParam);
  desktop().invalidateRect(hwnd_, nullptr, true);
  return 1;
}

LRESULT ListViewWindow::onSetRowColors(LPARAM lParam) {
  // A null pointer resets to default row colours.
  const auto* colors = fromLParam<const ListViewRowColors>(lParam);
  rowColors_ = colors != nullptr ? *colors : ListViewRowColors{};
  desktop().invalidateRect(hwnd_, nullptr, true);
  return 1;
}

LRESULT ListViewWindow::onSetImageList(WPARAM which, LPARAM lParam) {
  // Any which other than LVSIL_NORMAL targets the small list, and only the small list is passed on
  // to the header. The previous handle is returned.
  HIMAGELIST& slot = which == LVSIL_NORMAL ? normalImages_ : smallImages_;
  const HIMAGELIST old = slot;
  slot = reinterpret_cast<HIMAGELIST>(lParam);
  if (which == LVSIL_SMALL && header_) desktop().sendMessage(header_, HDM_SETIMAGELIST, 0, lParam);
  contentChanged();
  return reinterpret_cast<LRESULT>(old);
}

// ---- rows ----

LRESULT ListViewWindow::onSetItemCount(WPARAM rows) {
  // Only reserves capacity, capped at 2^26 rows; the row count itself does not change.
  rows_.reserve(std::size_t(std::min<WPARAM>(rows, WPARAM(1) << 26)));
  return 1;
}

LRESULT ListViewWindow::onInsertItem(LPARAM lParam) {
  const auto* item = fromLParam<const LVITEM>(lParam);
  // Only an item with sub-item 0 can insert a row. A null pointer or any other sub-item gives -1.
  return item && item->iSubItem == 0 ? insertItem(*item) : -1;
}

LRESULT ListViewWindow::onSetItem(LPARAM lParam) {
  const auto* item = fromLParam<const LVITEM>(lParam);
  return item && setItem(*item) ? 1 : 0;
}

LRESULT ListViewWindow::onGetItem(LPARAM lParam) {
  auto* item = fromLParam<LVITEM>(lParam);
  return item && getItem(*item) ? 1 : 0;
}

LRESULT ListViewWindow::onSetItemText(WPARAM row, LPARAM lParam) {
  const auto* item = fromLParam<const LVITEM>(lParam);
  if (!item) return 0;
  // With textCallback set the row switches to callback text, and the text field is not stored.
  return (item->textCallback ? setTextCallback(int(row)) : setCellText(int(row), item->iSubItem, item->text)) ? 1 : 0;
}

LRESULT ListViewWindow::onGetItemText(WPARAM row, LPARAM lParam) {
  auto* item = fromLParam<LVITEM>(lParam);
  if (!item) return 0;
  // Returns the length of the copied text.
  item->text = cellText(int(row), item->iSubItem);
  return LRESULT(item->text.size());
}

LRESULT ListViewWindow::onSetItemState(WPARAM row, LPARAM lParam) {
  const auto* item = fromLParam<const LVITEM>(lParam);
  if (!item) return 0;
  const int i = int(std::intptr_t(row));
  const bool ok = setItemState(i, item->state, item->stateMask);
  // The first selection set through this message also sets the selection mark when none exists.
  if (ok && (item->stateMask & item->state & LVIS_SELECTED) && validItem(i) && selectionMark_ < 0) selectionMark_ = i;
  return ok ? 1 : 0;
}

LRESULT ListViewWindow::onGetItemState(WPARAM row, LPARAM mask) const {
  // lParam is a mask applied to the row's state bits.
  return validItem(int(row)) ? LRESULT(rows_[std::size_t(row)].state & UINT(mask)) : 0;
}

LRESULT ListViewWindow::onFindItem(WPARAM start, LPARAM lParam) const {
  const auto* find = fromLParam<const LVFINDINFO>(lParam);
  // start is sign-extended so that -1 can be passed.
  return find ? findItem(int(std::intptr_t(start)), *find) : -1;
}

LRESULT ListViewWindow::onGetStringWidth(LPARAM lParam) const {
  const char* text = fromLParam<const char>(lParam);
  return text ? font_.measure(text).cx : 0;
}

LRESULT ListViewWindow::onRedrawItems(WPARAM first, LPARAM last) {
  // The range is inclusive and clipped to the existing rows; last below first redraws nothing.
  for (int i = std::max(0, int(first)); i <= int(last) && i < count(); ++i) invalidateItem(i);
  return 1;
}

// ---- geometry ----

LRESULT ListViewWindow::onGetItemRect(WPARAM row, LPARAM lParam) {
  // The caller passes the part code in r->left, and the rectangle is overwritten with the result.
  auto* r = fromLParam<gdi::Rect>(lParam);
  if (!r || !validItem(int(row))) return 0;
  *r = itemRect(int(row), r->left);
  return 1;
}

LRESULT ListViewWindow::onGetSubItemRect(WPARAM row, LPARAM lParam) {
  auto* r = fromLParam<gdi::Rect>(lParam);
  if (!r || !validItem(int(row))) return 0;
  // r->top carries the sub-item index and r->left the part code.
  const int subItem = r->top;
  if (subItem < 0) return 0;
  const gdi::Rect found = subItemRect(int(row), subItem, r->left);
  if (subItem > 0 && found == gdi::Rect{}) return 0;  // no column shows that sub-item
  *r = found;
  return 1;
}

LRESULT ListViewWindow::onHitTest(LPARAM lParam, bool subItems) {
  auto* info = fromLParam<LVHITTESTINFO>(lParam);
  // Returns the item index from hitTest; a plain hit test always reports sub-item 0.
  if (!info) return -1;
  *info = hitTest(info->pt);
  if (!subItems) info->iSubItem = 0;
  return info->iItem;
}

LRESULT ListViewWindow::onGetTopIndex() {
  // List view turns its first column into the first item's index, for example column 3 at 10 rows
  // per column gives 30. The icon views answer 0.
  if (view() == LVS_REPORT) return topIndex_;
  return view() == LVS_LIST ? firstColumn_ * rowsPerColumn() : 0;
}

LRESULT ListViewWindow::onGetOrigin(LPARAM lParam) const {
  auto* p = fromLParam<gdi::Point>(lParam);
  // Only the icon views have a pixel origin; report and list view return 0.
  if (!p || view() == LVS_REPORT || view() == LVS_LIST) return 0;
  *p = {scrollX_, scrollY_};
  return 1;
}

// ---- columns ----

LRESULT ListViewWindow::onInsertColumn(WPARAM index, LPARAM lParam) {
  const auto* column = fromLParam<const LVCOLUMN>(lParam);
  // A null column gives -1; otherwise insertColumn's result is returned.
  return column ? insertColumn(int(index), *column) : -1;
}

LRESULT ListViewWindow::onSetColumn(WPARAM index, LPARAM lParam) {
  const auto* column = fromLParam<const LVCOLUMN>(lParam);
  return column && setColumn(int(index), *column) ? 1 : 0;
}

LRESULT ListViewWindow::onGetColumn(WPARAM index, LPARAM lParam) const {
  auto* column = fromLParam<LVCOLUMN>(lParam);
  return column && getColumn(int(index), *column) ? 1 : 0;
}

LRESULT ListViewWindow::onGetColumnWidth(WPARAM index) {
  // List view answers with the shared label column width; an index past the last column gives 0.
  if (view() == LVS_LIST) return labelColumnWidth();
  return int(index) < int(columns_.size()) ? columns_[std::size_t(index)].width : 0;
}

LRESULT ListViewWindow::onSetColumnWidth(WPARAM index, LPARAM lParam) {
  LVCOLUMN c;
  c.mask = LVCF_WIDTH;
  // The width is taken from the low word as a signed 16-bit value, so negative values keep their
  // sign.
  c.cx = int(std::int16_t(LOWORD(std::uintmax_t(lParam))));
  return setColumn(int(index), c) ? 1 : 0;
}

LRESULT ListViewWindow::onGetColumnOrder(WPARAM count, LPARAM lParam) const {
  auto* out = fromLParam<int>(lParam);
  // The caller's count must equal the number of columns exactly.
  if (!out || int(count) != int(order_.size())) return 0;
  std::copy(order_.begin(), order_.end(), out);
  return 1;
}

LRESULT ListViewWindow::onSetColumnOrder(WPARAM count, LPARAM lParam) {
  if (!header_ || int(count) != int(order_.size())) return 0;
  // The order is set through the header and then read back from it, and the header's result is
  // returned.
  const LRESULT ok = desktop().sendMessage(header_, HDM_SETORDERARRAY, count, lParam);
  syncFromHeader();
  return ok;
}

// ---- styles ----

LRESULT ListViewWindow::onSetExtendedStyle(WPARAM mask, LPARAM lParam) {
  const DWORD old = exStyle_;
  // A zero mask changes every bit. Example: exStyle_ 0x21, mask 0x20 and lParam 0 give 0x01.
  const DWORD changed = mask ? DWORD(mask) : 0xFFFFFFFFu;
  exStyle_ = (exStyle_ & ~changed) | (DWORD(lParam) & changed);
  updateHeaderStyle();
  clampScroll();
  desktop().invalidateRect(hwnd_, nullptr, true);
  return LRESULT(old);
}

LRESULT ListViewWindow::onSetView(WPARAM newView) {
  // Values above LV_VIEW_LIST are rejected. The view is stored in the style's type bits.
  if (newView > LV_VIEW_LIST) return -1;
  desktop().setStyle(hwnd_, (style() & ~LVS_TYPEMASK) | DWORD(newView));
  return 1;
}

}  // namespace controls
