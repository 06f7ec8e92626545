// Creating, resizing and destroying windows: the messages and their order, parent
// notification, procedures that are replaced and chained, style changes and stale handles.
#include <cstdint>
#include <limits>
#include <string>

#include "tests/platform/user/desktop_fixture.h"

namespace user_test {
namespace {

using ::testing::ElementsAre;

const std::set<UINT> kMouseNoise{WM_SETCURSOR, WM_NCHITTEST};

TEST_F(DesktopTest, VisibleTopLevelWindowGetsCreationShowingActivationAndPaintInOrder) {
  const HWND top = createTop(RECT::fromSize(10, 20, 300, 200));
  ASSERT_TRUE(top);
  // The fixture's default style is visible, so showing, activation and focus all happen inside the
  // creation call. Painting waits for the pump below.
  EXPECT_THAT(messagesOf(top), ElementsAre(WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                           WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE,
                                           WM_ACTIVATE, WM_SETFOCUS));
  const auto size = received(top, WM_SIZE);
  ASSERT_EQ(size.size(), 1u);
  // The 300x200 window's client area is 300-8 wide and 200-8-19 = 173 high, going by the frame
  // described below.
  EXPECT_EQ(size[0].lParam, MAKELPARAM(292, 173));
  log.clear();
  pump();
  EXPECT_THAT(messagesOf(top), ElementsAre(WM_NCPAINT, WM_PAINT, WM_ERASEBKGND));
  EXPECT_EQ(desktop->activeWindow(), top);
  EXPECT_EQ(desktop->focus(), top);
  // The default frame: 4-pixel sizing border and a 19-pixel caption around the client area.
  EXPECT_EQ(desktop->clientRectInWindow(top), (RECT{4, 23, 296, 196}));
}

TEST_F(DesktopTest, ChildCreationNotifiesTheParentBetweenCreateAndShow) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 200));
  log.clear();
  // The last argument is the child id, which the parent receives in the high word of
  // WM_PARENTNOTIFY.
  const HWND child = createChild(top, RECT::fromSize(5, 6, 50, 40), WS_CHILD | WS_VISIBLE, 7);
  ASSERT_TRUE(child);
  EXPECT_THAT(sequence({WM_NCCREATE, WM_CREATE, WM_MOVE, WM_PARENTNOTIFY, WM_SHOWWINDOW}),
              ElementsAre(std::pair{child, WM_NCCREATE}, std::pair{child, WM_CREATE}, std::pair{child, WM_MOVE},
                          std::pair{top, WM_PARENTNOTIFY}, std::pair{child, WM_SHOWWINDOW}));
  const auto notify = received(top, WM_PARENTNOTIFY);
  ASSERT_EQ(notify.size(), 1u);
  EXPECT_EQ(LOWORD(notify[0].wParam), WM_CREATE);
  EXPECT_EQ(HIWORD(notify[0].wParam), 7);
  EXPECT_EQ(hwndFromLParam(notify[0].lParam), child);
  const auto move = received(child, WM_MOVE);
  ASSERT_EQ(move.size(), 1u);
  // The child's position is reported relative to the parent's client area.
  EXPECT_EQ(pointFromLParam(move[0].lParam), (POINT{5, 6}));
  EXPECT_EQ(desktop->parent(child), top);
  // In screen terms the child sits at the parent's client origin (4,23) plus its offset (5,6).
  EXPECT_EQ(desktop->windowRect(child), RECT::fromSize(4 + 5, 23 + 6, 50, 40));
}

TEST_F(DesktopTest, CreateAnsweringMinusOneFailsAndDestroysTheWindow) {
  HWND refused;
  // Installed before any window exists, so the handle is learnt only when the message arrives.
  on({}, WM_CREATE, [&](HWND h, UINT, WPARAM, LPARAM) {
    refused = h;
    return LRESULT(-1);
  });
  EXPECT_FALSE(createTop(RECT::fromSize(0, 0, 100, 100)));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(desktop->isWindow(refused));
  // After the refusal, destruction follows at once, and the window is never sized, shown or
  // activated.
  EXPECT_THAT(messagesOf(refused), ElementsAre(WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY,
                                               WM_NCDESTROY));
  // An unregistered class name fails without creating anything.
  EXPECT_FALSE(desktop->createWindow(0, "NoSuchClass", "", 0, 0, 0, 10, 10));
}

