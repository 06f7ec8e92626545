/*
 * Implements the list view control on the platform's list view window class. Row texts stay in
 * TListItems, and the window asks for them through LVN_GETDISPINFO, which AnswerCellText answers.
 * Selection and focus live in the window for rows below items_.shown_ and in each item's
 * savedState_ for the rest, so every query combines both. Properties that need new window styles
 * recreate the window. SaveWindowState copies row state, column widths and column order out of the
 * window, and CreateWindowHandleDone pushes styles, colors, columns, that order and every row back
 * in.
 */
#include "platform/classlib/list_view.h"

#include <algorithm>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace classlib {

using namespace user;
namespace cc = controls;

const ClassInfo& TListView::ClassType() {
  static const ClassInfo info =
      ClassBuilder<TListView>("TListView", TWinControl::ClassType())
          .Collection("Columns", [](TListView& v) -> TCollection& { return v.Columns(); })
          .Enumeration("ViewStyle", ViewStyleInfo(), &TListView::ViewStyle, &TListView::SetViewStyle)
          .Boolean("GridLines", &TListView::GridLines, &TListView::SetGridLines)
          .Boolean("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect)
          .Boolean("ColumnDrag", &TListView::ColumnDrag, &TListView::SetColumnDrag)
          .Boolean("FullDrag", &TListView::ColumnDrag, &TListView::SetColumnDrag)
          .Boolean("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly)
          .Boolean("MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect)
          .Boolean("HideSelection", &TListView::HideSelection, &TListView::SetHideSelection)
          .Boolean("ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::SetShowColumnHeaders)
          .Event("OnChange", &TListView::OnChange)
          .Event("OnSelectItem", &TListView::OnSelectItem)
          .Event("OnEdited", &TListView::OnEdited)
          .Creatable()
          .Build();
  return info;
}

TListView::TListView(TComponent* owner) : TWinControl(owner), columns_(this), items_(this) {
  // Any column change rebuilds all window columns from the collection.
  columns_.OnUpdate = [this](TCollectionItem*) { RebuildColumns(); };
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 250, 150);
}

TListView::~TListView() = default;

// Without a window every message answers 0, so getters such as TopIndex then give 0.
LRESULT TListView::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (!WindowHandle()) return 0;
  return Desktop::current().sendMessage(WindowHandle(), msg, wParam, lParam);
}

void TListView::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = cc::kListViewClass;
  params.OwnClass = false;
  // vsIcon, and any value not listed, map to LVS_ICON.
  params.Style |= DWORD(viewStyle_ == vsReport ? cc::LVS_REPORT
                        : viewStyle_ == vsList ? cc::LVS_LIST
                        : viewStyle_ == vsSmallIcon ? cc::LVS_SMALLICON
                                                    : cc::LVS_ICON);
  // The window flags are the negative forms of the properties, e.g. LVS_SINGLESEL when MultiSelect
  // is off.
  if (!multiSelect_) params.Style |= cc::LVS_SINGLESEL;
  if (!hideSelection_) params.Style |= cc::LVS_SHOWSELALWAYS;
  if (!readOnly_) params.Style |= cc::LVS_EDITLABELS;
  if (!showColumnHeaders_) params.Style |= cc::LVS_NOCOLUMNHEADER;
}

void TListView::SetExtendedStyle() {
  DWORD ex = 0;
  if (gridLines_) ex |= cc::LVS_EX_GRIDLINES;
  if (rowSelect_) ex |= cc::LVS_EX_FULLROWSELECT;
  if (columnDrag_) ex |= cc::LVS_EX_HEADERDRAGDROP;
  // The mask names all three extended bits, so turning a property off also clears its bit in the
  // window.
  Send(cc::LVM_SETEXTENDEDLISTVIEWSTYLE, cc::LVS_EX_GRIDLINES | cc::LVS_EX_FULLROWSELECT | cc::LVS_EX_HEADERDRAGDROP,
       LPARAM(ex));
}

void TListView::SendColors() {
  // Background and text background both take the control color.
  Send(cc::LVM_SETBKCOLOR, 0, LPARAM(ColorToRGB(Color())));
  Send(cc::LVM_SETTEXTBKCOLOR, 0, LPARAM(ColorToRGB(Color())));
  Send(cc::LVM_SETTEXTCOLOR, 0, LPARAM(ColorToRGB(Font().Color())));
}

void TListView::ColorChanged() {
  TWinControl::ColorChanged();
  SendColors();
  Invalidate();
}

void TListView::FontChanged() {
  TWinControl::FontChanged();
  SendColors();
}

void TListView::CreateWindowHandleDone() {
  SetExtendedStyle();
  SendColors();
  RebuildColumns();
  // The saved order is reapplied only when the column count still matches, since the order array
  // lists every column.
  if (!savedOrder_.empty() && int(savedOrder_.size()) == columns_.Count()) {
    Send(cc::LVM_SETCOLUMNORDERARRAY, WPARAM(savedOrder_.size()), toLParam(savedOrder_.data()));
  }
  RebuildRows();
}

void TListView::SaveWindowState() {
  // Only shown rows are read, because unshown rows already hold their state in savedState_.
  for (int i = 0; i < items_.shown_; ++i) items_.items_[std::size_t(i)]->savedState_ = RowState(i);
  for (int i = 0; i < columns_.Count(); ++i) columns_.Items(i)->width_ = int(Send(cc::LVM_GETCOLUMNWIDTH, WPARAM(i)));
  savedOrder_ = ColumnOrder();
}

void TListView::RebuildColumns() {
  if (!WindowHandle()) return;
  // Column 0 is deleted repeatedly until the window answers 0, which leaves it with no columns.
  while (Send(cc::LVM_DELETECOLUMN, 0) != 0) {
  }
  for (int i = 0; i < columns_.Count(); ++i) {
    const TListColumn* column = columns_.Items(i);
    cc::LVCOLUMN lv;
    lv.mask = cc::LVCF_TEXT | cc::LVCF_WIDTH | cc::LVCF_FMT | cc::LVCF_SUBITEM;
    lv.text = column->caption_;
    lv.cx = column->width_;
    // Collection index i is window column i, and its cells are sub-item i - 1 of each row.
    lv.iSubItem = i;
    lv.fmt = column->alignment_ == taCenter         ? cc::LVCFMT_CENTER
             : column->alignment_ == taRightJustify ? cc::LVCFMT_RIGHT
                                                    : cc::LVCFMT_LEFT;
    Send(cc::LVM_INSERTCOLUMN, WPARAM(i), toLParam(&lv));
  }
}

// The window keeps no texts of the rows: it asks for each cell it shows (LVN_GETDISPINFO), so
// that the rows' texts are held once, here.
void TListView::InsertRow(int index) {
  const TListItem* item = items_.Item(index);
  cc::LVITEM lv;
  lv.mask = cc::LVIF_TEXT | cc::LVIF_IMAGE | cc::LVIF_STATE;
  lv.iItem = index;
  lv.textCallback = true;
  lv.iImage = item->imageIndex_;
  // Selection and focus survive a reinsertion through savedState_.
  lv.state = item->savedState_;
  lv.stateMask = cc::LVIS_SELECTED | cc::LVIS_FOCUSED;
  Send(cc::LVM_INSERTITEM, 0, toLParam(&lv));
}

void TListView::SendCaption(int index) {
  const TListItem* item = items_.Item(index);
  cc::LVITEM lv;
  lv.mask = cc::LVIF_TEXT | cc::LVIF_IMAGE;
  lv.iItem = index;
  lv.textCallback = true;
  lv.iImage = item->imageIndex_;
  Send(cc::LVM_SETITEM, 0, toLParam(&lv));
}

// Sub-item k of the row is the window's cell in column k + 1: the window shows it anew.
void TListView::SendSubItem(int index, int subItem) {
  cc::LVITEM text;
  text.iSubItem = subItem + 1;
  text.textCallback = true;
  Send(cc::LVM_SETITEMTEXT, WPARAM(index), toLParam(&text));
}

// The text of a cell the window shows. Between BeginUpdate and EndUpdate the window may still
// show rows the component has moved or deleted: it is then told the row now at that place.
void TListView::AnswerCellText(cc::NMLVDISPINFO& info) const {
  const int index = info.item.iItem;
  info.item.text.clear();
  // A row outside the items answers empty text.
  if (index < 0 || index >= items_.Count()) return;
  const TListItem* item = items_.items_[std::size_t(index)].get();
  const int subItem = info.item.iSubItem - 1;
  // Cell 0 is the caption, and a cell beyond the item's sub-items stays empty.
  if (subItem < 0) {
    info.item.text = item->caption_;
  } else if (subItem < item->subItems_.Count()) {
    info.item.text = item->subItems_.Strings(subItem);
  }
}

void TListView::ShowRowsFrom(int first) {
  if (!WindowHandle()) return;
  // Rows from first on no longer count as shown until they are reinserted below.
  items_.shown_ = std::min(items_.shown_, first);
  const int windowRows = int(Send(cc::LVM_GETITEMCOUNT));
  // From row 0 one message empties the window. Otherwise rows are deleted from the end backwards,
  // so the numbers of rows still to delete do not shift.
  if (first == 0) {
    if (windowRows > 0) Send(cc::LVM_DELETEALLITEMS);
  } else {
    for (int row = windowRows - 1; row >= first; --row) Send(cc::LVM_DELETEITEM, WPARAM(row));
  }
  // Room for every row at once, rather than the window's table growing step by step.
  Send(cc::LVM_SETITEMCOUNT, WPARAM(items_.Count()));
  // Each row counts as shown from its insertion on, so that the notifications it causes find it.
  for (int i = first; i < items_.Count(); ++i) {
    items_.shown_ = i + 1;
    InsertRow(i);
  }
}

void TListView::RebuildRows() { ShowRowsFrom(0); }

unsigned TListView::RowState(int index) const {
  // Only the selected and focused bits are asked for and kept.
  return unsigned(Send(cc::LVM_GETITEMSTATE, WPARAM(index), LPARAM(cc::LVIS_SELECTED | cc::LVIS_FOCUSED)));
}

void TListView::SetRowState(int index, unsigned state, unsigned mask) {
  cc::LVITEM lv;
  lv.state = state;
  lv.stateMask = mask;
  Send(cc::LVM_SETITEMSTATE, WPARAM(std::intptr_t(index)), toLParam(&lv));
}

TListItem* TListView::FirstUnshown(unsigned state) const {
  // Without a window no row is shown, so every item's saved state counts.
  const int from = WindowHandle() ? items_.shown_ : 0;
  for (int i = from; i < items_.Count(); ++i) {
    if (items_.items_[std::size_t(i)]->savedState_ & state) return items_.items_[std::size_t(i)].get();
  }
  return nullptr;
}

TListItem* TListView::Selected() const {
  const int index = ItemIndex();
  return index < 0 ? nullptr : items_.Item(index);
}

void TListView::SetSelected(TListItem* item) {
  // Row -1 addresses every row in the window, and unshown rows are cleared in savedState_ below.
  if (WindowHandle()) SetRowState(-1, 0, cc::LVIS_SELECTED);
  const int from = WindowHandle() ? items_.shown_ : 0;
  for (int i = from; i < items_.Count(); ++i) items_.items_[std::size_t(i)]->savedState_ &= ~cc::LVIS_SELECTED;
  if (item != nullptr) item->SetSelected(true);
}

// The window answers for the rows it shows; rows it does not show yet (no window, or rows
// added between BeginUpdate and EndUpdate) answer from their saved state.
gdi::Point TListView::KeyboardPopupPoint() {
  const int row = ItemIndex();
  // Falls back to the base point when there is no window, no selected row, or the selected row is
  // not yet in the window.
  if (!WindowHandle() || row < 0 || row >= items_.shown_) return TWinControl::KeyboardPopupPoint();
  gdi::Rect rect{cc::LVIR_LABEL, 0, 0, 0};
  if (Send(cc::LVM_GETITEMRECT, WPARAM(row), user::toLParam(&rect)) == 0) return TWinControl::KeyboardPopupPoint();
  // The popup opens at the bottom-left corner of the row's label.
  return ClientToScreen({rect.left, rect.bottom});
}

int TListView::ItemIndex() const {
  if (WindowHandle()) {
    const LRESULT index = Send(cc::LVM_GETNEXTITEM, WPARAM(std::intptr_t(-1)), LPARAM(cc::LVNI_SELECTED));
    // The window's answer counts only below shown_. Otherwise the first unshown item whose saved
    // state is selected gives the index.
    if (index >= 0 && index < items_.shown_) return int(index);
  }
  const TListItem* item = FirstUnshown(cc::LVIS_SELECTED);
  return item != nullptr ? item->Index() : -1;
}

void TListView::SetItemIndex(int index) {
  SetSelected(index >= 0 && index < items_.Count() ? items_.Item(index) : nullptr);
}

int TListView::SelCount() const {
  // The window counts the shown rows, and unshown rows are added from their saved state.
  int count = WindowHandle() ? int(Send(cc::LVM_GETSELECTEDCOUNT)) : 0;
  const int from = WindowHandle() ? items_.shown_ : 0;
  for (int i = from; i < items_.Count(); ++i) count += (items_.items_[std::size_t(i)]->savedState_ & cc::LVIS_SELECTED) ? 1 : 0;
  return count;
}

TListItem* TListView::ItemFocused() const {
  if (WindowHandle()) {
    const LRESULT index = Send(cc::LVM_GETNEXTITEM, WPARAM(std::intptr_t(-1)), LPARAM(cc::LVNI_FOCUSED));
    if (index >= 0 && index < items_.shown_) return items_.Item(int(index));
  }
  return FirstUnshown(cc::LVIS_FOCUSED);
}

void TListView::SetItemFocused(TListItem* item) {
  if (item != nullptr) item->SetFocused(true);
}

int TListView::TopIndex() const { return int(Send(cc::LVM_GETTOPINDEX)); }

int TListView::VisibleRowCount() const { return int(Send(cc::LVM_GETCOUNTPERPAGE)); }

TListItem* TListView::GetItemAt(int x, int y) const {
  cc::LVHITTESTINFO info;
  info.pt = {x, y};
  const LRESULT index = Send(cc::LVM_HITTEST, 0, toLParam(&info));
  // A hit counts only when it lands on an item and that row is shown.
  return index >= 0 && index < items_.shown_ && (info.flags & cc::LVHT_ONITEM) ? items_.Item(int(index)) : nullptr;
}

std::vector<int> TListView::ColumnOrder() const {
  std::vector<int> order(std::size_t(columns_.Count()));
  // The identity order is the answer without a window, and the window overwrites it otherwise.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  if (WindowHandle() && !order.empty()) Send(cc::LVM_GETCOLUMNORDERARRAY, WPARAM(order.size()), toLParam(order.data()));
  return order;
}

void TListView::SetViewStyle(TViewStyle style) {
  // Unchanged values skip the costly window recreation, as the other style setters do.
  if (style == viewStyle_) return;
  viewStyle_ = style;
  RecreateWnd();
}

void TListView::SetGridLines(bool value) {
  gridLines_ = value;
  SetExtendedStyle();
}

void TListView::SetRowSelect(bool value) {
  rowSelect_ = value;
  SetExtendedStyle();
}

void TListView::SetColumnDrag(bool value) {
  columnDrag_ = value;
  SetExtendedStyle();
}

void TListView::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  RecreateWnd();
}

