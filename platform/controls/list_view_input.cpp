// The list view's selection (single and multiple, focus row, selection mark), its answers to
// the mouse and the keyboard, and in-place editing of a row's caption with an Edit child.
#include <algorithm>

#include "platform/controls/edit_control.h"
#include "platform/controls/list_view_window.h"

namespace controls {

using namespace user;

namespace {
// Rows (or scroll lines) moved per WHEEL_DELTA of wheel turn.
constexpr int kWheelLines = 3;
}

bool ListViewWindow::setItemState(int i, UINT state, UINT mask) {
  // Clearing only focus and selection on every row takes the short path instead of visiting each
  // row.
  if (i == -1 && (state & mask) == 0 && (mask & ~(LVIS_SELECTED | LVIS_FOCUSED)) == 0) {
    // Clearing the selection or the focus touches only the rows that have it.
    if ((mask & LVIS_FOCUSED) && validItem(focusItem_)) setItemState(focusItem_, 0, LVIS_FOCUSED);
    if (mask & LVIS_SELECTED) clearSelectionExcept(-1);
    // False when the parent refused a change (LVN_ITEMCHANGING).
    return !((mask & LVIS_FOCUSED) && focusItem_ >= 0) && !((mask & LVIS_SELECTED) && selectedCount_ > 0);
  }
  // Other changes for -1 go to each row; all is true only if every row accepted, and every row is
  // visited even after a refusal.
  if (i == -1) {
    bool all = true;
    for (int k = 0; k < count(); ++k) all = setItemState(k, state, mask) && all;
    return all;
  }
  if (!validItem(i)) return false;
  // In single-selection style the other rows are cleared before this one is selected, even when
  // the parent later refuses this row.
  if ((style() & LVS_SINGLESEL) && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) {
    clearSelectionExcept(i);  // one selected row at most
  }
  Row& row = rows_[std::size_t(i)];
  const UINT oldState = row.state;
  const UINT newState = (oldState & ~mask) | (state & mask);
  // An unchanged state sends no notifications and counts as success.
  if (newState == oldState) return true;
  NMLISTVIEW nm;
  nm.hdr.code = LVN_ITEMCHANGING;
  nm.iItem = i;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = LVIF_STATE;
  nm.lParam = row.lParam;
  // Any non-zero answer to LVN_ITEMCHANGING vetoes the change.
  if (notifyParent(nm.hdr)) return false;
  // The parent's handler can change the rows, so the index is checked again.
  if (!validItem(i)) return false;
  Row& r = rows_[std::size_t(i)];
  if ((newState & LVIS_FOCUSED) && focusItem_ != i) {
    const int old = focusItem_;
    // focusItem_ moves before the old row is cleared, so that clear does not reset focusItem_ to
    // -1.
    focusItem_ = i;
    if (validItem(old)) setItemState(old, 0, LVIS_FOCUSED);
  } else if (!(newState & LVIS_FOCUSED) && focusItem_ == i) {
    focusItem_ = -1;
  }
  r.state = newState;
  // The count moves by +1, -1 or 0 with the selected bit.
  selectedCount_ += int((newState & LVIS_SELECTED) != 0) - int((oldState & LVIS_SELECTED) != 0);
  if ((newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED)) lastSelected_ = i;
  invalidateItem(i);
  // The same data goes out again as LVN_ITEMCHANGED once the row has changed.
  nm.hdr.code = LVN_ITEMCHANGED;
  notifyParent(nm.hdr);
  return true;
}

void ListViewWindow::clearSelectionExcept(int keep) {
  // With exactly one selected row known, only that row is touched.
  if (selectedCount_ == 1 && validItem(lastSelected_) && (rows_[std::size_t(lastSelected_)].state & LVIS_SELECTED)) {
    if (lastSelected_ != keep) setItemState(lastSelected_, 0, LVIS_SELECTED);
    return;
  }
  // The scan stops once no row is selected; with keep itself selected it runs through every row.
  for (int k = 0; selectedCount_ > 0 && k < count(); ++k)
    if (k != keep && (rows_[std::size_t(k)].state & LVIS_SELECTED)) setItemState(k, 0, LVIS_SELECTED);
}

void ListViewWindow::selectOnly(int i) {
  clearSelectionExcept(i);
  if (validItem(i)) setItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void ListViewWindow::selectRange(int from, int to) {
  // The range is inclusive either way round: 5 to 2 selects 2, 3, 4 and 5 and clears every other
  // row.
  if (from > to) std::swap(from, to);
  for (int k = 0; selectedCount_ > 0 && k < count(); ++k)
    if ((k < from || k > to) && (rows_[std::size_t(k)].state & LVIS_SELECTED)) setItemState(k, 0, LVIS_SELECTED);
  for (int k = std::max(0, from); k <= to && k < count(); ++k) setItemState(k, LVIS_SELECTED, LVIS_SELECTED);
}

void ListViewWindow::setFocusItem(int i) {
  if (validItem(i)) setItemState(i, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ListViewWindow::clickSelect(int item, bool ctrl, bool shift) {
  // In single-selection style Ctrl and Shift are ignored.
  const bool multi = !(style() & LVS_SINGLESEL);
  // Shift selects from the mark to the row and leaves the mark; Ctrl toggles the row and moves the
  // mark; a plain click selects only the row.
  if (multi && shift && validItem(selectionMark_)) {
    selectRange(selectionMark_, item);
  } else if (multi && ctrl) {
    const bool selected = rows_[std::size_t(item)].state & LVIS_SELECTED;
    setItemState(item, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    selectionMark_ = item;
  } else {
    selectOnly(item);
    selectionMark_ = item;
  }
  // The focus always ends on the clicked row.
  setFocusItem(item);
}

void ListViewWindow::sendItemActivate(UINT code, const LVHITTESTINFO& hit) {
  NMITEMACTIVATE nm;
  nm.hdr.code = code;
  nm.iItem = hit.iItem;
  nm.iSubItem = hit.iSubItem;
  nm.ptAction = hit.pt;
  notifyParent(nm.hdr);
}

void ListViewWindow::onButtonDown(UINT msg, WPARAM keys, gdi::Point pt) {
  Desktop& d = desktop();
  // A new press cancels a pending caption edit and commits an open one.
  desktop().killTimer(hwnd_, kListViewEditTimerId);
  pendingEdit_ = -1;
  if (editor_) endEdit(true);
  if (d.focus() != hwnd_) d.setFocus(hwnd_);
  const LVHITTESTINFO hit = hitTest(pt);
  const bool ctrl = keys & MK_CONTROL;
  const bool shift = keys & MK_SHIFT;
  const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK;
  if (validItem(hit.iItem)) {
    const Row& row = rows_[std::size_t(hit.iItem)];
    // Computed before clickSelect changes the selection.
    const bool onlySelected = (row.state & LVIS_SELECTED) && selectedCount_ == 1 && focusItem_ == hit.iItem;
    if (right) {
      // A right press on a selected row keeps a multiple selection.
      if (!(row.state & LVIS_SELECTED)) clickSelect(hit.iItem, false, false);
      else setFocusItem(hit.iItem);
    } else {
      clickSelect(hit.iItem, ctrl, shift);
      // A second, single click on the caption of the only selected row edits it.
      if (msg == WM_LBUTTONDOWN && onlySelected && !ctrl && !shift && (style() & LVS_EDITLABELS) &&
          (hit.flags & LVHT_ONITEMLABEL))
        pendingEdit_ = hit.iItem;
    }
  } else if (!ctrl && !shift) {
    // A plain press on empty space clears the selection.
    selectOnly(-1);
  }
  // Double-clicks notify and end here, without capturing the mouse.
  if (msg == WM_LBUTTONDBLCLK) {
    sendItemActivate(NM_DBLCLK, hitTest(pt));
    return;
  }
  if (msg == WM_RBUTTONDBLCLK) {
    sendItemActivate(NM_RDBLCLK, hitTest(pt));
    return;
  }
  // Capture keeps the button-up coming even when the pointer leaves the window.
  pressed_ = true;
  d.setCapture(hwnd_);
}

void ListViewWindow::onButtonUp(UINT msg, gdi::Point pt) {
  if (!pressed_) return;
  pressed_ = false;
  if (desktop().capture() == hwnd_) desktop().releaseCapture();
  const LVHITTESTINFO hit = hitTest(pt);
  sendItemActivate(msg == WM_RBUTTONUP ? NM_RCLICK : NM_CLICK, hit);
  // The edit starts only after the double-click time; a second press in that time kills the timer,
  // so a double-click never edits.
  if (msg == WM_LBUTTONUP && validItem(pendingEdit_) && hit.iItem == pendingEdit_)
    desktop().setTimer(hwnd_, kListViewEditTimerId, UINT(desktop().doubleClickTime()));
  else
    pendingEdit_ = -1;
}

int ListViewWindow::neighbour(int from, UINT key) {
  const int last = count() - 1;
  // An empty list has no target; from an invalid row every key goes to row 0.
  if (last < 0) return -1;
  if (!validItem(from)) return 0;
  int across = 1, along = 1;  // steps of the arrow keys: Up/Down by `along`, Left/Right by `across`
  switch (view()) {
    case LVS_REPORT: across = 0; break;
    // In list view Left and Right jump a whole column: with 10 rows per column, Right from 3 gives
    // 13. In report view they stay put; in icon views Up and Down jump a row of icons.
    case LVS_LIST: across = rowsPerColumn(); break;
    default: along = itemsPerRow(); break;
  }
  switch (key) {
    case VK_UP: return std::max(0, from - along);
    case VK_DOWN: return std::min(last, from + along);
    case VK_LEFT: return across ? std::max(0, from - across) : from;
    case VK_RIGHT: return across ? std::min(last, from + across) : from;
    case VK_HOME: return 0;
    case VK_END: return last;
    case VK_PRIOR:
    case VK_NEXT: {
      if (view() != LVS_REPORT) {
        const int page = std::max(1, countPerPage());
        return key == VK_NEXT ? std::min(last, from + page) : std::max(0, from - page);
      }
      // The first press goes to the edge of the page; the next one a page further.
      const int page = std::max(1, countPerPage());
      if (key == VK_NEXT) {
        const int bottom = std::min(last, topIndex_ + page - 1);
        return from < bottom ? bottom : std::min(last, from + page - 1);
      }
      return from > topIndex_ ? topIndex_ : std::max(0, from - page + 1);
    }
    default: return from;
  }
}

void ListViewWindow::onKeyDown(UINT key) {
  Desktop& d = desktop();
  NMLVKEYDOWN nm;
  nm.hdr.code = LVN_KEYDOWN;
  nm.wVKey = key;
  // The parent hears of every key first; its answer is ignored.
  notifyParent(nm.hdr);
  // The high bit of the key state means the key is down.
  const bool ctrl = d.keyState(VK_CONTROL) & 0x8000;
  const bool shift = d.keyState(VK_SHIFT) & 0x8000;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: {
      const int target = neighbour(focusItem_, key);
      if (!validItem(target)) return;
      // Ctrl moves only the focus, leaving the selection.
      if (ctrl) {
        setFocusItem(target);
      } else {
        // Shift extends from the selection mark; otherwise the target becomes the new mark.
        clickSelect(target, false, shift && !(style() & LVS_SINGLESEL));
        if (!shift) selectionMark_ = target;
      }
      ensureVisible(target, false);
      return;
    }
    case VK_SPACE:
      if (validItem(focusItem_)) {
        // Ctrl+Space toggles the focus row; a plain Space selects it only if it is unselected.
        if (ctrl && !(style() & LVS_SINGLESEL)) clickSelect(focusItem_, true, false);
        else if (!(rows_[std::size_t(focusItem_)].state & LVIS_SELECTED)) clickSelect(focusItem_, false, false);
      }
      return;
    case VK_RETURN: notifyParent(NM_RETURN); return;
    case 0x71:  // F2: edit the focused row's caption
      if ((style() & LVS_EDITLABELS) && validItem(focusItem_)) beginEdit(focusItem_);
      return;
    default: return;
  }
}

void ListViewWindow::onWheel(int delta) {
  // Partial turns build up: two turns of 60 make one WHEEL_DELTA of 120, moving 3 lines; a
  // remainder keeps its sign.
  wheelRemainder_ += delta;
  const int lines = wheelRemainder_ / WHEEL_DELTA * kWheelLines;
  wheelRemainder_ %= WHEEL_DELTA;
  if (lines == 0) return;
  switch (view()) {
    // Report view scrolls whole rows, list view scrolls columns (one per notch) and the icon views
    // scroll pixels; a positive delta moves toward the top.
    case LVS_REPORT: scrollTo(scrollX_, topIndex_ - lines); break;
    case LVS_LIST: scrollTo(firstColumn_ - lines / kWheelLines, 0); break;
    default: scrollTo(scrollX_, scrollY_ - lines * rowHeight()); break;
  }
}

HWND ListViewWindow::beginEdit(int item) {
  Desktop& d = desktop();
  if (editor_) endEdit(true);
  if (!validItem(item)) return {};
  if (d.focus() != hwnd_) d.setFocus(hwnd_);
  NMLVDISPINFO info;
  info.hdr.code = LVN_BEGINLABELEDIT;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = item;
  const std::string caption = cellText(item, 0);
  // Reading a callback caption notifies the parent, so the index is checked again.
  if (!validItem(item)) return {};
  info.item.text = caption;
  info.item.lParam = rows_[std::size_t(item)].lParam;
  info.hasText = true;
  // A non-zero answer to LVN_BEGINLABELEDIT cancels the edit.
  if (notifyParent(info.hdr) || !validItem(item)) return {};
  ensureVisible(item, false);
  const gdi::Rect label = itemRect(item, LVIR_LABEL);
  // The box is one text line plus 4 pixels high, centred on the label and at least 40 pixels wide.
  const int height = font_.metrics().height + 4;
  const int top = label.top + (label.height() - height) / 2;
  if (!d.isClassRegistered(kEditClass)) registerEditClass(d);
  const HWND edit = d.createWindow(0, kEditClass, caption, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                   label.left, top, std::max(label.width(), 40), height, hwnd_, 1);
  if (!edit) return {};
  editor_ = edit;
  editItem_ = item;
  d.sendMessage(edit, WM_SETFONT, toWParam(&font_), 0);
  // Enter and Escape end the edit; leaving the box commits it.
  WindowProc editProc = d.windowProc(edit);
  d.setWindowProc(edit, [this, editProc](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    switch (msg) {
      // Claiming every key keeps a dialog from taking Enter and Escape.
      case WM_GETDLGCODE: return 0x0004;  // all keys
      case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
          endEdit(wParam == VK_RETURN);
          return 0;
        }
        break;
      case WM_CHAR:
        // The characters of Enter and Escape are dropped once the key-down has ended the edit.
        if (wParam == '\r' || wParam == 27) return 0;
        break;
      case WM_KILLFOCUS: {
        const LRESULT r = Desktop::callWindowProc(editProc, h, msg, wParam, lParam);
        // ending_ stops a second end while endEdit itself moves the focus away.
        if (editor_ == h && !ending_) endEdit(true);
        return r;
      }
      default: break;
    }
    return Desktop::callWindowProc(editProc, h, msg, wParam, lParam);
  });
  // The whole caption starts selected.
  d.sendMessage(edit, EM_SETSEL, 0, -1);
  d.setFocus(edit);
  return edit;
}

void ListViewWindow::endEdit(bool commit) {
  // ending_ guards against re-entry from the kill-focus path.
  if (!editor_ || ending_) return;
  Desktop& d = desktop();
  ending_ = true;
  const HWND edit = editor_;
  const int item = editItem_;
  // Focus goes back to the list only if the edit box held it.
  const bool hadFocus = d.focus() == edit;
  NMLVDISPINFO info;
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = item;
  if (validItem(item)) info.item.lParam = rows_[std::size_t(item)].lParam;
  info.hasText = commit;
  if (commit) info.item.text = d.windowText(edit);
  // The typed text is kept before the parent sees it, so changes the parent makes to
  // info.item.text are not stored.
  const std::string text = info.item.text;
  const bool accepted = notifyParent(info.hdr) != 0;
  // Cleared before the box is destroyed, so its kill-focus handling finds the edit over.
  editor_ = {};
  editItem_ = -1;
  if (hadFocus && d.isWindow(hwnd_)) d.setFocus(hwnd_);
  d.destroyWindow(edit);
  ending_ = false;
  // Only a committed edit that the parent accepted with a non-zero answer changes the row.
  if (commit && accepted && validItem(item)) {
    // A row whose texts are the parent's keeps none: the parent took the new caption.
    if (rows_[std::size_t(item)].textCallback) {
      labelWidthCache_ = -1;
      invalidateItem(item);
    } else {
      setCellText(item, 0, text);
    }
  }
}

}  // namespace controls
