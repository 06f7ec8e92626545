// The non-client protocol: a form that sizes and paints its own frame, moving by the caption,
// sizing by the border, HTOBJECT presses, and hit testing through window regions.
#include "platform/gdi/dc.h"
#include "platform/user/window_dc.h"
#include "tests/platform/user/desktop_fixture.h"

namespace user_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;

constexpr gdi::Color kFrameRed = 0x0000FF;

// A form that draws its own frame: 5 pixels left, right and bottom, 24 on top, a caption strip
// for moving and an object area (a caption button) that the window handles itself.
class SkinnedFormTest : public DesktopTest {
 protected:
  HWND makeForm(const RECT& bounds, DWORD style = WS_POPUP | WS_VISIBLE) {
    on({}, WM_NCCALCSIZE, [](HWND, UINT, WPARAM w, LPARAM l) {
      RECT* r = w ? &fromLParam<NCCALCSIZE_PARAMS>(l)->rgrc[0] : fromLParam<RECT>(l);
      r->left += 5;
      r->top += 24;
      r->right -= 5;
      r->bottom -= 5;
      return LRESULT(0);
    });
    on({}, WM_NCPAINT, [this](HWND h, UINT, WPARAM, LPARAM) {
      WindowDC dc = desktop->getWindowDC(h);
      dc->excludeClipRect(desktop->clientRectInWindow(h));
      dc->fillRect(RECT{0, 0, desktop->windowRect(h).width(), desktop->windowRect(h).height()}, kFrameRed);
      return LRESULT(0);
    });
    on({}, WM_NCHITTEST, [this](HWND h, UINT, WPARAM, LPARAM l) -> LRESULT {
      const POINT p = desktop->screenToWindow(h, pointFromLParam(l));
      const RECT client = desktop->clientRectInWindow(h);
      if (client.contains(p)) return HTCLIENT;
      if (RECT{200, 4, 220, 20}.contains(p)) return HTOBJECT;  // a caption button
      if (p.y < 24) return HTCAPTION;
      return HTOBJECT;
    });
    return createTop(bounds, style);
  }
};

TEST_F(SkinnedFormTest, CalcSizeShrinksTheClientAreaAndNcPaintPaintsOutsideIt) {
  const HWND form = makeForm(RECT::fromSize(50, 60, 300, 200));
  EXPECT_EQ(desktop->clientRectInWindow(form), (RECT{5, 24, 295, 195}));
  EXPECT_EQ(desktop->clientRect(form), (RECT{0, 0, 290, 171}));
  EXPECT_EQ(desktop->clientToScreen(form, {0, 0}), (POINT{55, 84}));
  pump();
  const gdi::Bitmap shot = screen->windowShot(form);
  EXPECT_EQ(shot.colorAt(0, 0), kFrameRed);
  EXPECT_EQ(shot.colorAt(150, 10), kFrameRed);
  EXPECT_EQ(shot.colorAt(2, 100), kFrameRed);
  EXPECT_EQ(shot.colorAt(150, 197), kFrameRed);
  EXPECT_EQ(shot.colorAt(5, 24), 0xFFFFFFu);  // the client area, erased by the class background
  EXPECT_EQ(shot.colorAt(294, 194), 0xFFFFFFu);
  EXPECT_THAT(messagesOf(form, {WM_SETCURSOR, WM_NCHITTEST}), ::testing::Contains(WM_NCPAINT));
}

