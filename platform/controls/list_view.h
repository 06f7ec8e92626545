// The list-view control, window class "SysListView32": rows of a caption and sub-items,
// columns with a "SysHeader32" column header child, report view complete and list, icon
// and small-icon views, single and multiple selection with a focus row, grid lines,
// full-row selection, keyboard and wheel scrolling, a hidden scroll state of its own
// (SBM_GETSCROLLINFO answers it; LVM_SCROLL, WM_VSCROLL and WM_HSCROLL move it), in-place
// editing of captions with an "Edit" child, and the LVN_/NM_ notifications in WM_NOTIFY.
//
// The header is created when the first column is inserted (or LVM_GETHEADER asks for it), so
// that whoever took over the list view's window procedure sees its WM_PARENTNOTIFY. Column
// widths and the display order live in the header: dragging a divider or a section there
// changes the columns. LVN_ENDLABELEDIT is answered TRUE to accept an edited caption. Every
// change of the scroll position is told with LVN_ENDSCROLL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/control_messages.h"
#include "platform/controls/image_list.h"
#include "platform/user/desktop.h"

namespace controls {

void registerListViewClass(user::Desktop& desktop);

// A thin C++ face over the messages.
class ListView {
 public:
  ListView() = default;
  explicit ListView(HWND hwnd) : hwnd_(hwnd) {}
  // Creates a child list view (registering the classes if needed).
  static ListView create(HWND parent, const gdi::Rect& bounds, DWORD style = LVS_REPORT, DWORD exStyle = 0,
                         std::intptr_t id = 0);

  HWND hwnd() const { return hwnd_; }
  HWND header() const;

  int insertColumn(int index, std::string_view caption, int width, int fmt = LVCFMT_LEFT) const;
  int columnWidth(int column) const;
  void setColumnWidth(int column, int width) const;
  std::vector<int> columnOrder() const;
  void setColumnOrder(const std::vector<int>& order) const;

  // Appends a row when index is past the end; returns the row's index.
  int insertItem(int index, std::string_view caption) const;
  int addItem(std::string_view caption) const { return insertItem(count(), caption); }
  void setItemText(int item, int subItem, std::string_view text) const;
  std::string itemText(int item, int subItem = 0) const;
  bool deleteItem(int item) const;
  void deleteAllItems() const;
  int count() const;

  bool isSelected(int item) const;
  void setSelected(int item, bool on) const;
  int selectedCount() const;
  // The first selected row, or -1.
  int selectedIndex() const;
  int focusedIndex() const;
  void setFocused(int item) const;

  int topIndex() const;
  int countPerPage() const;
  bool ensureVisible(int item, bool partialOk = false) const;
  void scroll(int dx, int dy) const;
  gdi::Rect itemRect(int item, int part = LVIR_BOUNDS) const;
  gdi::Rect subItemRect(int item, int subItem, int part = LVIR_BOUNDS) const;
  LVHITTESTINFO hitTest(gdi::Point client) const;
  SCROLLINFO scrollInfo(int bar) const;

  void setExtendedStyle(DWORD mask, DWORD style) const;
  DWORD extendedStyle() const;
  void setView(DWORD view) const;
  void setFont(const gdi::Font& font) const;
  void setBackgroundColor(gdi::Color color) const;
  void setTextColor(gdi::Color color) const;
  void setImageList(WPARAM which, HIMAGELIST images) const;
  HWND editLabel(int item) const;

 private:
  LRESULT send(UINT msg, WPARAM w = 0, LPARAM l = 0) const;
  HWND hwnd_;
};

}  // namespace controls
