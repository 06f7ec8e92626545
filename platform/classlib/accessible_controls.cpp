// What the class library's controls tell assistive technology (accessible.h): each fills its
// element from the state it keeps anyway, and carries out what it is asked through the same
// paths the mouse and keyboard take.
#include <string>

#include "platform/classlib/accessibility.h"
#include "platform/classlib/button.h"
#include "platform/classlib/edit.h"
#include "platform/classlib/form.h"
#include "platform/classlib/label.h"
#include "platform/classlib/list_view.h"
#include "platform/classlib/status_bar.h"
#include "platform/controls/control_messages.h"
#include "platform/gdi/utf8.h"
#include "platform/user/desktop.h"

namespace classlib {

namespace cc = controls;
using user::Desktop;

namespace {

// Uses the window's own rectangle once the control has a window, so the frame is included;
// otherwise it reckons the box from the control's client origin on screen and its width and
// height.
gdi::Rect ScreenBounds(const TControl& control) {
  if (const auto* windowed = dynamic_cast<const TWinControl*>(&control); windowed != nullptr && windowed->HandleAllocated()) {
    return Desktop::current().windowRect(windowed->WindowHandle());
  }
  const gdi::Point origin = control.ClientToScreen({0, 0});
  return gdi::Rect::fromSize(origin.x, origin.y, control.Width(), control.Height());
}

// A label's caption as the name of the field it labels: without accelerator marks and without
// the colon that ends it.
std::string LabelName(const std::string& caption) {
  // Each '&' is dropped and the character after it kept, so "&&" leaves one '&' and "&Name" gives
  // "Name"; a '&' that ends the caption has nothing after it and stays.
  std::string name;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    name += caption[i];
  }
  // Passes repeat until one removes nothing, so mixed endings come off in any order: "Name : "
  // loses ':' and ' ' in one pass, the second ' ' in the next, and gives "Name".
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string end : {":", "\xEF\xBC\x9A" /* full-width colon */, " "}) {
      if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) {
        name.resize(name.size() - end.size());
        trimmed = true;
      }
    }
  }
  return name;
}

}  // namespace

// ---- TControl ----

void TControl::FillAccessible(AccessibleBuilder& builder, int parent) {
  AccessibleElement element;
  // The element is described fully before it is added, and its parts are filled only after Add
  // returns its index, because the parts are added under that index and some copy states from it.
  element.id = AccessibleIdOf();
  DescribeAccessible(element);
  const int self = builder.Add(parent, std::move(element));
  FillAccessibleParts(builder, self);
}

void TControl::DescribeAccessible(AccessibleElement& element) {
  element.role = AccRole::Grouping;
  // An accessible name set on the control wins over the caption; the hint becomes the description.
  element.name = accessibleName_.empty() ? Caption() : accessibleName_;
  element.description = Hint();
  if (!Enabled()) element.states |= asDisabled;
  if (!Showing()) element.states |= asInvisible;
  if (accessibleLive_) element.states |= asLive;
  element.bounds = ScreenBounds(*this);
}

// Part 0 stands for the control itself; the live flag decides whether the change is announced as
// live.
void TControl::AccessibleTextChanged() { RaiseAccessibleChange(AccEvent::NameChanged, *this, 0, accessibleLive_); }

// ---- TWinControl ----

void TWinControl::DescribeAccessible(AccessibleElement& element) {
  TControl::DescribeAccessible(element);
  if (TabStop() && CanFocus()) element.states |= asFocusable;
  // A focused control is reported focusable even when it is not a tab stop.
  if (Focused()) element.states |= asFocused | asFocusable;
}

void TWinControl::FillAccessibleParts(AccessibleBuilder& builder, int self) {
  // Counting the children already present keeps parts added before the controls (a form's
  // non-control objects) out of the label pairing below.
  const std::size_t first = builder.At(self).children.size();
  for (TControl* child : controls_) child->FillAccessible(builder, self);
  // An unnamed field is named by the static text just before it, its label.
  const std::vector<int> children = builder.At(self).children;
  // Starting at first + 1 pairs each child only with the sibling just before it among the
  // controls; a label elsewhere names nothing.
  for (std::size_t i = first + 1; i < children.size(); ++i) {
    AccessibleElement& field = builder.At(children[i]);
    const AccessibleElement& before = builder.At(children[i - 1]);
    if (field.role == AccRole::EditableText && field.name.empty() && before.role == AccRole::StaticText) {
      field.name = LabelName(before.name);
    }
  }
}