void TListView::SetMultiSelect(bool value) {
  if (value == multiSelect_) return;
  multiSelect_ = value;
  RecreateWnd();
}

void TListView::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  RecreateWnd();
}

void TListView::SetShowColumnHeaders(bool value) {
  if (value == showColumnHeaders_) return;
  showColumnHeaders_ = value;
  RecreateWnd();
}

void TListView::HandleNotify(TMessage& message) {
  const auto* header = fromLParam<const cc::NMHDR>(message.LParam);
  if (header == nullptr) return;
  if (header->code == cc::LVN_DELETEALLITEMS) {
    // The rows keep nothing the window must hand back one by one: emptying the window takes
    // one message, not one per row.
    message.Result = 1;
  } else if (header->code == cc::LVN_GETDISPINFO) {
    // The cell text is written into the notification itself.
    AnswerCellText(*fromLParam<cc::NMLVDISPINFO>(message.LParam));
  } else if (header->code == cc::NM_DBLCLK) {
    DblClick();
  } else if (header->code == cc::NM_RETURN) {
    ActivateRow(ItemIndex());
  } else if (header->code == cc::NM_CLICK) {
    Click();
  } else if (header->code == cc::LVN_ITEMCHANGED) {
    const auto* change = fromLParam<const cc::NMLISTVIEW>(message.LParam);
    // Accessibility hears only of rows becoming selected.
    if ((change->uChanged & cc::LVIF_STATE) && (change->uNewState & ~change->uOldState & cc::LVIS_SELECTED) && change->iItem >= 0) {
      RaiseAccessibleEvent(AccEvent::SelectionChanged, *this, AccPart::Row(change->iItem));
    }
    if (OnChange) OnChange(this);
    // OnSelectItem fires for both selection and deselection, and only for shown rows, so the item
    // lookup cannot throw.
    if ((change->uChanged & cc::LVIF_STATE) && ((change->uNewState ^ change->uOldState) & cc::LVIS_SELECTED) &&
        change->iItem >= 0 && change->iItem < items_.shown_ && OnSelectItem) {
      OnSelectItem(this, items_.Item(change->iItem), (change->uNewState & cc::LVIS_SELECTED) != 0);
    }
  } else if (header->code == cc::LVN_ENDLABELEDIT) {
    const auto* info = fromLParam<const cc::NMLVDISPINFO>(message.LParam);
    // An edit cancelled without text, or on a row not shown, changes nothing.
    if (!info->hasText || info->item.iItem < 0 || info->item.iItem >= items_.shown_) return;
    std::string text = info->item.text;
    TListItem* item = items_.Item(info->item.iItem);
    // The edited text is copied out and passed to OnEdited, then stored as the caption and re-sent
    // so the window asks for the new text.
    if (OnEdited) OnEdited(this, item, text);
    item->caption_ = text;
    message.Result = 0;
    SendCaption(info->item.iItem);
  }
}

void TListView::WndProc(TMessage& message) {
  if (message.Msg == CN_NOTIFY) {
    HandleNotify(message);
    return;
  }
  // The list view reports clicks and double-clicks through its notifications.
  if (message.Msg == WM_LBUTTONDBLCLK) {
    DefaultHandler(message);
    return;
  }
  // Return on a selected row activates it (NM_RETURN), as a double-click does, rather than
  // pressing the form's default button.
  if (message.Msg == WM_GETDLGCODE) {
    DefaultHandler(message);
    // DLGC_WANTALLKEYS is added only when OnDblClick is set and a row is selected.
    if (message.WParam == VK_RETURN && OnDblClick && ItemIndex() >= 0) message.Result |= DLGC_WANTALLKEYS;
    return;
  }
  // clickEvents_ is false only while the base handles a left button-up, and it is true again after
  // every message that reaches the base.
  if (message.Msg == WM_LBUTTONUP) clickEvents_ = false;
  TWinControl::WndProc(message);
  clickEvents_ = true;
}

}  // namespace classlib