TEST_F(DesktopTest, ResizingSendsChangingCalcSizeChangedAndSizeAndHonoursAChangedProposal) {
  const HWND top = createTop(RECT::fromSize(10, 10, 300, 200));
  pump();
  log.clear();
  on(top, WM_WINDOWPOSCHANGING, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
    // The WINDOWPOS is changed before the default procedure sees it, so the width is overridden
    // and the asked height of 260 stands.
    fromLParam<WINDOWPOS>(l)->cx = 250;  // the window insists on its width
    return desktop->defWindowProc(h, m, w, l);
  });
  ASSERT_TRUE(desktop->setWindowPos(top, {}, 0, 0, 400, 260, SWP_NOMOVE | SWP_NOZORDER));
  EXPECT_THAT(messagesOf(top), ElementsAre(WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE,
                                           WM_WINDOWPOSCHANGED, WM_SIZE));
  EXPECT_EQ(desktop->windowRect(top), RECT::fromSize(10, 10, 250, 260));
  const auto size = received(top, WM_SIZE);
  ASSERT_EQ(size.size(), 1u);
  EXPECT_EQ(size[0].wParam, SIZE_RESTORED);
  // The client area is the frame width minus 8 and the frame height minus 8 and the caption's 19.
  EXPECT_EQ(LOWORD(size[0].lParam), 250 - 8);
  EXPECT_EQ(HIWORD(size[0].lParam), 260 - 8 - 19);

  log.clear();
  // Same size, new place, so WM_MOVE is sent and WM_SIZE is not.
  desktop->moveWindow(top, 30, 40, 250, 260);
  EXPECT_THAT(messagesOf(top),
              ElementsAre(WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE));
  // WM_MOVE reports the client origin, (30+4, 40+23).
  EXPECT_EQ(pointFromLParam(received(top, WM_MOVE).at(0).lParam), (POINT{34, 63}));
}

TEST_F(DesktopTest, MinimumTrackSizeFromGetMinMaxInfoLimitsSetWindowPos) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 200));
  on(top, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
    // Sizes below this minimum are raised to it, so the asked 50x10 becomes 162x29.
    fromLParam<MINMAXINFO>(l)->ptMinTrackSize = {162, 29};
    return LRESULT(0);
  });
  desktop->setWindowPos(top, {}, 0, 0, 50, 10, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(desktop->windowRect(top).size(), (SIZE{162, 29}));
}

TEST_F(DesktopTest, DestroyingSendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 200));
  const HWND child = createChild(top, RECT::fromSize(0, 0, 50, 50));
  const HWND grandchild = createChild(child, RECT::fromSize(0, 0, 10, 10));
  pump();
  log.clear();
  ASSERT_TRUE(desktop->destroyWindow(top));
  // WM_DESTROY goes down from the top window and WM_NCDESTROY comes back up from the deepest
  // child.
  EXPECT_THAT(sequence({WM_DESTROY, WM_NCDESTROY}),
              ElementsAre(std::pair{top, WM_DESTROY}, std::pair{child, WM_DESTROY}, std::pair{grandchild, WM_DESTROY},
                          std::pair{grandchild, WM_NCDESTROY}, std::pair{child, WM_NCDESTROY},
                          std::pair{top, WM_NCDESTROY}));
  // The active window is deactivated and loses the focus before its destruction begins.
  EXPECT_THAT(messagesOf(top), ElementsAre(WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY));
  EXPECT_FALSE(desktop->isWindow(top));
  EXPECT_FALSE(desktop->isWindow(grandchild));
  EXPECT_FALSE(desktop->activeWindow());
  EXPECT_FALSE(desktop->focus());
}

TEST_F(DesktopTest, DestroyingAChildTellsTheParentAndStaleHandlesAreHarmless) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 200));
  const HWND child = createChild(top, RECT::fromSize(0, 0, 50, 50), WS_CHILD | WS_VISIBLE, 3);
  log.clear();
  desktop->destroyWindow(child);
  // The parent hears of the destruction before the child gets WM_DESTROY.
  EXPECT_THAT(sequence({WM_PARENTNOTIFY, WM_DESTROY}),
              ElementsAre(std::pair{top, WM_PARENTNOTIFY}, std::pair{child, WM_DESTROY}));
  EXPECT_EQ(LOWORD(received(top, WM_PARENTNOTIFY).at(0).wParam), WM_DESTROY);
  EXPECT_TRUE(desktop->children(top).empty());

  log.clear();
  // Each call on the stale handle fails or returns zero without reaching any procedure.
  EXPECT_EQ(desktop->sendMessage(child, WM_USER, 1, 2), 0);
  EXPECT_FALSE(desktop->postMessage(child, WM_USER));
  EXPECT_FALSE(desktop->setWindowPos(child, {}, 0, 0, 5, 5, 0));
  EXPECT_FALSE(desktop->destroyWindow(child));
  EXPECT_FALSE(desktop->setTimer(child, 1, 10));
  desktop->invalidateRect(child, nullptr, true);
  pump();
  EXPECT_TRUE(messagesOf(child).empty());
}

