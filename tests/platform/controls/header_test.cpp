// The column header on its own: items inserted at display positions, the order array and
// its checks, and clicks and divider drags told to the parent.
#include "platform/controls/header_control.h"
#include "tests/platform/controls/controls_fixture.h"

namespace controls_test {
namespace {

using ::testing::ElementsAre;

// Fixture that builds a bare header control under the top window and logs every header notice the
// parent gets.
class HeaderTest : public ControlsTest {
 protected:
  // Each call adds another WM_NOTIFY handler on top, so a test should make one header; the handler
  // logs each code and, for HDN_TRACK, the proposed width carried in pitem rather than the width
  // already applied.
  HWND makeHeader(DWORD style) {
    const HWND h = desktop->createWindow(0, kHeaderClass, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 400, 20, top, 9);
    on(top, WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l) {
      const auto* nm = fromLParam<NMHEADER>(l);
      codes.push_back(nm->hdr.code);
      if (nm->hdr.code == HDN_TRACK) trackedWidths.push_back(nm->pitem->cxy);
      return LRESULT(0);
    });
    return h;
  }
  // With the default order of -1 the HDI_ORDER bit is left out, so the item's display position
  // follows its index; passing an order places it at that display position instead.
  int insert(HWND h, int index, int width, int order = -1) {
    HDITEM item;
    item.mask = HDI_WIDTH | HDI_TEXT | (order >= 0 ? HDI_ORDER : 0);
    item.cxy = width;
    item.text = "s" + std::to_string(index);
    item.iOrder = order;
    return int(desktop->sendMessage(h, HDM_INSERTITEM, WPARAM(index), toLParam(&item)));
  }
  // Sizes the buffer from the item count first, so the order array asked for always matches the
  // number of items.
  std::vector<int> order(HWND h) {
    std::vector<int> out(std::size_t(desktop->sendMessage(h, HDM_GETITEMCOUNT)));
    desktop->sendMessage(h, HDM_GETORDERARRAY, out.size(), toLParam(out.data()));
    return out;
  }
  std::vector<UINT> codes;
  std::vector<int> trackedWidths;
};

TEST_F(HeaderTest, ItemsTakeDisplayPositionsAndTheOrderArrayMustBeAPermutation) {
  const HWND h = makeHeader(HDS_BUTTONS);
  insert(h, 0, 50);
  insert(h, 1, 60);
  insert(h, 2, 70, 0);  // shown first
  EXPECT_THAT(order(h), ElementsAre(2, 0, 1));
  EXPECT_EQ(desktop->sendMessage(h, HDM_ORDERTOINDEX, 0), 2);
  const int bad[] = {0, 0, 1};
  // {0, 0, 1} repeats index 0, so it is not a permutation and is refused.
  EXPECT_EQ(desktop->sendMessage(h, HDM_SETORDERARRAY, 3, toLParam(bad)), 0);
  // A count of 2 differs from the three items, so it is refused as well, and the earlier order
  // survives both refusals.
  EXPECT_EQ(desktop->sendMessage(h, HDM_SETORDERARRAY, 2, toLParam(bad)), 0);
  EXPECT_THAT(order(h), ElementsAre(2, 0, 1));
  const int good[] = {1, 2, 0};
  EXPECT_EQ(desktop->sendMessage(h, HDM_SETORDERARRAY, 3, toLParam(good)), 1);
  RECT r;
  desktop->sendMessage(h, HDM_GETITEMRECT, 0, toLParam(&r));
  // With order {1, 2, 0}, item 0 is shown last, so its left edge is the widths of items 1 and 2:
  // 60 + 70 = 130.
  EXPECT_EQ(r.left, 60 + 70);
  // Deleting an item renumbers the order array.
  desktop->sendMessage(h, HDM_DELETEITEM, 1);
  // Order {1, 2, 0} loses item 1, and the old item 2 becomes index 1, which leaves {1, 0}.
  EXPECT_THAT(order(h), ElementsAre(1, 0));
  // An index past the last item yields 0 and leaves the rectangle unfilled.
  EXPECT_EQ(desktop->sendMessage(h, HDM_GETITEMRECT, 5, toLParam(&r)), 0);
}

TEST_F(HeaderTest, WithoutFullDragAWidthChangesOnlyWhenTheButtonIsReleased) {
  const HWND h = makeHeader(HDS_BUTTONS);
  insert(h, 0, 100);
  insert(h, 1, 100);
  auto width = [&](int i) {
    HDITEM item;
    item.mask = HDI_WIDTH;
    desktop->sendMessage(h, HDM_GETITEM, WPARAM(i), toLParam(&item));
    return item.cxy;
  };
  // x = 100 is the divider between the two 100-pixel sections, so the press begins a track rather
  // than a click.
  screen->press(at(h, {100, 5}));
  screen->moveMouse(at(h, {120, 5}));
  screen->moveMouse(at(h, {140, 5}));
  pump();
  EXPECT_EQ(width(0), 100);
  EXPECT_THAT(trackedWidths, ElementsAre(120, 140));
  screen->release(at(h, {140, 5}));
  pump();
  EXPECT_EQ(width(0), 140);
  EXPECT_THAT(codes, ElementsAre(HDN_BEGINTRACK, HDN_TRACK, HDN_TRACK, HDN_ENDTRACK, HDN_ITEMCHANGING,
                                 HDN_ITEMCHANGED));
  // A click on a section, and a press that leaves the section before its release, which is none.
  codes.clear();
  // x = 170 lies inside section 1 (100 to 200), and pressing and releasing there is a plain click.
  screen->click(at(h, {170, 5}));
  screen->drag(at(h, {20, 5}), at(h, {200, 5}));
  pump();
  EXPECT_THAT(codes, ElementsAre(HDN_ITEMCLICK));
}

}  // namespace
}  // namespace controls_test
