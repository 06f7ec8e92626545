// The list view's own state and behaviour, behind the window procedure of "SysListView32".
// Private to platform/controls: list_view_messages.cpp (the window procedure and a handler per
// message), list_view.cpp (rows and columns), list_view_layout.cpp (geometry and scrolling),
// list_view_paint.cpp (painting) and list_view_input.cpp (mouse, keyboard, selection and
// in-place editing) share it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/control_messages.h"
#include "platform/controls/image_list.h"
#include "platform/user/desktop.h"

namespace controls {

class ListViewWindow {
 public:
  explicit ListViewWindow(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  struct Column {
    std::string text;
    int fmt = LVCFMT_LEFT;
    int width = 0;
    int image = -1;
    int subItem = 0;
  };
  // The texts a row keeps itself.
  struct RowTexts {
    std::string text;
    std::vector<std::string> subItems;  // sub-item 1 at index 0
  };
  // A row takes little room of its own: a table of many rows whose texts the parent supplies
  // holds little more than their states.
  struct Row {
    std::unique_ptr<RowTexts> texts;  // none: the texts are empty, or the parent's
    LPARAM lParam = 0;
    int image = -1;
    UINT state = 0;
    bool textCallback = false;  // every cell's text is asked of the parent
  };

  // ---- the window procedure's handlers (list_view_messages.cpp) ----
  // Each unpacks one message's parameters and gives its answer.
  LRESULT handleListMessage(UINT msg, WPARAM wParam, LPARAM lParam);  // the LVM_ messages
  LRESULT onDestroy();
  LRESULT onSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT onResize(bool styleChanged);
  LRESULT onFocusChanged(UINT notification);
  LRESULT onPaint(WPARAM wParam);
  LRESULT onButtonUpMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT onCaptureChanged(LPARAM lParam);
  LRESULT onTimer(WPARAM wParam, LPARAM lParam);
  LRESULT onScrollBar(int bar, WPARAM wParam);
  LRESULT onGetScrollInfo(WPARAM bar, LPARAM lParam);
  LRESULT onSetColor(std::optional<gdi::Color>& slot, LPARAM lParam);
  LRESULT onSetRowColors(LPARAM lParam);
  LRESULT onSetImageList(WPARAM which, LPARAM lParam);
  LRESULT onSetItemCount(WPARAM rows);
  LRESULT onInsertItem(LPARAM lParam);
  LRESULT onSetItem(LPARAM lParam);
  LRESULT onGetItem(LPARAM lParam);
  LRESULT onSetItemText(WPARAM row, LPARAM lParam);
  LRESULT onGetItemText(WPARAM row, LPARAM lParam);
  LRESULT onSetItemState(WPARAM row, LPARAM lParam);
  LRESULT onGetItemState(WPARAM row, LPARAM mask) const;
  LRESULT onFindItem(WPARAM start, LPARAM lParam) const;
  LRESULT onGetStringWidth(LPARAM lParam) const;
  LRESULT onRedrawItems(WPARAM first, LPARAM last);
  LRESULT onGetItemRect(WPARAM row, LPARAM lParam);
  LRESULT onGetSubItemRect(WPARAM row, LPARAM lParam);
  LRESULT onHitTest(LPARAM lParam, bool subItems);
  LRESULT onGetTopIndex();
  LRESULT onGetOrigin(LPARAM lParam) const;
  LRESULT onInsertColumn(WPARAM index, LPARAM lParam);
  LRESULT onSetColumn(WPARAM index, LPARAM lParam);
  LRESULT onGetColumn(WPARAM index, LPARAM lParam) const;
  LRESULT onGetColumnWidth(WPARAM index);
  LRESULT onSetColumnWidth(WPARAM index, LPARAM lParam);
  LRESULT onGetColumnOrder(WPARAM count, LPARAM lParam) const;
  LRESULT onSetColumnOrder(WPARAM count, LPARAM lParam);
  LRESULT onSetExtendedStyle(WPARAM mask, LPARAM lParam);
  LRESULT onSetView(WPARAM newView);

  user::Desktop& desktop() const { return user::Desktop::current(); }
  DWORD style() const { return desktop().style(hwnd_); }
  DWORD view() const { return style() & LVS_TYPEMASK; }
  bool validItem(int i) const { return i >= 0 && i < count(); }
  int count() const { return int(rows_.size()); }

  // ---- rows and columns (list_view.cpp) ----
  int insertItem(const LVITEM& item);
  bool deleteItem(int i);
  bool deleteAllItems();
  bool setItem(const LVITEM& item);
  bool getItem(LVITEM& item) const;
  // A cell's text, asked of the parent for a row whose texts it supplies (which may run any
  // code of the parent: no reference into rows_ is held across the call).
  std::string cellText(int item, int subItem) const;
  bool setCellText(int item, int subItem, std::string_view text);
  // The row's texts are the parent's from now on.
  bool setTextCallback(int item);
  int insertColumn(int index, const LVCOLUMN& column);
  bool deleteColumn(int index);
  bool setColumn(int index, const LVCOLUMN& column);
  bool getColumn(int index, LVCOLUMN& column) const;
  void ensureHeader();
  void syncFromHeader();
  void updateHeaderStyle();
  LRESULT onNotify(NMHDR* hdr, LPARAM lParam);
  LRESULT notifyParent(NMHDR& hdr) const;
  LRESULT notifyParent(UINT code) const;
  int nextItem(int start, UINT flags) const;
  int findItem(int start, const LVFINDINFO& find) const;
  bool sortItems(PFNLVCOMPARE compare, LPARAM sortParam);
  void contentChanged();

  // ---- geometry and scrolling (list_view_layout.cpp) ----
  gdi::Rect client() const { return desktop().clientRect(hwnd_); }
  int rowHeight() const;
  int headerHeight() const;
  int totalWidth() const;
  int labelColumnWidth();  // list and small-icon cell width
  gdi::Size iconCell() const;
  int rowsPerColumn() const;
  int itemsPerRow();
  int countPerPage();
  int columnLeft(int column) const;  // report: the column's left edge, unscrolled
  gdi::Rect itemRect(int i, int part);
  gdi::Rect subItemRect(int i, int subItem, int part);
  gdi::Rect contentSize();
  LVHITTESTINFO hitTest(gdi::Point pt);
  SCROLLINFO scrollInfo(int bar);
  void scrollBy(int dx, int dy);
  void scrollTo(int x, int y);
  bool ensureVisible(int i, bool partialOk);
  void clampScroll();
  void positionHeader();

  // ---- painting (list_view_paint.cpp) ----
  void paint(gdi::DeviceContext& dc, const gdi::Rect& area);
  void paintReport(gdi::DeviceContext& dc, const gdi::Rect& area);
  void paintIconItem(gdi::DeviceContext& dc, int i);
  void drawCellText(gdi::DeviceContext& dc, const std::string& text, gdi::Rect r, int fmt);
  gdi::Color background() const;
  gdi::Color textColor() const;
  void invalidateItem(int i);

  // ---- input, selection, in-place editing (list_view_input.cpp) ----
  bool setItemState(int i, UINT state, UINT mask);
  void selectOnly(int i);
  void clearSelectionExcept(int keep);
  void selectRange(int from, int to);
  void setFocusItem(int i);
  void clickSelect(int item, bool ctrl, bool shift);
  void onButtonDown(UINT msg, WPARAM keys, gdi::Point pt);
  void onButtonUp(UINT msg, gdi::Point pt);
  void onKeyDown(UINT key);
  void onWheel(int delta);
  int neighbour(int from, UINT key);
  void sendItemActivate(UINT code, const LVHITTESTINFO& hit);
  HWND beginEdit(int item);
  void endEdit(bool commit);

  HWND hwnd_;
  std::vector<Row> rows_;
  std::vector<Column> columns_;
  std::vector<int> order_;  // display position -> column
  HWND header_;
  DWORD exStyle_ = 0;
  gdi::Font font_;
  std::optional<gdi::Color> bkColor_, textColor_, textBkColor_;
  ListViewRowColors rowColors_;
  // A selected row's fill and text, focused or not, and the grid's colour.
  gdi::Color selectionColor(bool focused) const;
  gdi::Color selectionTextColor(bool focused) const;
  HIMAGELIST smallImages_ = nullptr;
  HIMAGELIST normalImages_ = nullptr;

  int topIndex_ = 0;     // report: first row shown
  int firstColumn_ = 0;  // list: first column of rows shown
  int scrollX_ = 0;      // report, icon views: pixels
  int scrollY_ = 0;      // icon views: pixels
  int wheelRemainder_ = 0;
  int labelWidthCache_ = -1;

  int focusItem_ = -1;
  int selectionMark_ = -1;
  int selectedCount_ = 0;
  int lastSelected_ = -1;  // the row selected last: with one selected row, no search is needed

  // A press on the list view waits for its release (click notifications, in-place editing).
  bool pressed_ = false;
  int pendingEdit_ = -1;  // a second click on the only selected row edits it after a pause

  HWND editor_;
  int editItem_ = -1;
  bool ending_ = false;
};

// Timer of the list view that starts editing a clicked row once no double-click came.
inline constexpr user::UINT_PTR kListViewEditTimerId = 0x1ED1;

}  // namespace controls
