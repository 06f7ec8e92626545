// The list view and its column header driven through messages and injected input: the
// header child and its hit testing, divider drags and column reordering, selection by mouse
// and keyboard, wheel and message scrolling, row rectangles, in-place editing, the click
// notifications, and the painted selection and grid lines.
#include <functional>

#include "platform/controls/header_control.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/system_colors.h"
#include "tests/platform/controls/controls_fixture.h"

namespace controls_test {
namespace {

using ::testing::ElementsAre;

// One WM_NOTIFY flattened into a record; fields the code does not carry keep their defaults of
// item -1, subItem 0, newState 0 and no text.
struct Notice {
  UINT code;
  int item;
  int subItem;
  UINT newState;
  std::string text;
  bool hasText;
};

// Fixture whose parent logs every list view and header notice and answers each one from a per-code
// table.
class ListViewTest : public ControlsTest {
 protected:
  // Installed at construction so every notice is caught, including those sent while a table is
  // built; makeTable then clears them.
  ListViewTest() {
    on(top, WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l) { return recordNotice(fromLParam<NMHDR>(l)); });
  }

  // Casts the header to the structure its code comes with. LVN_GETDISPINFO is answered and never
  // logged: it is counted and filled from supplyText when that is set, and it returns 0 whatever
  // `answers` holds. Codes from HDN_ENDDRAG through HDN_ITEMCHANGING keep only the header item.
  LRESULT recordNotice(NMHDR* hdr) {
    Notice n{hdr->code, -1, 0, 0, {}, false};
    const UINT c = hdr->code;
    if (c == LVN_ITEMCHANGED || c == LVN_ITEMCHANGING || c == LVN_COLUMNCLICK || c == LVN_INSERTITEM ||
        c == LVN_DELETEITEM) {
      const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
      n.item = nm->iItem;
      n.subItem = nm->iSubItem;
      n.newState = nm->uNewState;
    } else if (c == NM_CLICK || c == NM_DBLCLK || c == NM_RCLICK) {
      const auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
      n.item = nm->iItem;
      n.subItem = nm->iSubItem;
    } else if (c == LVN_BEGINLABELEDIT || c == LVN_ENDLABELEDIT) {
      const auto* nm = reinterpret_cast<NMLVDISPINFO*>(hdr);
      n.item = nm->item.iItem;
      n.text = nm->item.text;
      n.hasText = nm->hasText;
    } else if (c == LVN_GETDISPINFO) {
      auto* nm = reinterpret_cast<NMLVDISPINFO*>(hdr);
      ++textsAsked;
      if (supplyText) nm->item.text = supplyText(nm->item.iItem, nm->item.iSubItem);
      return 0;
    } else if (c >= HDN_ENDDRAG && c <= HDN_ITEMCHANGING) {
      n.item = reinterpret_cast<NMHEADER*>(hdr)->iItem;
    }
    notices.push_back(n);
    // A code present in `answers` returns its mapped value, for example 1 for HDN_BEGINTRACK to
    // refuse a track; any other code returns 0.
    if (auto it = answers.find(c); it != answers.end()) return it->second;
    return 0;
  }

