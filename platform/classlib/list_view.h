// The list view component: the platform's "SysListView32" with its columns and rows kept by
// the component, so that they survive the window being made again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/alignment.h"
#include "platform/classlib/collection.h"
#include "platform/classlib/string_list.h"
#include "platform/classlib/win_control.h"

namespace controls {
struct NMLVDISPINFO;
}  // namespace controls

namespace classlib {

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
const EnumInfo& ViewStyleInfo();

class TListView;
class TListItem;
class TListItems;

class TListColumn : public TCollectionItem {
 public:
  explicit TListColumn(TCollection* collection) : TCollectionItem(collection) {}
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The width as the window has it now (a divider drag changes it).
  int Width() const;
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 private:
  friend class TListView;
  TListView* ListView() const;
  std::string caption_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

// The texts of a row's further columns: each change is handed to the row, which sends the
// window only the cells that changed.
class TListSubItems : public TStringList {
 public:
  explicit TListSubItems(TListItem* item) : item_(item) {}

 protected:
  void Changed(int first, int end) override;

 private:
  TListItem* item_;
};

// One row: a caption and the texts of the further columns. A row keeps its own index, so that
// changing one of its cells costs the same however many rows the list holds.
class TListItem {
 public:
  explicit TListItem(TListItems* owner);
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TStringList& SubItems() { return subItems_; }
  const TStringList& SubItems() const { return subItems_; }
  int Index() const;
  bool Selected() const;
  void SetSelected(bool selected);
  bool Focused() const;
  void SetFocused(bool focused);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  void* Data = nullptr;
  // Scrolls the row into view.
  void MakeVisible();
  TListView* ListView() const;

 private:
  friend class TListItems;
  friend class TListView;
  friend class TListSubItems;
  // The window's row of this item, or -1 while the window does not show it as it is (no
  // window, or a change bracketed by BeginUpdate not yet shown).
  int ShownIndex() const;
  unsigned State() const;
  void SetState(unsigned state, unsigned mask);
  void SubItemsChanged(int first, int end);
  TListItems* owner_;
  std::string caption_;
  TListSubItems subItems_;
  mutable int index_ = 0;  // right while below the owner's numbered_ count
  int imageIndex_ = -1;
  unsigned savedState_ = 0;  // selection and focus while the window does not show the row
};

// The rows of a list view. Adding a row, changing a cell and asking a row's index take the
// same time however many rows there are; inserting or deleting in the middle moves the rows
// after it once. Between BeginUpdate and EndUpdate the window is told nothing of the rows
// added, inserted or deleted; EndUpdate sends it the rows from the first one that changed.
class TListItems {
 public:
  explicit TListItems(TListView* owner) : owner_(owner) {}
  TListItems(const TListItems&) = delete;
  TListItems& operator=(const TListItems&) = delete;

  int Count() const { return int(items_.size()); }
  TListItem* Item(int index) const;  // EListError when out of range
  TListItem* operator[](int index) const { return Item(index); }
  TListItem* Add();
  TListItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int IndexOf(const TListItem* item) const;
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  TListView* Owner() const { return owner_; }

 private:
  friend class TListView;
  friend class TListItem;
  void Renumber() const;
  // Rows from index on are about to move: the window's selection and focus of the ones it
  // shows are kept in the rows, and the window is no longer taken to show them.
  void Unshow(int index);
  bool Shows(int index) const;
  TListView* owner_;
  std::vector<std::unique_ptr<TListItem>> items_;
  mutable int numbered_ = 0;  // items_[0, numbered_) know their index
  int shown_ = 0;             // with a window: it shows items_[0, shown_) as they are
  int updateCount_ = 0;
};

// Brackets changes of the rows with BeginUpdate and EndUpdate, ending the bracket also when an
// exception leaves the scope, so that the rows added before it are shown.
class TListItemsUpdate {
 public:
  explicit TListItemsUpdate(TListItems& items) : items_(items) { items_.BeginUpdate(); }
  ~TListItemsUpdate() { items_.EndUpdate(); }
  TListItemsUpdate(const TListItemsUpdate&) = delete;
  TListItemsUpdate& operator=(const TListItemsUpdate&) = delete;

 private:
  TListItems& items_;
};

class TListView : public TWinControl {
 public:
  explicit TListView(TComponent* owner);
  ~TListView() override;
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TOwnedCollection<TListColumn>& Columns() { return columns_; }
  TListItems& Items() { return items_; }
  // The first selected row (nullptr: none); setting selects only that row.
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  // The index of the first selected row, -1 for none; setting selects only that row.
  int ItemIndex() const;
  void SetItemIndex(int index);
  int SelCount() const;
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* item);
  int TopIndex() const;
  int VisibleRowCount() const;
  TListItem* GetItemAt(int x, int y) const;

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle style);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool value);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool value);
  bool ColumnDrag() const { return columnDrag_; }  // "FullDrag"
  void SetColumnDrag(bool value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  bool ShowColumnHeaders() const { return showColumnHeaders_; }
  void SetShowColumnHeaders(bool value);
  // The column order as the header shows it (indexes of Columns).
  std::vector<int> ColumnOrder() const;

  TNotifyEvent OnChange;
  std::function<void(TObject* Sender, TListItem* Item, bool Selected)> OnSelectItem;
  std::function<void(TObject* Sender, TListItem* Item, std::string& S)> OnEdited;

  void WndProc(TMessage& message) override;

  // A row's activation, as a double-click or Return on it: selects it and runs OnDblClick.
  // False when the table has no such action or no such row.
  bool ActivateRow(int row);
  bool DoAccessibleAction(std::uint32_t part) override;
  bool SelectAccessible(std::uint32_t part, bool selected) override;
  // Below the selected row's caption, as a person reading the row would expect the menu.
  gdi::Point KeyboardPopupPoint() override;

 protected:
  void DescribeAccessible(AccessibleElement& element) override;
  // Column headers, then the rows with their cells.
  void FillAccessibleParts(AccessibleBuilder& builder, int self) override;
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandleDone() override;
  void SaveWindowState() override;
  // The window paints its rows in Color and their texts in Font's colour.
  void ColorChanged() override;
  void FontChanged() override;

 private:
  friend class TListItems;
  friend class TListItem;
  friend class TListColumn;
  void SetExtendedStyle();
  void SendColors();
  void RebuildColumns();
  void InsertRow(int index);
  void SendCaption(int index);
  void SendSubItem(int index, int subItem);
  // A cell's text changed: assistive technology hears of it (throttled: a table can change
  // row after row).
  void CellTextChanged(const TListItem& item, int column);
  void AnswerCellText(controls::NMLVDISPINFO& info) const;
  // The window's rows from first on are replaced by the items from first on.
  void ShowRowsFrom(int first);
  void RebuildRows();
  unsigned RowState(int index) const;
  void SetRowState(int index, unsigned state, unsigned mask);
  // The first row from the rows the window does not show yet with state in its saved state.
  TListItem* FirstUnshown(unsigned state) const;
  user::LRESULT Send(user::UINT msg, user::WPARAM wParam = 0, user::LPARAM lParam = 0) const;
  void HandleNotify(TMessage& message);

  TOwnedCollection<TListColumn> columns_;
  TListItems items_;
  TViewStyle viewStyle_ = vsIcon;
  bool gridLines_ = false;
  bool rowSelect_ = false;
  bool columnDrag_ = false;
  bool readOnly_ = false;
  bool multiSelect_ = false;
  bool hideSelection_ = true;
  bool showColumnHeaders_ = true;
  std::vector<int> savedOrder_;
};

}  // namespace classlib