TEST_F(SkinnedFormTest, DragOnTheCaptionMovesTheWindowWithTheLoopMessagesInOrder) {
  const HWND form = makeForm(RECT::fromSize(100, 100, 300, 200));
  pump();
  log.clear();
  std::vector<RECT> proposals;
  on(form, WM_MOVING, [&](HWND, UINT, WPARAM, LPARAM l) {
    proposals.push_back(*fromLParam<RECT>(l));
    return LRESULT(1);
  });
  screen->drag({150, 110}, {250, 160}, 4);
  pump();
  EXPECT_THAT(sequence({WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}),
              ElementsAre(std::pair{form, WM_NCLBUTTONDOWN}, std::pair{form, WM_SYSCOMMAND},
                          std::pair{form, WM_ENTERSIZEMOVE}, std::pair{form, WM_MOVING}, std::pair{form, WM_MOVING},
                          std::pair{form, WM_MOVING}, std::pair{form, WM_MOVING}, std::pair{form, WM_EXITSIZEMOVE}));
  const auto down = received(form, WM_NCLBUTTONDOWN).at(0);
  EXPECT_EQ(LRESULT(down.wParam), HTCAPTION);
  EXPECT_EQ(pointFromLParam(down.lParam), (POINT{150, 110}));  // screen coordinates
  EXPECT_EQ(received(form, WM_SYSCOMMAND).at(0).wParam, SC_MOVE | WPARAM(HTCAPTION));
  ASSERT_EQ(proposals.size(), 4u);
  EXPECT_EQ(proposals.back(), RECT::fromSize(200, 150, 300, 200));
  EXPECT_EQ(desktop->windowRect(form), RECT::fromSize(200, 150, 300, 200));
  // With full-window dragging the window follows every step.
  EXPECT_EQ(received(form, WM_MOVE).size(), 4u);
  EXPECT_FALSE(desktop->capture());
  EXPECT_FALSE(desktop->inMoveSizeLoop());
}

TEST_F(SkinnedFormTest, ChangedMovingRectangleIsWhereTheWindowGoes) {
  const HWND form = makeForm(RECT::fromSize(100, 100, 300, 200));
  pump();
  on(form, WM_MOVING, [](HWND, UINT, WPARAM, LPARAM l) {
    RECT* r = fromLParam<RECT>(l);
    *r = RECT::fromSize(r->left, 0, r->width(), r->height());  // keep the window at the top edge
    return LRESULT(1);
  });
  screen->drag({150, 110}, {180, 170}, 3);
  pump();
  EXPECT_EQ(desktop->windowRect(form), RECT::fromSize(130, 0, 300, 200));
}

TEST_F(SkinnedFormTest, WithoutFullWindowDragTheWindowMovesOnceAtTheEnd) {
  const HWND form = makeForm(RECT::fromSize(100, 100, 300, 200));
  pump();
  log.clear();
  desktop->setDragFullWindows(false);
  screen->drag({150, 110}, {250, 160}, 4);
  pump();
  desktop->setDragFullWindows(true);
  EXPECT_THAT(sequence({WM_MOVING, WM_MOVE, WM_EXITSIZEMOVE}),
              ElementsAre(std::pair{form, WM_MOVING}, std::pair{form, WM_MOVING}, std::pair{form, WM_MOVING},
                          std::pair{form, WM_MOVING}, std::pair{form, WM_MOVE}, std::pair{form, WM_EXITSIZEMOVE}));
  EXPECT_EQ(desktop->windowRect(form).topLeft(), (POINT{200, 150}));
}

TEST_F(SkinnedFormTest, EscapeCancelsTheMoveAndPutsTheWindowBack) {
  const HWND form = makeForm(RECT::fromSize(100, 100, 300, 200));
  pump();
  screen->press({150, 110});
  screen->moveMouse({190, 150});
  screen->keyDown(VK_ESCAPE);
  screen->release({190, 150});
  pump();
  EXPECT_EQ(desktop->windowRect(form), RECT::fromSize(100, 100, 300, 200));
  EXPECT_EQ(received(form, WM_EXITSIZEMOVE).size(), 1u);
}