bool TWinControl::FocusAccessible(std::uint32_t part) {
  // Only the control itself (part 0) takes focus; the result is whether the focus really arrived,
  // not whether it was asked for.
  if (part != 0 || !CanFocus()) return false;
  SetFocus();
  return Focused();
}

// ---- TCustomForm ----

void TCustomForm::DescribeAccessible(AccessibleElement& element) {
  TWinControl::DescribeAccessible(element);
  element.role = AccRole::Window;
  // A form is a window, not a focus target, so the focusable state from TWinControl is cleared;
  // active is set only when its window is the desktop's active one.
  element.states &= AccStates(~asFocusable);
  if (HandleAllocated() && Desktop::current().activeWindow() == WindowHandle()) element.states |= asActive;
}

void TCustomForm::FillAccessibleParts(AccessibleBuilder& builder, int self) {
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    // Controls are skipped here because the TWinControl pass adds them from the control list; only
    // other components that are accessible objects are added, and they go before the controls.
    if (dynamic_cast<TControl*>(component) != nullptr) continue;
    if (auto* object = dynamic_cast<AccessibleObject*>(component)) object->FillAccessible(builder, self);
  }
  TWinControl::FillAccessibleParts(builder, self);
}

// ---- TButton, TLabel, TStatusBar ----

void TButton::DescribeAccessible(AccessibleElement& element) {
  TCustomControl::DescribeAccessible(element);
  element.role = AccRole::PushButton;
  element.action = "press";
}

// The action goes through Click, the same path a mouse click takes, and is refused for any part
// but the button itself or while disabled.
bool TButton::DoAccessibleAction(std::uint32_t part) {
  if (part != 0 || !Enabled()) return false;
  Click();
  return true;
}

void TLabel::DescribeAccessible(AccessibleElement& element) {
  TCustomControl::DescribeAccessible(element);
  element.role = AccRole::StaticText;
  // A live label also reports its caption as its value, so a change of text shows up in the value.
  if (AccessibleLive()) element.value = element.name;
}

void TStatusBar::DescribeAccessible(AccessibleElement& element) {
  TCustomControl::DescribeAccessible(element);
  element.role = AccRole::StatusBar;
}

void TStatusBar::FillAccessibleParts(AccessibleBuilder& builder, int self) {
  const gdi::Point origin = ClientToScreen({0, 0});
  // In simple mode the bar has exactly one panel, holding the simple text and covering the whole
  // bar.
  const int panels = simplePanel_ ? 1 : panels_.Count();
  for (int i = 0; i < panels; ++i) {
    AccessibleElement panel;
    panel.id = AccessibleIdOf(AccPart::Item(i));
    panel.role = AccRole::StaticText;
    panel.name = simplePanel_ ? simpleText_ : panels_.Items(i)->Text();
    // Each panel copies only the bar's invisible and disabled states from the element already
    // added for the bar.
    panel.states = builder.At(self).states & (asInvisible | asDisabled);
    // PanelRect is in client coordinates, so it is moved by the bar's screen origin.
    panel.bounds = simplePanel_ ? ScreenBounds(*this) : PanelRect(i).offsetBy(origin.x, origin.y);
    builder.Add(self, std::move(panel));
  }
  TCustomControl::FillAccessibleParts(builder, self);
}

// ---- TEdit ----

