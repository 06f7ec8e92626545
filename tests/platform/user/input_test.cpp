// Mouse and keyboard input routed from screen coordinates: double-clicks, capture, leave
// tracking, activation on click and popups that never take it, focus, keys and characters.
#include "tests/platform/user/desktop_fixture.h"

namespace user_test {
namespace {

using ::testing::ElementsAre;

// Each case makes a fresh window, clicks twice at the same height and compares the second press.
// Per the cases, a client double-click needs the "RecorderDbl" class (registered with CS_DBLCLKS),
// at most 500 ms between clicks (500 passes, 501 fails) and at most 2 pixels apart (2 passes, 3
// fails). A press on the caption becomes WM_NCLBUTTONDBLCLK even for the plain "Recorder" class.
TEST_F(DesktopTest, DoubleClicksNeedTheClassStyleAndComeWithinTimeAndDistance) {
  struct Case {
    const char* name;
    const char* windowClass;
    Millis delay;
    int dx;
    POINT offset;  // where in the window, from its top-left corner
    UINT expectedSecond;
  };
  const Case cases[] = {
      {"quick and close", "RecorderDbl", 200, 2, {50, 50}, WM_LBUTTONDBLCLK},
      {"at the time limit", "RecorderDbl", 500, 0, {50, 50}, WM_LBUTTONDBLCLK},
      {"too slow", "RecorderDbl", 501, 0, {50, 50}, WM_LBUTTONDOWN},
      {"too far", "RecorderDbl", 100, 3, {50, 50}, WM_LBUTTONDOWN},
      {"class without double-clicks", "Recorder", 100, 0, {50, 50}, WM_LBUTTONDOWN},
      {"caption, any class", "Recorder", 100, 0, {50, 10}, WM_NCLBUTTONDBLCLK},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The left edge moves 60 pixels per case (20, 80, 140, …), so a case's first click lands 60
    // pixels from where the previous case clicked, beyond the 2-pixel distance the cases allow.
    const RECT bounds = RECT::fromSize(20 + 60 * index++, 20, 200, 150);
    const HWND w = createTop(bounds, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, c.windowClass);
    pump();
    // Clearing after the pump drops the creation and activation messages, so only the two clicks'
    // messages are counted.
    log.clear();
    const POINT at{bounds.left + c.offset.x, bounds.top + c.offset.y};
    screen->click(at);
    clock->advance(c.delay);
    screen->click({at.x + c.dx, at.y});
    pump();
    std::vector<UINT> presses;
    // Only presses are kept; moves, releases, hit tests and activation messages vary between cases
    // and would shift the indices.
    for (UINT m : messagesOf(w))
      if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_NCLBUTTONDOWN || m == WM_NCLBUTTONDBLCLK)
        presses.push_back(m);
    // An assertion rather than an expectation, so presses[1] is never read when fewer than two
    // presses arrived.
    ASSERT_EQ(presses.size(), 2u) << c.name;
    EXPECT_EQ(presses[1], c.expectedSecond) << c.name;
    desktop->destroyWindow(w);
  }
}

// Four clicks at one point with the clock never advanced: the third does not count as part of the
// earlier pair and starts a new one, giving down, double, down, double.
TEST_F(DesktopTest, AThirdQuickClickStartsANewDoubleClick) {
  const HWND w = createTop(RECT::fromSize(0, 0, 200, 200), WS_POPUP | WS_VISIBLE, 0, "RecorderDbl");
  pump();
  log.clear();
  for (int i = 0; i < 4; ++i) screen->click({50, 50});
  pump();
  std::vector<UINT> presses;
  for (UINT m : messagesOf(w))
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) presses.push_back(m);
  EXPECT_THAT(presses, ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK));
}