  // Keeps the matching codes in the order they arrived, repeats included, so a test can check a
  // sequence while ignoring other codes.
  std::vector<UINT> codes(std::initializer_list<UINT> keep) const {
    std::vector<UINT> out;
    for (const Notice& n : notices)
      if (std::find(keep.begin(), keep.end(), n.code) != keep.end()) out.push_back(n.code);
    return out;
  }
  // Searches newest first. The pointer refers into `notices`, so any later push_back or clear
  // leaves it dangling.
  const Notice* last(UINT code) const {
    for (auto it = notices.rbegin(); it != notices.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }

  // A report-view table of `rows` rows and three columns 100, 120 and 80 wide.
  ListView makeTable(int rows, DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS, DWORD ex = 0) {
    // Built under top with control id 5; the rows come from addItem, and setItemText fills cells 1
    // and 2.
    ListView lv = ListView::create(top, RECT::fromSize(10, 10, 400, 300), style, ex, 5);
    lv.insertColumn(0, "Name", 100);
    lv.insertColumn(1, "Description", 120);
    lv.insertColumn(2, "Count", 80, LVCFMT_RIGHT);
    for (int i = 0; i < rows; ++i) {
      lv.addItem("row " + std::to_string(i));
      // Row i reads "row i", "about i" and i * 10, so later tests can tell rows apart by any cell.
      lv.setItemText(i, 1, "about " + std::to_string(i));
      lv.setItemText(i, 2, std::to_string(i * 10));
    }
    // The pump and the clears come after building, so a test sees only the notices and log entries
    // caused by its own actions.
    pump();
    notices.clear();
    log.clear();
    return lv;
  }

  // The screen point in the middle of a row, x pixels from the list view's left edge.
  POINT rowPoint(const ListView& lv, int row, int x = 30) const {
    const RECT r = lv.itemRect(row);
    // The y value is the vertical middle of the row's rectangle, which keeps the point inside the
    // row however tall rows are.
    return at(lv.hwnd(), {x, (r.top + r.bottom) / 2});
  }
  // y = 5 lies inside the header's sections.
  POINT headerPoint(const ListView& lv, int x) const { return at(lv.header(), {x, 5}); }
  // Walks every row in index order, so the result is ascending.
  std::vector<int> selectedRows(const ListView& lv) const {
    std::vector<int> out;
    for (int i = 0; i < lv.count(); ++i)
      if (lv.isSelected(i)) out.push_back(i);
    return out;
  }

  std::vector<Notice> notices;
  std::map<UINT, LRESULT> answers;
  // The parent's answer to LVN_GETDISPINFO, and how many cells were asked for.
  std::function<std::string(int item, int subItem)> supplyText;
  int textsAsked = 0;
};

TEST_F(ListViewTest, TheHeaderIsAChildWindowWhoseCreationTheListViewHears) {
  ListView lv = ListView::create(top, RECT::fromSize(10, 10, 400, 300), LVS_REPORT);
  std::vector<std::string> created;
  const WindowProc own = desktop->windowProc(lv.hwnd());
  // The procedure is subclassed after create returns, so only children made later are heard. The
  // single expected entry shows the header is made once, while the columns are inserted.
  desktop->setWindowProc(lv.hwnd(), [&, own](HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PARENTNOTIFY && LOWORD(w) == WM_CREATE) created.push_back(desktop->className(hwndFromLParam(l)));
    return Desktop::callWindowProc(own, h, m, w, l);
  });
  lv.insertColumn(0, "A", 50);
  lv.insertColumn(1, "B", 60);
  EXPECT_THAT(created, ElementsAre("SysHeader32"));
  const HWND header = lv.header();
  EXPECT_EQ(desktop->parent(header), lv.hwnd());
  EXPECT_EQ(desktop->className(header), "SysHeader32");
  EXPECT_TRUE(desktop->isWindowVisible(header));
  EXPECT_EQ(desktop->sendMessage(header, HDM_GETITEMCOUNT), 2);
  RECT section;
  desktop->sendMessage(header, HDM_GETITEMRECT, 1, toLParam(&section));
  // Section 1 begins after column 0's 50 pixels and is 60 wide, so it spans 50 to 110.
  EXPECT_EQ(section.left, 50);
  EXPECT_EQ(section.right, 110);
  EXPECT_EQ(section.height(), desktop->clientRect(header).height());
  // Rows start under the header.
  lv.addItem("x");
  EXPECT_EQ(lv.itemRect(0).top, desktop->clientRect(header).height());
  // The header is placed with a changeable window position, so a procedure that took it
  // over can widen it.
  const WindowProc headerProc = desktop->windowProc(header);
  desktop->setWindowProc(header, [headerProc](HWND h, UINT m, WPARAM w, LPARAM l) {
    // The header's replacement procedure adds 4 to every proposed width, so the header ends up 4
    // pixels wider than the list view's new 300.
    if (m == WM_WINDOWPOSCHANGING) fromLParam<WINDOWPOS>(l)->cx += 4;
    return Desktop::callWindowProc(headerProc, h, m, w, l);
  });
  desktop->moveWindow(lv.hwnd(), 10, 10, 300, 200);
  EXPECT_EQ(desktop->windowRect(header).width(), 304);
}

TEST_F(ListViewTest, HeaderHitTestingReportsSectionsAndDividers) {
  ListView lv = makeTable(0);
  struct Case {
    int x, y;
    UINT flags;
    int item;
  };
  // Column edges fall at 100, 220 and 300. The divider zone around 100 runs from 96 to 103, so 95
  // and 104 are inside sections; 219 and 298 hit the dividers of items 1 and 2; 350 lies past the
  // last section.
  const Case cases[] = {
      {10, 5, HHT_ONHEADER, 0},   {95, 5, HHT_ONHEADER, 0},    {96, 5, HHT_ONDIVIDER, 0},
      {100, 5, HHT_ONDIVIDER, 0}, {103, 5, HHT_ONDIVIDER, 0},  {104, 5, HHT_ONHEADER, 1},
      {219, 5, HHT_ONDIVIDER, 1}, {298, 5, HHT_ONDIVIDER, 2},  {350, 5, HHT_NOWHERE, -1},
      {10, -1, HHT_ABOVE, -1},    {-5, 5, HHT_TOLEFT, -1},
  };
  for (const Case& c : cases) {
    HDHITTESTINFO info;
    info.pt = {c.x, c.y};
    // The message's result must equal the iItem it writes, including -1 when no section is hit.
    const LRESULT item = desktop->sendMessage(lv.header(), HDM_HITTEST, 0, toLParam(&info));
    EXPECT_EQ(info.flags, c.flags) << c.x << "," << c.y;
    EXPECT_EQ(info.iItem, c.item) << c.x;
    EXPECT_EQ(item, c.item) << c.x;
  }
}

TEST_F(ListViewTest, DraggingADividerResizesTheColumnAndMovesTheOnesAfterIt) {
  ListView lv = makeTable(3);
  // The press at 101 lands on column 0's divider, and the 50-pixel move widens the column from 100
  // to 150.
  screen->drag(headerPoint(lv, 101), headerPoint(lv, 151));
  pump();
  EXPECT_EQ(lv.columnWidth(0), 150);
  EXPECT_EQ(lv.subItemRect(0, 1).left, 150);
  // Columns after the resized one shift right, so column 2's right edge is 150 + 120 + 80 = 350.
  EXPECT_EQ(lv.subItemRect(0, 2).right, 150 + 120 + 80);
  EXPECT_THAT(codes({HDN_BEGINTRACK, HDN_ENDTRACK}), ElementsAre(HDN_BEGINTRACK, HDN_ENDTRACK));
  // The parent may refuse a track: the width stays.
  answers[HDN_BEGINTRACK] = 1;
  screen->drag(headerPoint(lv, 150), headerPoint(lv, 60));
  pump();
  EXPECT_EQ(lv.columnWidth(0), 150);
  // A width cannot go below zero.
  answers.clear();
  // Column 1's divider is now at 150 + 120 = 270; dragging it to 10 would make the width 120 -
  // 260, which is held at 0.
  screen->drag(headerPoint(lv, 150 + 120), headerPoint(lv, 10));
  pump();
  EXPECT_EQ(lv.columnWidth(1), 0);
}

TEST_F(ListViewTest, ColumnsAreReorderedByDragOnlyWithHeaderDragDrop) {
  ListView plain = makeTable(2);
  // x = 20 lies in column 0's section; without LVS_EX_HEADERDRAGDROP the drag moves no column.
  screen->drag(headerPoint(plain, 20), headerPoint(plain, 280));
  pump();
  EXPECT_THAT(plain.columnOrder(), ElementsAre(0, 1, 2));
  desktop->destroyWindow(plain.hwnd());

  ListView lv = makeTable(2, LVS_REPORT, LVS_EX_HEADERDRAGDROP);
  // Column 0 is dropped at x = 280, inside the last section (220 to 300), so it moves to the last
  // display position.
  screen->drag(headerPoint(lv, 20), headerPoint(lv, 280));
  pump();
  EXPECT_THAT(lv.columnOrder(), ElementsAre(1, 2, 0));
  std::vector<int> headerOrder(3);
  desktop->sendMessage(lv.header(), HDM_GETORDERARRAY, 3, toLParam(headerOrder.data()));
  EXPECT_THAT(headerOrder, ElementsAre(1, 2, 0));
  // Sections and cells follow the new order.
  RECT section;
  desktop->sendMessage(lv.header(), HDM_GETITEMRECT, 0, toLParam(&section));
  // Shown last, column 0 starts after columns 1 and 2: 120 + 80 = 200.
  EXPECT_EQ(section.left, 200);
  EXPECT_EQ(lv.subItemRect(0, 1).left, 0);
  EXPECT_EQ(lv.subItemRect(0, 2).left, 120);
  // A drag the parent refuses changes nothing; a press and release without a drag is a click.
  answers[HDN_ENDDRAG] = 1;
  screen->drag(headerPoint(lv, 20), headerPoint(lv, 290));
  pump();
  EXPECT_THAT(lv.columnOrder(), ElementsAre(1, 2, 0));
  notices.clear();
  // The leftmost section is now column 1, 120 wide, so x = 30 reports sub-item 1.
  screen->click(headerPoint(lv, 30));
  pump();
  ASSERT_NE(last(LVN_COLUMNCLICK), nullptr);
  EXPECT_EQ(last(LVN_COLUMNCLICK)->subItem, 1);
}

TEST_F(ListViewTest, ClicksSelectRowsWithCtrlAndShiftInAMultipleSelectionTable) {
  ListView lv = makeTable(10);
  screen->click(rowPoint(lv, 2));
  pump();
  EXPECT_THAT(selectedRows(lv), ElementsAre(2));
  EXPECT_EQ(lv.focusedIndex(), 2);
  ASSERT_NE(last(NM_CLICK), nullptr);
  EXPECT_EQ(last(NM_CLICK)->item, 2);
  ASSERT_NE(last(LVN_ITEMCHANGED), nullptr);
  EXPECT_EQ(last(LVN_ITEMCHANGED)->item, 2);
  // The clock moves forward between clicks so that consecutive presses are not paired with one
  // another.
  clock->advance(1000);
  screen->keyDown(VK_CONTROL);
  screen->click(rowPoint(lv, 4));
  screen->keyUp(VK_CONTROL);
  pump();
  EXPECT_THAT(selectedRows(lv), ElementsAre(2, 4));
  clock->advance(1000);
  screen->keyDown(VK_SHIFT);
  // The Ctrl-click made row 4 the anchor, so the Shift-click selects 4 through 6 and drops row 2.
  screen->click(rowPoint(lv, 6));
  screen->keyUp(VK_SHIFT);
  pump();
  EXPECT_THAT(selectedRows(lv), ElementsAre(4, 5, 6));
  // selectedIndex gives the lowest selected row.
  EXPECT_EQ(lv.selectedIndex(), 4);
  EXPECT_EQ(lv.selectedCount(), 3);
  // A press below the last row clears the selection.
  clock->advance(1000);
  // y = 280 lies below the tenth row in this 300-pixel-high table, so the press hits no row and
  // reports item -1.
  screen->click(at(lv.hwnd(), {30, 280}));
  pump();
  EXPECT_TRUE(selectedRows(lv).empty());
  EXPECT_EQ(lv.selectedIndex(), -1);
  EXPECT_EQ(last(NM_CLICK)->item, -1);
}

TEST_F(ListViewTest, ASingleSelectionTableKeepsOneRowAndRowSelectDecidesWhereARowCanBeHit) {
  ListView lv = makeTable(5, LVS_REPORT | LVS_SINGLESEL);
  lv.setSelected(1, true);
  // With LVS_SINGLESEL, selecting row 3 drops row 1.
  lv.setSelected(3, true);
  EXPECT_THAT(selectedRows(lv), ElementsAre(3));
  screen->keyDown(VK_CONTROL);
  // In a single-selection table, Ctrl does not add to the selection; the clicked row replaces it.
  screen->click(rowPoint(lv, 0));
  screen->keyUp(VK_CONTROL);
  pump();
  EXPECT_THAT(selectedRows(lv), ElementsAre(0));
  // Without full-row selection only the first column's cell is the row.
  clock->advance(1000);
  // x = 150 falls in column 1 (100 to 220), which is not the row without full-row selection, so
  // the press counts as a press on empty space and clears the selection.
  screen->click(rowPoint(lv, 2, 150));
  pump();
  EXPECT_TRUE(selectedRows(lv).empty());
  lv.setExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  clock->advance(1000);
  screen->click(rowPoint(lv, 2, 250));
  pump();
  EXPECT_THAT(selectedRows(lv), ElementsAre(2));
  // x = 250 lies in column 2 (220 to 300).
  EXPECT_EQ(last(NM_CLICK)->subItem, 2);
  // Index -1 applies the change to every row.
  lv.setSelected(-1, false);
  EXPECT_EQ(lv.selectedIndex(), -1);
}

TEST_F(ListViewTest, ArrowsHomeEndAndPagesMoveTheSelectionAndScrollItIntoView) {
  ListView lv = makeTable(100);
  const int page = lv.countPerPage();
  ASSERT_GT(page, 5);
  desktop->setFocus(lv.hwnd());
  lv.setSelected(0, true);
  lv.setFocused(0);
  // Each plain arrow moves both selection and focus, so two presses from row 0 leave only row 2
  // selected.
  key(VK_DOWN);
  key(VK_DOWN);
  EXPECT_THAT(selectedRows(lv), ElementsAre(2));
  keyWith(VK_SHIFT, VK_DOWN);
  EXPECT_THAT(selectedRows(lv), ElementsAre(2, 3));
  key(VK_NEXT);  // to the bottom of the page first
  // The first Page Down stops at the last fully visible row, page - 1, without scrolling.
  EXPECT_THAT(selectedRows(lv), ElementsAre(page - 1));
  EXPECT_EQ(lv.topIndex(), 0);
  key(VK_NEXT);  // then a page further, scrolled into view
  // The second press moves another page - 1 rows, to 2 * page - 2, and scrolls until that row is
  // the last visible one, so the top becomes 2 * page - 2 - page + 1 = page - 1.
  EXPECT_EQ(lv.focusedIndex(), 2 * page - 2);
  EXPECT_EQ(lv.topIndex(), page - 1);
  key(VK_END);
  EXPECT_THAT(selectedRows(lv), ElementsAre(99));
  EXPECT_EQ(lv.topIndex(), 100 - page);
  key(VK_PRIOR);
  // Page Up from row 99 goes to the top of the visible page, which is row 100 - page.
  EXPECT_EQ(lv.focusedIndex(), 100 - page);
  key(VK_HOME);
  EXPECT_THAT(selectedRows(lv), ElementsAre(0));
  EXPECT_EQ(lv.topIndex(), 0);
  key(VK_UP);  // nothing above the first row
  EXPECT_EQ(lv.focusedIndex(), 0);
}

TEST_F(ListViewTest, TheWheelAndScrollMessagesMoveTheHiddenScrollState) {
  ListView lv = makeTable(50);
  const int page = lv.countPerPage();
  const int rowHeight = lv.itemRect(0).height();
  desktop->setFocus(lv.hwnd());
  // The wheel turns the window under the pointer: a place that stays in the list.
  const auto over = rowPoint(lv, 1);
  // One notch toward the user scrolls three rows down; five notches back stop at row 0.
  screen->wheel(over, -WHEEL_DELTA);
  pump();
  EXPECT_EQ(lv.topIndex(), 3);
  screen->wheel(over, WHEEL_DELTA * 5);
  pump();
  EXPECT_EQ(lv.topIndex(), 0);
  // scroll takes pixels, and the list view turns them into whole rows: 5 * rowHeight moves 5 rows.
  lv.scroll(0, rowHeight * 5);
  EXPECT_EQ(lv.topIndex(), 5);
  SCROLLINFO v = lv.scrollInfo(SB_VERT);
  EXPECT_EQ(v.nMin, 0);
  // The vertical range counts rows, 0 to 49 for 50 rows, and the page is the number of rows that
  // fit.
  EXPECT_EQ(v.nMax, 49);
  EXPECT_EQ(int(v.nPage), page);
  EXPECT_EQ(v.nPos, 5);
  lv.scroll(0, rowHeight * 1000);  // stops at the last page
  EXPECT_EQ(lv.topIndex(), 50 - page);
  desktop->sendMessage(lv.hwnd(), WM_VSCROLL, SB_TOP);
  EXPECT_EQ(lv.topIndex(), 0);
  // Rows move with the scroll state.
  lv.scroll(0, rowHeight * 2);
  EXPECT_EQ(lv.itemRect(2).top, lv.itemRect(0).top + 2 * rowHeight);
  // After scrolling by two rows, row 2 sits just under the header and the earlier rows lie above
  // it, at coordinates above the header's bottom.
  EXPECT_EQ(lv.itemRect(2).top, desktop->clientRect(lv.header()).height());
  // Selecting a row out of view does not scroll; ensuring it visible does.
  lv.setSelected(40, true);
  EXPECT_EQ(lv.topIndex(), 2);
  lv.ensureVisible(40);
  // ensureVisible scrolls the least needed, leaving row 40 as the last visible row: 40 - page + 1.
  EXPECT_EQ(lv.topIndex(), 40 - page + 1);
  // Horizontally the header moves with the rows.
  lv.setColumnWidth(1, 500);
  const SCROLLINFO h = lv.scrollInfo(SB_HORZ);
  // The horizontal range is in pixels: the total column width 100 + 500 + 80 = 680 gives nMax 679,
  // and the page is the 400-pixel client width.
  EXPECT_EQ(h.nMax, 100 + 500 + 80 - 1);
  EXPECT_EQ(int(h.nPage), 400);
  lv.scroll(60, 0);
  EXPECT_EQ(lv.itemRect(0).left, -60);
  // The header child is moved along with the rows, so its left edge in the parent matches the
  // rows' -60.
  EXPECT_EQ(desktop->boundsInParent(lv.header()).left, -60);
}

TEST_F(ListViewTest, CaptionsAreEditedInPlaceAndTheParentDecides) {
  ListView lv = makeTable(5, LVS_REPORT | LVS_EDITLABELS);
  // Answering 1 to LVN_ENDLABELEDIT accepts the typed text.
  answers[LVN_ENDLABELEDIT] = 1;
  HWND edit = lv.editLabel(1);
  ASSERT_TRUE(edit);
  EXPECT_EQ(desktop->className(edit), "Edit");
  EXPECT_EQ(desktop->parent(edit), lv.hwnd());
  EXPECT_EQ(desktop->focus(), edit);
  EXPECT_EQ(desktop->windowText(edit), "row 1");
  EXPECT_EQ(hwndFromLParam(desktop->sendMessage(lv.hwnd(), LVM_GETEDITCONTROL)), edit);
  screen->typeText("renamed");
  // Return ends the edit: the edit window is destroyed, the caption is replaced and focus goes
  // back to the list view.
  key(VK_RETURN);
  EXPECT_FALSE(desktop->isWindow(edit));
  EXPECT_EQ(lv.itemText(1), "renamed");
  EXPECT_EQ(lv.itemText(1, 1), "about 1");  // only the caption changes
  EXPECT_EQ(desktop->focus(), lv.hwnd());
  ASSERT_NE(last(LVN_ENDLABELEDIT), nullptr);
  EXPECT_TRUE(last(LVN_ENDLABELEDIT)->hasText);

  // Escape cancels; a parent answering FALSE keeps the old caption.
  edit = lv.editLabel(2);
  screen->typeText("dropped");
  key(VK_ESCAPE);
  EXPECT_EQ(lv.itemText(2), "row 2");
  // A cancelled edit reports no text, so the parent cannot take it as a new caption.
  EXPECT_FALSE(last(LVN_ENDLABELEDIT)->hasText);
  answers[LVN_ENDLABELEDIT] = 0;
  lv.editLabel(2);
  screen->typeText("refused");
  key(VK_RETURN);
  EXPECT_EQ(lv.itemText(2), "row 2");
  // The refused text still reaches the parent in the notice, although the row keeps its old
  // caption.
  EXPECT_EQ(last(LVN_ENDLABELEDIT)->text, "refused");
  // The parent can refuse to start.
  answers[LVN_BEGINLABELEDIT] = 1;
  // Answering 1 to LVN_BEGINLABELEDIT refuses the edit, and editLabel returns no window.
  EXPECT_FALSE(lv.editLabel(3));
}

TEST_F(ListViewTest, ASecondClickOnTheSelectedRowEditsItButADoubleClickDoesNot) {
  ListView lv = makeTable(5, LVS_REPORT | LVS_EDITLABELS);
  answers[LVN_ENDLABELEDIT] = 1;
  screen->click(rowPoint(lv, 1));
  pump();
  clock->advance(1000);
  screen->click(rowPoint(lv, 1));
  pump();
  // A second click on the selected row does not open the editor at once; it waits until a
  // double-click can be ruled out.
  EXPECT_EQ(desktop->sendMessage(lv.hwnd(), LVM_GETEDITCONTROL), 0);
  // Once the double-click time has passed with no further click, the editor opens.
  clock->advance(desktop->doubleClickTime());
  pump();
  const HWND edit = hwndFromLParam(desktop->sendMessage(lv.hwnd(), LVM_GETEDITCONTROL));
  ASSERT_TRUE(edit);
  // Clicking elsewhere in the table commits the edit.
  screen->typeText("via click");
  pump();
  screen->click(rowPoint(lv, 3));
  pump();
  EXPECT_FALSE(desktop->isWindow(edit));
  EXPECT_EQ(lv.itemText(1), "via click");

  clock->advance(1000);
  notices.clear();
  // Two clicks with no time between them form a double-click, which cancels the pending edit even
  // after twice the double-click time.
  screen->click(rowPoint(lv, 3));
  screen->click(rowPoint(lv, 3));
  pump();
  clock->advance(desktop->doubleClickTime() * 2);
  pump();
  EXPECT_EQ(desktop->sendMessage(lv.hwnd(), LVM_GETEDITCONTROL), 0);
  ASSERT_NE(last(NM_DBLCLK), nullptr);
  EXPECT_EQ(last(NM_DBLCLK)->item, 3);
  // A read-only table never edits on clicks.
  desktop->setStyle(lv.hwnd(), desktop->style(lv.hwnd()) & ~LVS_EDITLABELS);
  clock->advance(1000);
  screen->click(rowPoint(lv, 3));
  pump();
  clock->advance(desktop->doubleClickTime() * 2);
  pump();
  EXPECT_EQ(desktop->sendMessage(lv.hwnd(), LVM_GETEDITCONTROL), 0);
}

TEST_F(ListViewTest, ARightClickSelectsTheRowAndAsksForTheContextMenu) {
  ListView lv = makeTable(5);
  lv.setSelected(0, true);
  // A right click replaces the selection with the clicked row, just as a left click does.
  screen->click(rowPoint(lv, 3), MouseButton::Right);
  pump();
  EXPECT_THAT(selectedRows(lv), ElementsAre(3));
  ASSERT_NE(last(NM_RCLICK), nullptr);
  EXPECT_EQ(last(NM_RCLICK)->item, 3);
  // The parent also receives exactly one WM_CONTEXTMENU for the click.
  EXPECT_EQ(received(top, WM_CONTEXTMENU).size(), 1u);
}

TEST_F(ListViewTest, TheSelectionAndGridLinesArePainted) {
  ListView lv = makeTable(5, LVS_REPORT, LVS_EX_GRIDLINES);
  desktop->setFocus(lv.hwnd());
  lv.setSelected(1, true);
  pump();
  const gdi::Color highlight = gdi::sysColor(gdi::COLOR_HIGHLIGHT);
  const gdi::Color grid = gdi::sysColor(gdi::COLOR_BTNFACE);
  const RECT row1 = lv.itemRect(1);
  const int y = row1.top + 2;
  // x = 90 lies in column 0 (0 to 100), the only cell highlighted without full-row selection.
  EXPECT_EQ(pixelOf(lv.hwnd(), 90, y), highlight);    // the caption cell
  EXPECT_NE(pixelOf(lv.hwnd(), 150, y), highlight);   // not the other cells
  EXPECT_NE(pixelOf(lv.hwnd(), 90, lv.itemRect(2).top + 2), highlight);
  // x = 99 is the last pixel of column 0, where the vertical grid line is drawn.
  EXPECT_EQ(pixelOf(lv.hwnd(), 99, lv.itemRect(3).top + 2), grid);  // column edge
  EXPECT_EQ(pixelOf(lv.hwnd(), 150, row1.bottom - 1), grid);        // row edge
  // Below the last row no grid is drawn, and the window background shows.
  EXPECT_EQ(pixelOf(lv.hwnd(), 150, lv.itemRect(4).bottom + 2), gdi::sysColor(gdi::COLOR_WINDOW));
  lv.setExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  pump();
  EXPECT_EQ(pixelOf(lv.hwnd(), 250, y), highlight);
  // Unfocused, a table without "show selection always" hides its selection.
  desktop->setFocus(top);
  pump();
  EXPECT_NE(pixelOf(lv.hwnd(), 90, y), highlight);
}

TEST_F(ListViewTest, AHundredThousandRowsScrollToTheEndAndPaintOnlyTheirPage) {
  ListView lv = ListView::create(top, RECT::fromSize(10, 10, 400, 300), LVS_REPORT, LVS_EX_GRIDLINES);
  lv.insertColumn(0, "Name", 150);
  lv.insertColumn(1, "Value", 150);
  // Each addItem returns the new row's index, which then receives the second cell's text.
  for (int i = 0; i < 100000; ++i) lv.setItemText(lv.addItem("row " + std::to_string(i)), 1, std::to_string(i));
  pump();
  desktop->setFocus(lv.hwnd());
  lv.setSelected(0, true);
  lv.setFocused(0);
  key(VK_END);
  EXPECT_EQ(lv.focusedIndex(), 99999);
  // End scrolls the list so the last page is full, ending at row 99999.
  EXPECT_EQ(lv.topIndex(), 100000 - lv.countPerPage());
  // The hit-test point is client-relative: it sits one pixel into the last row's rectangle, at x =
  // 20 in column 0.
  EXPECT_EQ(lv.hitTest({20, lv.itemRect(99999).top + 1}).iItem, 99999);
  pump();
  EXPECT_EQ(pixelOf(lv.hwnd(), 100, lv.itemRect(99999).top + 2), gdi::sysColor(gdi::COLOR_HIGHLIGHT));
  lv.deleteAllItems();
  EXPECT_EQ(lv.count(), 0);
  // Deleting every row also resets the scroll position to the top.
  EXPECT_EQ(lv.topIndex(), 0);
}

// Rows inserted with the text callback keep no texts: every cell shown, read, measured or
// searched is asked of the parent, and painting asks for the cells of the page alone.
TEST_F(ListViewTest, RowsWhoseTextsTheParentSuppliesAreAskedForEachCellShown) {
  std::string prefix = "r";
  supplyText = [&prefix](int item, int subItem) { return prefix + std::to_string(item) + "c" + std::to_string(subItem); };
  ListView lv = makeTable(0, LVS_REPORT | LVS_EDITLABELS);
  for (int i = 0; i < 1000; ++i) {
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.textCallback = true;
    desktop->sendMessage(lv.hwnd(), LVM_INSERTITEM, 0, toLParam(&item));
  }
  // Inserting rows asks nothing; cells are asked for only when painted or read.
  EXPECT_EQ(textsAsked, 0);
  pump();
  EXPECT_GT(textsAsked, 0);
  // At most three columns for each visible row, plus one partly visible row.
  EXPECT_LE(textsAsked, 3 * (lv.countPerPage() + 1));
  EXPECT_EQ(lv.itemText(5, 0), "r5c0");
  EXPECT_EQ(lv.itemText(999, 2), "r999c2");
  LVFINDINFO find;
  find.text = "R7C0";
  // The search is case-insensitive, since "R7C0" finds the supplied "r7c0"; a start of -1 searches
  // from row 0.
  EXPECT_EQ(desktop->sendMessage(lv.hwnd(), LVM_FINDITEM, WPARAM(std::intptr_t(-1)), toLParam(&find)), 7);

  // A text of its own for one cell: the row keeps all its cells as the parent had them.
  lv.setItemText(3, 1, "own");
  prefix = "x";
  // Once one cell of row 3 has its own text, the row keeps the parent's texts as they were then
  // and asks no more, so the "x" prefix does not reach it, while row 4 still asks.
  EXPECT_EQ(lv.itemText(3, 0) + " " + lv.itemText(3, 1) + " " + lv.itemText(3, 2), "r3c0 own r3c2");
  EXPECT_EQ(lv.itemText(4, 1), "x4c1");
  // The callback set again: the parent's texts once more.
  LVITEM again;
  again.iSubItem = 2;
  again.textCallback = true;
  // Putting the callback back on any single cell makes the whole row ask the parent again, so cell
  // 1 now reads the current prefix.
  desktop->sendMessage(lv.hwnd(), LVM_SETITEMTEXT, 3, toLParam(&again));
  EXPECT_EQ(lv.itemText(3, 1), "x3c1");

  // An accepted caption edit of such a row is the parent's to keep.
  answers[LVN_ENDLABELEDIT] = 1;
  const HWND edit = lv.editLabel(6);
  ASSERT_TRUE(edit);
  EXPECT_EQ(desktop->windowText(edit), "x6c0");
  screen->typeText("renamed");
  key(VK_RETURN);
  EXPECT_EQ(last(LVN_ENDLABELEDIT)->text, "renamed");
  // The accepted text reaches the parent but is not stored, since the row still asks the parent
  // for its caption.
  EXPECT_EQ(lv.itemText(6, 0), "x6c0");
}

TEST_F(ListViewTest, TheListViewLaysRowsOutInColumnsAndScrollsByColumns) {
  ListView lv = makeTable(200, LVS_LIST);
  // When rows stack without gaps, 300 / row height is the number of rows in a column; otherwise
  // perColumn is 0 and the next assertion fails.
  const int perColumn = lv.itemRect(1).top == lv.itemRect(0).bottom ? 300 / lv.itemRect(0).height() : 0;
  ASSERT_GT(perColumn, 1);
  // Row perColumn starts the second column, one column width to the right; LVM_GETCOLUMNWIDTH with
  // wParam 0 gives that width.
  EXPECT_EQ(lv.itemRect(perColumn).left, lv.itemRect(0).left + desktop->sendMessage(lv.hwnd(), LVM_GETCOLUMNWIDTH));
  EXPECT_FALSE(desktop->isWindowVisible(lv.header()));
  const SCROLLINFO h = lv.scrollInfo(SB_HORZ);
  // In the list view, the horizontal range counts columns: ceil(200 / perColumn) columns give nMax
  // = columns - 1.
  EXPECT_EQ(h.nMax, (200 + perColumn - 1) / perColumn - 1);
  ASSERT_LT(int(h.nPage), h.nMax + 1);
  desktop->setFocus(lv.hwnd());
  lv.setFocused(0);
  key(VK_RIGHT);
  // Right moves to the same place in the next column, which is perColumn rows further on.
  EXPECT_EQ(lv.focusedIndex(), perColumn);
  desktop->sendMessage(lv.hwnd(), WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(lv.scrollInfo(SB_HORZ).nPos, 1);
  // Scrolling by one column brings the second column to x = 0.
  EXPECT_EQ(lv.itemRect(perColumn).left, 0);
  // Back to the report view: the header shows again.
  lv.setView(LV_VIEW_DETAILS);
  EXPECT_TRUE(desktop->isWindowVisible(lv.header()));
}

TEST_F(ListViewTest, IconViewsPlaceItemsInAGridOfCells) {
  for (DWORD view : {LVS_ICON, LVS_SMALLICON}) {
    ListView lv = makeTable(30, view);
    const RECT first = lv.itemRect(0), second = lv.itemRect(1);
    EXPECT_EQ(second.top, first.top);
    EXPECT_GT(second.left, first.left);
    EXPECT_EQ(lv.hitTest({(second.left + second.right) / 2, (second.top + second.bottom) / 2}).iItem, 1);
    const SCROLLINFO v = lv.scrollInfo(SB_VERT);
    // In icon views, the vertical page is the client height in pixels, 300.
    EXPECT_EQ(int(v.nPage), 300);
    lv.scroll(0, 10);
    // Scrolling by 10 pixels moves the items by at most the room left to scroll, nMax + 1 - 300,
    // and by 0 when everything fits.
    EXPECT_EQ(lv.itemRect(0).top, first.top - std::min(10, std::max(0, v.nMax + 1 - 300)));
    desktop->destroyWindow(lv.hwnd());
  }
}

TEST_F(ListViewTest, InsertingAndDeletingRowsKeepsSelectionAndFocusOnTheSameRows) {
  ListView lv = makeTable(5);
  lv.setSelected(2, true);
  lv.setFocused(3);
  lv.insertItem(0, "new first");
  // Inserting at 0 moves the selected and focused rows down by one index, and their flags move
  // with them.
  EXPECT_THAT(selectedRows(lv), ElementsAre(3));
  EXPECT_EQ(lv.focusedIndex(), 4);
  EXPECT_EQ(lv.itemText(3), "row 2");
  lv.deleteItem(3);
  // Row 3 was the selected "row 2", so deleting it leaves nothing selected, and the focused "row
  // 3" moves up to index 3.
  EXPECT_TRUE(selectedRows(lv).empty());
  EXPECT_EQ(lv.focusedIndex(), 3);
  EXPECT_EQ(lv.itemText(3), "row 3");
  EXPECT_EQ(lv.itemText(3, 2), "30");
  // A sub-item past the columns reads as empty text, not as a failure.
  EXPECT_EQ(lv.itemText(3, 7), "");
  EXPECT_EQ(lv.subItemRect(3, 7), RECT{});  // no column shows sub-item 7
  EXPECT_EQ(lv.subItemRect(3, 2).width(), 80);
  EXPECT_FALSE(lv.deleteItem(99));
}

}  // namespace
}  // namespace controls_test