void TEdit::DescribeAccessible(AccessibleElement& element) {
  TWinControl::DescribeAccessible(element);
  element.role = AccRole::EditableText;
  // Clearing the name leaves it empty so that TWinControl::FillAccessibleParts can name the field
  // from the label before it.
  element.name.clear();  // a field is named by its label, not by its text
  element.value = Text();
  if (!passwordChar_.empty()) {
    std::string hidden;
    // One mask string per code point, not per byte: "héllo" is five code points, so a mask of "*"
    // gives "*****".
    for (std::size_t i = 0, n = gdi::decodeUtf8(element.value).size(); i < n; ++i) hidden += passwordChar_;
    element.value = hidden;
  }
  if (readOnly_) element.states |= asReadOnly;
  element.selectionStart = SelStart();
  // The end is start plus length and the caret is put at that end.
  element.selectionEnd = element.selectionStart + SelLength();
  element.caret = element.selectionEnd;
}

bool TEdit::SetAccessibleValue(std::uint32_t part, const std::string& value) {
  if (part != 0 || readOnly_ || !Enabled()) return false;
  SetTextProperty(value);
  // After the text is replaced the caret goes after its last character, counted in code points,
  // with nothing selected.
  SetSel(int(gdi::decodeUtf8(value).size()), 0);
  return true;
}

bool TEdit::SetAccessibleTextSelection(std::uint32_t part, int start, int end) {
  // Only an ordered, non-negative range on the field itself is accepted; the range is passed on as
  // a start and a length.
  if (part != 0 || start < 0 || end < start) return false;
  SetSel(start, end - start);
  return true;
}

// ---- TListView ----

void TListView::DescribeAccessible(AccessibleElement& element) {
  TWinControl::DescribeAccessible(element);
  element.role = AccRole::Table;
  element.rowCount = items_.Count();
  element.columnCount = columns_.Count();
  if (readOnly_) element.states |= asReadOnly;
}