// The left window is a frameless popup at the screen origin, so its client coordinates equal
// screen coordinates and the click at (360, 60) over the right window arrives as (360, 60). The
// click adds its own move to (360, 60), hence two WM_MOUSEMOVE.
TEST_F(DesktopTest, CaptureSendsEveryMouseMessageToTheCapturingWindowInItsClientCoordinates) {
  const HWND left = createTop(RECT::fromSize(0, 0, 200, 200), WS_POPUP | WS_VISIBLE);
  const HWND right = createTop(RECT::fromSize(300, 0, 200, 200), WS_POPUP | WS_VISIBLE);
  pump();
  desktop->setCapture(left);
  log.clear();
  screen->moveMouse({350, 50});
  screen->click({360, 60});
  pump();
  EXPECT_TRUE(messagesOf(right).empty());
  EXPECT_THAT(messagesOf(left), ElementsAre(WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP));
  EXPECT_EQ(pointFromLParam(received(left, WM_LBUTTONDOWN).at(0).lParam), (POINT{360, 60}));
  EXPECT_EQ(received(left, WM_LBUTTONDOWN).at(0).wParam & MK_LBUTTON, MK_LBUTTON);

  // A non-null start value, so the check below fails if the handler never runs rather than passing
  // on a default.
  HWND newCapture{0xFFFF};
  on(left, WM_CAPTURECHANGED, [&](HWND, UINT, WPARAM, LPARAM l) {
    newCapture = hwndFromLParam(l);
    return LRESULT(0);
  });
  desktop->releaseCapture();
  // Checked before any pump: WM_CAPTURECHANGED is delivered within releaseCapture, and its lParam
  // names the new capture window, none here.
  EXPECT_FALSE(newCapture);
  log.clear();
  screen->click({360, 60});
  pump();
  // Once capture is released, the click goes to the window under it; the activation and hit-test
  // messages the click also brings are filtered out.
  EXPECT_THAT(messagesOf(right, {WM_SETCURSOR, WM_NCHITTEST, WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE,
                                 WM_SETFOCUS, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
              ElementsAre(WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP));
}

// The handler re-arms leave tracking on every move inside the child, yet two moves out of it
// produce exactly one WM_MOUSELEAVE, and moves inside the child produce none.
TEST_F(DesktopTest, LeaveTrackingPostsOneMouseLeaveWhenTheCursorGoes) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND child = createChild(top, RECT::fromSize(10, 10, 50, 50));
  on(child, WM_MOUSEMOVE, [&](HWND h, UINT, WPARAM, LPARAM) {
    desktop->trackMouseEvent(TRACKMOUSEEVENT{TME_LEAVE, h, 0});
    return LRESULT(0);
  });
  pump();
  screen->moveMouse({20, 20});
  screen->moveMouse({30, 30});
  pump();
  EXPECT_TRUE(received(child, WM_MOUSELEAVE).empty());
  screen->moveMouse({100, 100});
  screen->moveMouse({120, 120});
  pump();
  EXPECT_EQ(received(child, WM_MOUSELEAVE).size(), 1u);
}

// The window created last is active. The popup is created hidden and shown with SWP_NOACTIVATE, so
// showing it leaves "other" active.
TEST_F(DesktopTest, ClickingAnInactiveWindowActivatesItButANoActivatePopupNeverTakesActivation) {
  const HWND main = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND other = createTop(RECT::fromSize(400, 0, 200, 200), WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(desktop->activeWindow(), other);
  // A menu-like popup: top-most tool window shown without activation, answering MA_NOACTIVATE.
  const HWND popup =
      createTop(RECT::fromSize(100, 100, 100, 100), WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "Recorder");
  on(popup, WM_MOUSEACTIVATE, [](HWND, UINT, WPARAM, LPARAM) { return MA_NOACTIVATE; });
  desktop->setWindowPos(popup, HWND_TOPMOST, 100, 100, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  pump();
  EXPECT_EQ(desktop->activeWindow(), other);

  log.clear();
  // (50, 50) is inside main and outside the popup, which covers 100 to 200 on both axes.
  screen->click({50, 50});
  pump();
  EXPECT_EQ(desktop->activeWindow(), main);
  const auto activate = received(main, WM_ACTIVATE);
  ASSERT_EQ(activate.size(), 1u);
  EXPECT_EQ(LOWORD(activate[0].wParam), WA_CLICKACTIVE);
  EXPECT_EQ(hwndFromLParam(activate[0].lParam), other);
  // WM_MOUSEACTIVATE asks first; the old window is deactivated before the new one is activated,
  // and the press itself is delivered last.
  EXPECT_THAT(sequence({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
              ElementsAre(std::pair{main, WM_MOUSEACTIVATE}, std::pair{other, WM_NCACTIVATE},
                          std::pair{other, WM_ACTIVATE}, std::pair{main, WM_NCACTIVATE}, std::pair{main, WM_ACTIVATE},
                          std::pair{main, WM_LBUTTONDOWN}));
  // The activated window came to the front, but not above the top-most popup.
  EXPECT_EQ(desktop->topLevelWindows().front(), popup);
  // Main spans 0 to 300 and also contains (150, 150); the top-most popup wins.
  EXPECT_EQ(desktop->windowFromPoint({150, 150}), popup);

  log.clear();
  screen->click({150, 150});
  pump();
  EXPECT_EQ(received(popup, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(desktop->activeWindow(), main);
  // The popup answers MA_NOACTIVATE, so its press is delivered while activation stays with main
  // and main sees no frame change.
  EXPECT_TRUE(received(main, WM_NCACTIVATE).empty());
}

// The display moves the keyboard focus between its windows (a window manager, another
// program): the active window follows, in order with the input.
TEST_F(DesktopTest, TheDisplaysFocusMakesWindowsActiveAndInactive) {
  // Other is disabled, and main, created after it, becomes active when its child takes the focus.
  const HWND other = createTop(RECT::fromSize(400, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_DISABLED);
  const HWND main = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND child = createChild(main, RECT::fromSize(10, 10, 50, 50));
  desktop->setFocus(child);
  ASSERT_EQ(desktop->activeWindow(), main);
  log.clear();

  // Focus taken by a window that is not ours: no window is active, the focus goes with it.
  desktop->queueActivation(main, false);
  // queueActivation only queues; the change happens when processPendingMessages fetches it.
  EXPECT_EQ(desktop->activeWindow(), main) << "handled when the loop fetches it, not at once";
  pump();
  EXPECT_EQ(desktop->activeWindow(), HWND{});
  EXPECT_EQ(desktop->focus(), HWND{});
  ASSERT_EQ(received(main, WM_NCACTIVATE).size(), 1u);
  EXPECT_EQ(received(main, WM_NCACTIVATE)[0].wParam, 0u);
  EXPECT_EQ(LOWORD(received(main, WM_ACTIVATE)[0].wParam), WA_INACTIVE);

  // Losing the focus again, or a window that is not active losing it, changes nothing; a
  // disabled window (under a modal box) given the focus is not activated.
  log.clear();
  // Main loses focus while nothing is active, and disabled "other" gains it; neither produces a
  // single message.
  desktop->queueActivation(main, false);
  desktop->queueActivation(other, true);
  pump();
  EXPECT_EQ(desktop->activeWindow(), HWND{});
  EXPECT_TRUE(log.empty());

  // The focus had gone with the deactivation, so reactivation focuses main itself, not the child
  // that held the focus before.
  desktop->queueActivation(main, true);
  pump();
  EXPECT_EQ(desktop->activeWindow(), main);
  ASSERT_EQ(received(main, WM_NCACTIVATE).size(), 1u);
  EXPECT_EQ(received(main, WM_NCACTIVATE)[0].wParam, 1u);
  EXPECT_EQ(desktop->focus(), main) << "the default procedure focuses the window it activates";

  // A child gaining the display's focus is ignored; activation stays with the top-level window.
  desktop->queueActivation(child, true);
  pump();
  EXPECT_EQ(desktop->activeWindow(), main) << "child windows are no display windows";
}

// The top window held the focus after creation, so setFocus returns it and the old window's
// WM_KILLFOCUS precedes the new one's WM_SETFOCUS.
TEST_F(DesktopTest, FocusKeysAndCharactersReachTheFocusedWindow) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND edit = createChild(top, RECT::fromSize(10, 10, 100, 20));
  pump();
  log.clear();
  EXPECT_EQ(desktop->setFocus(edit), top);
  EXPECT_THAT(sequence({WM_KILLFOCUS, WM_SETFOCUS}),
              ElementsAre(std::pair{top, WM_KILLFOCUS}, std::pair{edit, WM_SETFOCUS}));
  log.clear();
  // A pressed key yields down, its character ('\r' for Enter) and up; typed text yields only
  // WM_CHAR, one per character.
  screen->pressKey(VK_RETURN);
  screen->typeText("a中");
  pump();
  EXPECT_THAT(messagesOf(edit), ElementsAre(WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_CHAR, WM_CHAR));
  const auto chars = received(edit, WM_CHAR);
  EXPECT_EQ(chars[0].wParam, WPARAM('\r'));
  EXPECT_EQ(chars[1].wParam, WPARAM('a'));
  // The non-ASCII character arrives as one WM_CHAR carrying its code point.
  EXPECT_EQ(chars[2].wParam, WPARAM(0x4E2D));
}

TEST_F(DesktopTest, AltAndF10AloneOpenTheKeyboardMenuOfTheTopLevelWindow) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND edit = createChild(top, RECT::fromSize(10, 10, 100, 20));
  desktop->setFocus(edit);
  pump();
  std::vector<WPARAM> commands;
  // The low four bits of a WM_SYSCOMMAND code are masked off before comparing with SC_ values.
  on(top, WM_SYSCOMMAND, [&](HWND, UINT, WPARAM w, LPARAM) {
    commands.push_back(w & 0xFFF0);
    return LRESULT(0);
  });
  screen->pressKey(VK_MENU);
  screen->pressKey(VK_F10);
  pump();
  // Although the focus is on the child, the menu command goes to its top-level window, while the
  // child still receives both keys as WM_SYSKEYDOWN.
  EXPECT_THAT(commands, ElementsAre(SC_KEYMENU, SC_KEYMENU));
  EXPECT_EQ(received(edit, WM_SYSKEYDOWN).size(), 2u);
  // Alt used as a modifier is no menu key.
  commands.clear();
  screen->keyDown(VK_MENU);
  screen->pressKey('X');
  screen->keyUp(VK_MENU);
  pump();
  // With X pressed while Alt is held, releasing Alt adds no second SC_KEYMENU.
  EXPECT_THAT(commands, ElementsAre(SC_KEYMENU));  // Alt+X is a menu mnemonic, once
}

TEST_F(DesktopTest, AltF4ClosesTheTopLevelWindowThroughSysCommandAndClose) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND edit = createChild(top, RECT::fromSize(10, 10, 100, 20));
  desktop->setFocus(edit);
  pump();
  log.clear();
  screen->keyDown(VK_MENU);
  screen->pressKey(VK_F4);
  screen->keyUp(VK_MENU);
  pump();
  // The parent receives WM_DESTROY before its child, and the window is gone once the pump returns.
  EXPECT_THAT(sequence({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              ElementsAre(std::pair{top, WM_SYSCOMMAND}, std::pair{top, WM_CLOSE}, std::pair{top, WM_DESTROY},
                          std::pair{edit, WM_DESTROY}));
  EXPECT_EQ(received(top, WM_SYSCOMMAND).at(0).wParam & 0xFFF0, SC_CLOSE);
  EXPECT_FALSE(desktop->isWindow(top));
}

// Before the box is shown, the focused, capturing child gets WM_CANCELMODE, loses capture and
// focus; after it is answered, the focus comes back to it.
TEST_F(DesktopTest, AMessageBoxCancelsTheFocusedWindowsModeAndItsCapture) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND button = createChild(top, RECT::fromSize(10, 10, 100, 20));
  desktop->setFocus(button);
  desktop->setCapture(button);
  bool captureDuringBox = true;
  desktop->setMessageBoxAnswerer([&](const MessageBoxRequest&) {
    // Read inside the answerer, that is while the box is up.
    captureDuringBox = bool(desktop->capture());
    return IDOK;
  });
  log.clear();
  EXPECT_EQ(desktop->messageBox(top, "text"), IDOK);
  EXPECT_THAT(messagesOf(button),
              ::testing::ElementsAre(WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_SETFOCUS));
  EXPECT_FALSE(captureDuringBox);
  EXPECT_EQ(desktop->focus(), button);

  // While a box is up, the form's controls take no clicks.
  desktop->setMessageBoxAnswerer([&](const MessageBoxRequest&) {
    // (20, 15) lies inside the button (10 to 110 by 10 to 30).
    screen->click({20, 15});
    pump();
    return IDOK;
  });
  log.clear();
  desktop->messageBox(top, "modal");
  EXPECT_TRUE(received(button, WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(received(top, WM_LBUTTONDOWN).empty());
}

// The wheel goes to the window under the pointer, focused or not (off every window, to the
// focused one); a child passes it on to its parent.
TEST_F(DesktopTest, TheWheelGoesToTheWindowUnderThePointerAndChildrenPassItToTheirParent) {
  // Three cases: over the list, over the focused child, and off every window, where the focused
  // child receives it.
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND list = createChild(top, RECT::fromSize(10, 10, 100, 100));
  const HWND other = createChild(top, RECT::fromSize(150, 10, 100, 100));
  desktop->setFocus(other);
  pump();
  const struct {
    POINT at;
    HWND receiver;
  } cases[] = {{{50, 50}, list}, {{200, 50}, other}, {{500, 500}, other}};
  for (const auto& c : cases) {
    log.clear();
    screen->wheel(c.at, -WHEEL_DELTA);
    pump();
    const auto atReceiver = received(c.receiver, WM_MOUSEWHEEL);
    ASSERT_EQ(atReceiver.size(), 1u) << c.at.x;
    // WHEEL_DELTA is 120, so one notch down is -120; the point stays in screen coordinates.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(atReceiver[0].wParam), -120);
    EXPECT_EQ(pointFromLParam(atReceiver[0].lParam), c.at);
    EXPECT_EQ(received(c.receiver == list ? other : list, WM_MOUSEWHEEL).size(), 0u) << c.at.x;
    // The top window gets exactly one per case, passed up from whichever child received it.
    EXPECT_EQ(received(top, WM_MOUSEWHEEL).size(), 1u);
  }
}

// A right press in the child is first announced to the parent; the child's WM_CONTEXTMENU, left
// unanswered, is then passed on to the parent.
TEST_F(DesktopTest, PressesInAChildAreAnnouncedToItsParentFirst) {
  const HWND top = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  const HWND child = createChild(top, RECT::fromSize(10, 10, 100, 100));
  pump();
  log.clear();
  screen->click({20, 30}, MouseButton::Right);
  pump();
  EXPECT_THAT(sequence({WM_PARENTNOTIFY, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}),
              ElementsAre(std::pair{top, WM_PARENTNOTIFY}, std::pair{child, WM_RBUTTONDOWN},
                          std::pair{child, WM_RBUTTONUP}, std::pair{child, WM_CONTEXTMENU},
                          std::pair{top, WM_CONTEXTMENU}));
  const auto notify = received(top, WM_PARENTNOTIFY).at(0);
  EXPECT_EQ(LOWORD(notify.wParam), WM_RBUTTONDOWN);
  // The top window is frameless at the origin, so the point reads the same in its client and
  // screen coordinates.
  EXPECT_EQ(pointFromLParam(notify.lParam), (POINT{20, 30}));
}

}  // namespace
}  // namespace user_test