TEST_F(DesktopTest, ReplacedProcedureHandlesItsOwnMessagesAndChainsTheRest) {
  const HWND top = createTop(RECT::fromSize(0, 0, 200, 100));
  WindowProc original;
  std::vector<UINT> seenBySubclass;
  // setWindowProc returns the procedure it replaced, which the new one chains to for everything it
  // does not handle itself.
  original = desktop->setWindowProc(top, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    seenBySubclass.push_back(m);
    if (m == WM_USER + 1) return 42;
    // The default procedure behind the original still does the real work for chained messages such
    // as WM_SETTEXT.
    return Desktop::callWindowProc(original, h, m, w, l);
  });
  ASSERT_TRUE(original);
  log.clear();
  EXPECT_EQ(desktop->sendMessage(top, WM_USER + 1), 42);
  EXPECT_TRUE(messagesOf(top).empty());  // the original never saw it
  EXPECT_TRUE(desktop->setWindowText(top, "chained"));
  EXPECT_EQ(desktop->windowText(top), "chained");  // the default procedure behind both stored it
  EXPECT_THAT(messagesOf(top), ElementsAre(WM_SETTEXT));
  EXPECT_THAT(seenBySubclass, ElementsAre(WM_USER + 1, WM_SETTEXT));

  // User messages carry two full word-size parameters.
  const WPARAM bigW = std::numeric_limits<WPARAM>::max();
  const LPARAM bigL = std::numeric_limits<LPARAM>::min();
  desktop->sendMessage(top, WM_USER + 100, bigW, bigL);
  const auto user = received(top, WM_USER + 100);
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(user[0].wParam, bigW);
  EXPECT_EQ(user[0].lParam, bigL);

  // Putting the original back ends the subclass.
  EXPECT_TRUE(desktop->setWindowProc(top, original));
  // With the original back, WM_USER+1 reaches the default handling, which answers 0.
  EXPECT_EQ(desktop->sendMessage(top, WM_USER + 1), 0);
}

TEST_F(DesktopTest, ProcedureReplacedWhileRunningStaysAliveUntilItReturns) {
  const HWND top = createTop(RECT::fromSize(0, 0, 200, 100));
  std::string after;
  const std::string marker(64, 'x');  // heap-held, so a freed closure would be noticed
  // marker is copied into the closure, so its storage lives exactly as long as the closure does.
  desktop->setWindowProc(top, [&, marker](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) {
      // Replaces the running procedure from inside itself. The old closure must survive until this
      // call returns.
      desktop->setWindowProc(h, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 7; });
      after = marker;  // the closure must still exist here
      return 1;
    }
    return desktop->defWindowProc(h, m, w, l);
  });
  EXPECT_EQ(desktop->sendMessage(top, WM_USER), 1);
  EXPECT_EQ(after, marker);
  // The next message reaches the replacement.
  EXPECT_EQ(desktop->sendMessage(top, WM_USER), 7);
}

TEST_F(DesktopTest, ClearingTheCaptionStyleGivesTheCaptionToTheClientAfterAFrameChange) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 200));
  STYLESTRUCT seen;
  on(top, WM_STYLECHANGED, [&](HWND, UINT, WPARAM w, LPARAM l) {
    if (std::intptr_t(w) == GWL_STYLE) seen = *fromLParam<STYLESTRUCT>(l);
    return LRESULT(0);
  });
  log.clear();
  // setStyle returns the previous style and sends the style-change pair around the update.
  const DWORD old = desktop->setStyle(top, desktop->style(top) & ~WS_CAPTION);
  EXPECT_EQ(old & WS_CAPTION, WS_CAPTION);
  EXPECT_THAT(messagesOf(top), ElementsAre(WM_STYLECHANGING, WM_STYLECHANGED));
  EXPECT_EQ(seen.styleOld, old);
  EXPECT_EQ(seen.styleNew & WS_CAPTION, 0u);
  EXPECT_EQ(desktop->style(top) & WS_CAPTION, 0u);
  EXPECT_EQ(desktop->clientRectInWindow(top), (RECT{4, 23, 296, 196}));  // unchanged until the frame changes
  // SWP_FRAMECHANGED recomputes the frame. Without a caption the client area starts at the 4-pixel
  // border, so 23 becomes 4.
  desktop->setWindowPos(top, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_EQ(desktop->clientRectInWindow(top), (RECT{4, 4, 296, 196}));
  EXPECT_TRUE(desktop->isWindowVisible(top));
}

TEST_F(DesktopTest, WindowsAreFoundByClassAndTitleAndRecreatedUnderANewHandle) {
  const HWND first = createTop(RECT::fromSize(0, 0, 100, 100));
  EXPECT_EQ(desktop->className(first), "Recorder");
  EXPECT_EQ(desktop->findWindow("Recorder"), first);
  // The fixture's windows use class "Recorder" and title "top". A title that matches nothing finds
  // no window.
  EXPECT_EQ(desktop->findWindow("Recorder", std::string_view("top")), first);
  EXPECT_FALSE(desktop->findWindow("Recorder", std::string_view("other")));
  const DWORD style = desktop->style(first) & ~WS_CAPTION;
  desktop->destroyWindow(first);
  const HWND second = createTop(RECT::fromSize(0, 0, 100, 100), style | WS_VISIBLE);
  // A window created after a destroy gets a handle different from the destroyed one.
  EXPECT_NE(second, first);
  EXPECT_EQ(desktop->findWindow("Recorder"), second);
  // Created without a caption, the window's frame is the 4-pixel border on every side.
  EXPECT_EQ(desktop->clientRectInWindow(second), (RECT{4, 4, 96, 96}));
}

}  // namespace
}  // namespace user_test