namespace controls_test {
namespace {

TEST_F(ListViewTest, RowsSortByTheirValuesAndAreFoundByCaption) {
  ListView lv = makeTable(5);
  // Each row's lParam is set to its original index, so the comparator sorts by where the row
  // started.
  for (int i = 0; i < 5; ++i) {
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = i;
    item.lParam = i;
    desktop->sendMessage(lv.hwnd(), LVM_SETITEM, 0, toLParam(&item));
  }
  lv.setSelected(1, true);
  lv.setFocused(1);
  // Returning b - a places larger values first, so the rows come out in reverse.
  const PFNLVCOMPARE descending = [](LPARAM a, LPARAM b, LPARAM) { return int(b - a); };
  desktop->sendMessage(lv.hwnd(), LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(descending));
  EXPECT_EQ(lv.itemText(0), "row 4");
  EXPECT_EQ(lv.itemText(4, 1), "about 0");
  // Row "row 1" ends at index 3 and keeps both its selection and its focus.
  EXPECT_EQ(lv.selectedIndex(), 3);  // the selection went with its row
  EXPECT_EQ(lv.focusedIndex(), 3);
  LVFINDINFO find;
  find.text = "ROW 2";
  // Exact matching ignores case, so "ROW 2" finds "row 2", now at index 2.
  EXPECT_EQ(desktop->sendMessage(lv.hwnd(), LVM_FINDITEM, WPARAM(std::intptr_t(-1)), toLParam(&find)), 2);
  find.flags = LVFI_PARTIAL;
  find.text = "row";
  // The search starts after index 2, so the first partial match is index 3.
  EXPECT_EQ(desktop->sendMessage(lv.hwnd(), LVM_FINDITEM, 2, toLParam(&find)), 3);
  find.text = "nothing";
  EXPECT_EQ(desktop->sendMessage(lv.hwnd(), LVM_FINDITEM, WPARAM(std::intptr_t(-1)), toLParam(&find)), -1);
}

}  // namespace
}  // namespace controls_test