void TListView::FillAccessibleParts(AccessibleBuilder& builder, int self) {
  // Headers, rows and cells all take the table's invisible and disabled states.
  const AccStates inherited = builder.At(self).states & (asInvisible | asDisabled);
  const bool focused = Focused();
  const int columns = columns_.Count();
  // Geometry: the rows are as high as the first one and the columns stand where the first
  // row's cells do; asking the window once per column keeps a long table cheap.
  gdi::Point origin = ClientToScreen({0, 0});
  gdi::Rect client;
  gdi::Rect firstRow;
  std::vector<gdi::Rect> columnRects(static_cast<std::size_t>(columns));
  std::vector<gdi::Rect> headerRects(static_cast<std::size_t>(columns));
  // Without a window the rectangles stay default, so every bound is empty and each row's rectangle
  // misses the empty client area, marking it offscreen.
  if (HandleAllocated()) {
    Desktop& desktop = Desktop::current();
    origin = desktop.clientToScreen(WindowHandle(), {0, 0});
    client = desktop.clientRect(WindowHandle());
    const HWND header = user::hwndFromLParam(desktop.sendMessage(WindowHandle(), cc::LVM_GETHEADER));
    const gdi::Point headerOrigin = header ? desktop.clientToScreen(header, {0, 0}) : origin;
    const bool rows = items_.Count() > 0 && items_.shown_ > 0;
    if (rows) {
      // LVM_GETITEMRECT reads the kind of rectangle from the left field and the item from wParam,
      // here item 0.
      firstRow.left = cc::LVIR_BOUNDS;
      desktop.sendMessage(WindowHandle(), cc::LVM_GETITEMRECT, 0, user::toLParam(&firstRow));
    }
    for (int c = 0; c < columns; ++c) {
      gdi::Rect r;
      if (header && desktop.sendMessage(header, cc::HDM_GETITEMRECT, WPARAM(c), user::toLParam(&r)) != 0) {
        headerRects[std::size_t(c)] = r.offsetBy(headerOrigin.x, headerOrigin.y);
      }
      if (rows) {
        // For LVM_GETSUBITEMRECT the left field carries the kind and the top the column; column 0
        // asks for the label because its full bounds are the whole row.
        r = gdi::Rect{c == 0 ? cc::LVIR_LABEL : cc::LVIR_BOUNDS, c, 0, 0};
        if (desktop.sendMessage(WindowHandle(), cc::LVM_GETSUBITEMRECT, 0, user::toLParam(&r)) != 0) columnRects[std::size_t(c)] = r;
      }
    }
  }
  for (int c = 0; c < columns; ++c) {
    AccessibleElement header;
    header.id = AccessibleIdOf(AccPart::Header(c));
    header.role = AccRole::ColumnHeader;
    header.name = columns_.Items(c)->Caption();
    header.states = inherited;
    header.column = c;
    header.bounds = headerRects[std::size_t(c)];
    builder.Add(self, std::move(header));
  }
  // A row's place is the first row's moved down by r row heights; with 20-pixel rows, row 3 sits
  // 60 pixels below row 0, so rows scrolled away fall outside the client area.
  const int rowHeight = firstRow.height();
  for (int r = 0; r < items_.Count(); ++r) {
    TListItem* item = items_.Item(r);
    const bool selected = item->Selected();
    AccessibleElement row;
    row.id = AccessibleIdOf(AccPart::Row(r));
    row.role = AccRole::TableRow;
    row.name = item->Caption();
    row.row = r;
    row.states = inherited | asSelectable | (selected ? asSelected : 0);
    if (focused && item->Focused()) row.states |= asFocused;
    // Rows, and their cells, offer "activate" only when a double-click handler exists, matching
    // what ActivateRow accepts.
    if (OnDblClick) row.action = "activate";
    const gdi::Rect rowRect = firstRow.offsetBy(0, r * rowHeight);
    if (rowRect.intersection(client).isEmpty()) row.states |= asOffscreen;
    row.bounds = rowRect.offsetBy(origin.x, origin.y);
    // Cells inherit the row's visibility, disabled, offscreen and selected states but neither
    // focus nor selectability.
    const AccStates cellStates = row.states & (asInvisible | asDisabled | asOffscreen | asSelected);
    const std::string action = row.action;
    const int rowIndex = builder.Add(self, std::move(row));
    for (int c = 0; c < columns; ++c) {
      AccessibleElement cell;
      cell.id = AccessibleIdOf(AccPart::Cell(r, c));
      cell.role = AccRole::TableCell;
      // Column 0 shows the caption and column c shows sub-item c - 1; a column with no sub-item,
      // such as column 3 of an item with one sub-item, gets an empty name.
      cell.name = c == 0 ? item->Caption() : (c - 1 < item->SubItems().Count() ? item->SubItems().Strings(c - 1) : std::string());
      cell.row = r;
      cell.column = c;
      cell.states = cellStates;
      cell.action = action;
      const gdi::Rect& column = columnRects[std::size_t(c)];
      cell.bounds = gdi::Rect{column.left, column.top + r * rowHeight, column.right, column.bottom + r * rowHeight}.offsetBy(origin.x, origin.y);
      builder.Add(rowIndex, std::move(cell));
    }
  }
}

bool TListView::ActivateRow(int row) {
  // Activation selects the row and then runs the double-click path, as a mouse double-click would.
  if (!OnDblClick || row < 0 || row >= items_.Count() || !Enabled()) return false;
  SetItemIndex(row);
  DblClick();
  return true;
}

bool TListView::DoAccessibleAction(std::uint32_t part) {
  // Parts numbered below Row(0), the table itself among them, have no action.
  if (part < AccPart::Row(0)) return false;
  return ActivateRow(AccPart::RowOf(part));
}

bool TListView::SelectAccessible(std::uint32_t part, bool selected) {
  const int row = AccPart::RowOf(part);
  if (part < AccPart::Row(0) || row >= items_.Count()) return false;
  // Selecting in a single-select table makes the row the item index and gives it the focus;
  // otherwise the row's own selection is set or cleared, leaving the others alone.
  if (selected && !multiSelect_) {
    SetItemIndex(row);
    items_.Item(row)->SetFocused(true);
  } else {
    items_.Item(row)->SetSelected(selected);
  }
  return true;
}

void TListView::CellTextChanged(const TListItem& item, int column) {
  // Nothing is raised while no one listens or for a column the table does not have.
  if (!AccessibilityListening() || column >= columns_.Count()) return;
  RaiseAccessibleChange(AccEvent::NameChanged, *this, AccPart::Cell(item.Index(), column), true);
}

}  // namespace classlib