TEST_F(SkinnedFormTest, PressesOnHtObjectDoNothing) {
  const HWND form = makeForm(RECT::fromSize(100, 100, 300, 200));
  pump();
  log.clear();
  screen->drag({310, 110}, {400, 200}, 3);  // starts on the caption button
  screen->click({102, 250});                // on the left border
  pump();
  const auto downs = received(form, WM_NCLBUTTONDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_THAT(std::vector<LRESULT>({LRESULT(downs[0].wParam), LRESULT(downs[1].wParam)}), Each(HTOBJECT));
  EXPECT_TRUE(received(form, WM_SYSCOMMAND).empty());
  EXPECT_TRUE(received(form, WM_ENTERSIZEMOVE).empty());
  EXPECT_EQ(received(form, WM_NCLBUTTONUP).size(), 1u);  // the drag's release lands outside the form
  EXPECT_EQ(desktop->windowRect(form), RECT::fromSize(100, 100, 300, 200));
}

TEST_F(DesktopTest, DraggingASizingBorderRunsTheSizeLoopWithAChangeableRectangle) {
  const HWND top = createTop(RECT::fromSize(100, 100, 300, 200));
  pump();
  // The bottom-right corner of the default sizing frame shows the diagonal cursor.
  screen->moveMouse({398, 298});
  pump();
  EXPECT_EQ(desktop->cursorShape(), IDC_SIZENWSE);
  log.clear();
  std::vector<WPARAM> edges;
  on(top, WM_SIZING, [&](HWND, UINT, WPARAM w, LPARAM l) {
    edges.push_back(w);
    RECT* r = fromLParam<RECT>(l);
    r->right = r->left + (r->width() / 50) * 50;  // widths in steps of 50
    return LRESULT(1);
  });
  screen->drag({398, 298}, {478, 338}, 2);
  pump();
  EXPECT_THAT(edges, Each(WMSZ_BOTTOMRIGHT));
  EXPECT_EQ(edges.size(), 2u);
  EXPECT_EQ(desktop->windowRect(top), RECT::fromSize(100, 100, 350, 240));
  EXPECT_THAT(sequence({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
              ElementsAre(std::pair{top, WM_ENTERSIZEMOVE}, std::pair{top, WM_EXITSIZEMOVE}));
}

TEST_F(DesktopTest, SizeLoopKeepsTheMinimumTrackSize) {
  const HWND top = createTop(RECT::fromSize(100, 100, 300, 200));
  on(top, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l) {
    fromLParam<MINMAXINFO>(l)->ptMinTrackSize = {162, 29};
    return LRESULT(0);
  });
  pump();
  screen->drag({101, 200}, {400, 200}, 2);  // the left edge far past the right one
  pump();
  EXPECT_EQ(desktop->windowRect(top), (RECT{238, 100, 400, 300}));
}

TEST_F(DesktopTest, WindowRegionsDecideWhichWindowIsUnderThePoint) {
  const HWND back = createTop(RECT::fromSize(0, 0, 400, 400), WS_POPUP | WS_VISIBLE);
  const HWND front = createTop(RECT::fromSize(100, 100, 200, 200), WS_POPUP | WS_VISIBLE);
  // An L shape: the left column and the bottom row.
  const RECT parts[] = {RECT{0, 0, 50, 200}, RECT{0, 150, 200, 200}};
  desktop->setWindowRgn(front, gdi::Region::fromRects(parts));
  const HWND child = createChild(front, RECT::fromSize(0, 0, 200, 200));
  const RECT childPart[] = {RECT{0, 0, 20, 20}};
  desktop->setWindowRgn(child, gdi::Region::fromRects(childPart));
  pump();

  struct Case {
    POINT screen;
    HWND expected;
  };
  const Case cases[] = {
      {{110, 110}, child},  // inside the child's own region
      {{130, 110}, front},  // outside the child's region, inside the form's
      {{200, 120}, back},   // inside the form's rectangle but outside its region
      {{200, 280}, front},  // the form's bottom row: inside the child's rectangle, not its region
      {{350, 350}, back},
      {{500, 500}, HWND{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desktop->windowFromPoint(c.screen), c.expected) << c.screen.x << "," << c.screen.y;
  log.clear();
  screen->click({200, 120});
  pump();
  EXPECT_EQ(received(back, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_TRUE(received(front, WM_LBUTTONDOWN).empty());
  EXPECT_EQ(desktop->activeWindow(), back);
}

}  // namespace
}  // namespace user_test
