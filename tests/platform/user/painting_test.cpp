// Painting: update regions, erase then paint, device contexts clipped to what is visible,
// and composing top-level windows into the screen.
#include <optional>

#include "platform/gdi/dc.h"
#include "platform/user/window_dc.h"
#include "tests/platform/user/desktop_fixture.h"

namespace user_test {
namespace {

using ::testing::ElementsAre;

// Colours keep blue in the high byte and red in the low byte, which the redOf and blueOf checks at
// the end of the composing test rely on.
constexpr gdi::Color kBlue = 0xFF0000;
constexpr gdi::Color kRed = 0x0000FF;
constexpr gdi::Color kGreen = 0x00FF00;
constexpr gdi::Color kWhite = 0xFFFFFF;

// Adds to the desktop fixture a WM_PAINT handler that paints a window one colour, and a record of
// the rectangles those handlers were asked to paint.
class PaintTest : public DesktopTest {
 protected:
  // Every WM_PAINT of `hwnd` fills all it may with `color` and remembers what it was asked to paint.
  void paintWith(HWND hwnd, gdi::Color color) {
    // The colour is captured by value, so each window keeps its own colour however many windows
    // call this.
    on(hwnd, WM_PAINT, [this, color](HWND h, UINT, WPARAM, LPARAM) {
      PaintDC paint(*desktop, h);
      // paintRect() is the bounding box of the whole update region. Invalidating {10,10,20,20} and
      // {30,10,40,20} gives one rectangle, {10,10,40,20}.
      painted.push_back(paint.paintRect());
      // The fill reaches far past any test window, so only the context's clipping decides which
      // pixels change. This is why the gap between two invalid rectangles stays white.
      paint->fillRect(RECT{-1000, -1000, 1000, 1000}, color);
      return LRESULT(0);
    });
  }
  // Reads a pixel in the window's own coordinates from a fresh shot of that window.
  gdi::Color at(HWND hwnd, int x, int y) const { return screen->windowShot(hwnd).colorAt(x, y); }
  // Kept in the order of the WM_PAINT messages and only ever appended to; tests clear it before
  // the step they measure.
  std::vector<RECT> painted;
};

TEST_F(PaintTest, InvalidRectanglesAreErasedThenPaintedOnceAndOnlyThere) {
  const HWND w = createTop(RECT::fromSize(0, 0, 200, 100), WS_POPUP | WS_VISIBLE);
  // The initial paint is pumped before the handler is installed and the log cleared, so only the
  // two invalidations below are measured.
  pump();
  paintWith(w, kBlue);
  log.clear();
  const RECT a{10, 10, 20, 20}, b{30, 10, 40, 20};
  desktop->invalidateRect(w, &a, true);
  // The second call asks for no erase, but the erase request from the first is kept for the
  // combined region.
  desktop->invalidateRect(w, &b, false);
  pump();
  // The erase arrives after WM_PAINT because it is sent while the paint handler is opening its
  // PaintDC, not as a message of its own.
  EXPECT_THAT(messagesOf(w), ElementsAre(WM_PAINT, WM_ERASEBKGND));
  EXPECT_THAT(painted, ElementsAre(RECT{10, 10, 40, 20}));
  EXPECT_EQ(at(w, 15, 15), kBlue);
  EXPECT_EQ(at(w, 35, 15), kBlue);
  EXPECT_EQ(at(w, 25, 15), kWhite);  // between the two rectangles, not in the update region
  // Opening the PaintDC in the handler is what validated the region.
  EXPECT_FALSE(desktop->needsPaint(w));

  log.clear();
  desktop->invalidateRect(w, &a, false);
  pump();
  // The erase flag was consumed by the previous paint and is not carried over.
  EXPECT_THAT(messagesOf(w), ElementsAre(WM_PAINT));  // no erase asked, none sent
}

TEST_F(PaintTest, AProcedureThatNeverValidatesIsNotAskedToPaintForever) {
  const HWND w = createTop(RECT::fromSize(0, 0, 50, 50), WS_POPUP | WS_VISIBLE);
  // The handler never opens a PaintDC, so the region stays invalid. A second pump cycle must still
  // not produce another WM_PAINT.
  on(w, WM_PAINT, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT(0); });
  desktop->invalidateRect(w, nullptr, true);
  pump();
  EXPECT_EQ(received(w, WM_PAINT).size(), 1u);
}

TEST_F(PaintTest, ParentsPaintBeforeChildrenAndClipChildrenKeepsTheirPixels) {
  // Runs the same scenario twice, without and then with WS_CLIPCHILDREN. Each top window is
  // destroyed at the end of its pass, so the second pass starts with no leftover windows at the
  // same place.
  for (const DWORD clip : {DWORD(0), WS_CLIPCHILDREN}) {
    const HWND top = createTop(RECT::fromSize(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | clip);
    const HWND child = createChild(top, RECT::fromSize(50, 50, 50, 50));
    paintWith(top, kRed);
    paintWith(child, kGreen);
    log.clear();
    pump();
    // Only WM_PAINT is kept from the log. The parent must paint first, otherwise its fill would
    // cover the child.
    EXPECT_THAT(sequence({WM_PAINT}), ElementsAre(std::pair{top, WM_PAINT}, std::pair{child, WM_PAINT}));
    // The child covers 50..100 in both axes of the parent, so (75,75) is the child's and (10,10)
    // is the parent's.
    EXPECT_EQ(at(top, 75, 75), kGreen);
    EXPECT_EQ(at(top, 10, 10), kRed);

    // The parent paints again on its own: with WS_CLIPCHILDREN the child's pixels stay.
    {
      // A DC taken outside WM_PAINT and released at the end of the block.
      WindowDC dc = desktop->getDC(top);
      dc->fillRect(RECT{0, 0, 200, 200}, kBlue);
    }
    // Without clipping, the parent's fill overwrites the child's pixels in the shared surface.
    EXPECT_EQ(at(top, 75, 75), clip ? kGreen : kBlue) << "clip children " << bool(clip);
    desktop->destroyWindow(top);
  }
}

TEST_F(PaintTest, ChildDeviceContextsStayInsideTheParentsClientAreaAndTheirOwnRegion) {
  const HWND top = createTop(RECT::fromSize(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
  // The child spans 80..130 while the parent ends at 100, so only 80..100 of it can show.
  const HWND child = createChild(top, RECT::fromSize(80, 80, 50, 50));  // hangs over the edge
  const HWND shaped = createChild(top, RECT::fromSize(0, 0, 40, 40));
  const RECT corner[] = {RECT{0, 0, 10, 10}};
  // The shaped child keeps only its 10x10 top-left corner.
  desktop->setWindowRgn(shaped, gdi::Region::fromRects(corner));
  pump();
  {
    WindowDC dc = desktop->getWindowDC(child);
    // The fill covers the whole child window and more; the parent's client area cuts it down to
    // the part that overlaps.
    dc->fillRect(RECT{-100, -100, 200, 200}, kRed);
  }
  {
    WindowDC dc = desktop->getWindowDC(shaped);
    dc->fillRect(RECT{0, 0, 40, 40}, kBlue);
  }
  // (79,79) lies just outside the child, so the child's fill did not reach it.
  EXPECT_EQ(at(top, 79, 79), kWhite);
  EXPECT_EQ(at(top, 99, 99), kRed);
  // The child's own shot starts at its origin, which is inside the parent and therefore painted.
  EXPECT_EQ(at(child, 0, 0), kRed);
  EXPECT_EQ(at(top, 5, 5), kBlue);
  // (20,20) lies inside the shaped child's rectangle but outside its region, so the fill stopped
  // there.
  EXPECT_EQ(at(top, 20, 20), kWhite);
}

TEST_F(PaintTest, ClipChildrenLeavesTheFrameUnderAChildAboveTheClientArea) {
  const HWND top = createTop(RECT::fromSize(0, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  const RECT client = desktop->clientRectInWindow(top);
  // The frame must be taller than the child's 10-pixel overhang for client.top-5 to fall inside
  // both the frame and the child.
  ASSERT_GT(client.top, 10);
  // Pushed above the client area, over the caption (as a bottom-aligned child of an empty
  // client area is).
  const HWND child = createChild(top, RECT::fromSize(0, -10, 50, 30));
  // With top 0 and height 30 relative to the client area, the child spans client.top-10 to
  // client.top+20.
  pump();
  {
    WindowDC dc = desktop->getWindowDC(top);
    dc->fillRect(RECT{0, 0, 200, 200}, kBlue);
  }
  // WS_CLIPCHILDREN clips children only out of the client area; the frame under the child still
  // takes the parent's fill.
  EXPECT_EQ(at(top, client.left + 5, client.top - 5), kBlue) << "the frame is the window's own";
  EXPECT_NE(at(top, client.left + 5, client.top + 5), kBlue) << "the child's part in the client area is clipped";
  desktop->destroyWindow(child);
}

TEST_F(PaintTest, MovingAChildRepaintsWhatItUncoveredInTheParent) {
  const HWND top = createTop(RECT::fromSize(0, 0, 200, 200), WS_POPUP | WS_VISIBLE);
  const HWND child = createChild(top, RECT::fromSize(10, 10, 30, 30));
  paintWith(child, kGreen);
  pump();
  // The child sits at 10..40 in the parent, so (20,20) shows its green.
  EXPECT_EQ(at(top, 20, 20), kGreen);
  painted.clear();
  // The move leaves 10..40 uncovered. That area becomes invalid in the parent, which has no paint
  // handler, so only its background erase runs there.
  desktop->moveWindow(child, 100, 100, 30, 30);
  pump();
  EXPECT_EQ(at(top, 20, 20), kWhite);  // erased by the parent's background
  // (110,110) lies inside the child's new rectangle at 100..130.
  EXPECT_EQ(at(top, 110, 110), kGreen);
}

// A top-level window's pixels survive its resizes where old and new sizes overlap, and what the
// window gains is white until it is painted, whether the surface is resized in place or, while
// a device context still draws on it, replaced.
TEST_F(PaintTest, ResizingATopLevelWindowKeepsTheSharedPixelsAndWhitensTheRest) {
  struct Case {
    int width, height;
    bool holdDC;
  };
  // The cases cover growing, narrowing, heightening, a mix of wider and shorter, and shrinking
  // both ways. The last two repeat a grow while a DC is held, which forces the surface to be
  // replaced instead of resized.
  const Case cases[] = {{120, 60, false}, {60, 60, false}, {60, 100, false}, {150, 30, false},
                        {40, 20, false},  {120, 60, true},  {60, 100, true}};
  for (const Case& c : cases) {
    const HWND w = createTop(RECT::fromSize(0, 0, 80, 50), WS_POPUP | WS_VISIBLE);
    {
      WindowDC dc = desktop->getWindowDC(w);
      // Builds the layout the check below expects: blue everywhere, a red bar at x 10..30 and y
      // 5..45, and a green 10x10 corner at the bottom right. The green corner does not touch the
      // red bar.
      dc->fillRect(RECT{0, 0, 80, 50}, kBlue);
      dc->fillRect(RECT{10, 5, 30, 45}, kRed);
      dc->fillRect(RECT{70, 40, 80, 50}, kGreen);
    }
    // Empty unless the case holds a DC across the resize.
    std::optional<WindowDC> held;
    if (c.holdDC) held.emplace(desktop->getWindowDC(w));
    // SWP_NOREDRAW keeps any paint from touching the new area, so what is checked is purely what
    // the resize itself left.
    desktop->setWindowPos(w, HWND{}, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    const gdi::Bitmap shot = desktop->captureWindow(w);
    ASSERT_EQ(shot.size(), (gdi::Size{c.width, c.height}));
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        gdi::Color want = kWhite;
        // Pixels outside the old 80x50 must be white. Inside it, the colour is whichever rectangle
        // was drawn last at that pixel.
        if (x < 80 && y < 50) want = (x >= 70 && y >= 40) ? kGreen : (x >= 10 && x < 30 && y >= 5 && y < 45) ? kRed : kBlue;
        ASSERT_EQ(shot.colorAt(x, y), want) << c.width << " x " << c.height << " at " << x << "," << y;
      }
    }
    // The held DC is released before the window goes away.
    held.reset();
    desktop->destroyWindow(w);
  }
}

// A hidden window shows nothing: its device contexts draw nowhere and its top-level window
// gets no surface for them; showing it paints it whole.
TEST_F(PaintTest, AHiddenWindowDrawsNowhereUntilItIsShown) {
  // No WS_VISIBLE, so the window starts hidden, and so does the child under it.
  const HWND top = createTop(RECT::fromSize(0, 0, 80, 50), WS_POPUP);
  const HWND child = createChild(top, RECT::fromSize(10, 10, 20, 20));
  for (const HWND w : {top, child}) {
    WindowDC dc = desktop->getWindowDC(w);
    ASSERT_TRUE(dc);
    dc->fillRect(RECT{0, 0, 80, 50}, kRed);
    // An empty clip box is how "draws nowhere" shows. The fill above changed nothing, and reading
    // a pixel back gives CLR_INVALID.
    EXPECT_TRUE(dc->clipBox().isEmpty());
    EXPECT_EQ(dc->pixel(1, 1), gdi::CLR_INVALID);
  }
  // No surface exists until the window is first shown.
  EXPECT_EQ(desktop->windowSurface(top), nullptr);

  paintWith(top, kBlue);
  desktop->showWindow(top, SW_SHOW);
  pump();
  // Showing the window invalidates its whole 80x50 client area, which is painted in one pass.
  EXPECT_THAT(painted, ElementsAre(RECT{0, 0, 80, 50}));
  ASSERT_NE(desktop->windowSurface(top), nullptr);
  EXPECT_EQ(at(top, 1, 1), kBlue);

  // Hidden again, its pixels stay as they were while it draws nowhere.
  desktop->showWindow(top, SW_HIDE);
  // The temporary DC lives only until the end of this statement.
  desktop->getWindowDC(top)->fillRect(RECT{0, 0, 80, 50}, kRed);
  // captureWindow reads the kept surface, which still holds the blue from before the hide.
  EXPECT_EQ(desktop->captureWindow(top).colorAt(1, 1), kBlue);
}

TEST_F(PaintTest, TheScreenComposesWindowsByZOrderRegionAndOpacity) {
  // Black marks any screen pixel that no window covers.
  desktop->setDesktopColor(0x000000);
  const HWND back = createTop(RECT::fromSize(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
  // The front window covers 100..200 of the back window on both axes.
  const HWND front = createTop(RECT::fromSize(100, 100, 100, 100), WS_POPUP | WS_VISIBLE);
  paintWith(back, kRed);
  paintWith(front, kBlue);
  // In the front window's coordinates this is its left half, which is 100..150 on the screen.
  const RECT half[] = {RECT{0, 0, 50, 100}};
  desktop->setWindowRgn(front, gdi::Region::fromRects(half));
  pump();
  const gdi::Bitmap& shot = desktop->composeScreen();
  // The screen size is fixed by the fixture's desktop.
  EXPECT_EQ(shot.size(), (SIZE{800, 600}));
  EXPECT_EQ(shot.colorAt(120, 150), kBlue);   // inside the front window's region
  EXPECT_EQ(shot.colorAt(170, 150), kRed);    // its rectangle, outside its region
  EXPECT_EQ(shot.colorAt(10, 10), kRed);
  EXPECT_EQ(shot.colorAt(400, 400), 0x000000u);  // the desktop

  desktop->setExStyle(front, desktop->exStyle(front) | WS_EX_LAYERED);
  // Alpha 128 of 255 makes the front window about half opaque.
  ASSERT_TRUE(desktop->setLayeredWindowAttributes(front, 0, 128, LWA_ALPHA));
  EXPECT_EQ(desktop->windowAlpha(front), 128);
  const gdi::Color blended = desktop->composeScreen().colorAt(120, 150);
  // The blend works per channel as front*a + back*(255-a), over 255. Red is 255*127/255 = 127 from
  // the back window, and blue is 255*128/255 = 128 from the front.
  EXPECT_EQ(gdi::redOf(blended), 127);
  EXPECT_EQ(gdi::blueOf(blended), 128);

  desktop->showWindow(front, SW_HIDE);
  // A hidden window takes no part in composition, whatever its alpha.
  EXPECT_EQ(desktop->composeScreen().colorAt(120, 150), kRed);
  // Layered attributes are refused for a window without WS_EX_LAYERED.
  EXPECT_FALSE(desktop->setLayeredWindowAttributes(back, 0, 10, LWA_ALPHA));  // not layered
}

TEST_F(PaintTest, ANewWindowRegionRepaintsTheFrame) {
  const HWND w = createTop(RECT::fromSize(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
  pump();
  log.clear();
  const RECT r[] = {RECT{0, 0, 60, 60}};
  // The final true asks for a redraw, which brings in both the frame paint and a client paint with
  // erase.
  desktop->setWindowRgn(w, gdi::Region::fromRects(r), true);
  pump();
  EXPECT_THAT(messagesOf(w), ElementsAre(WM_NCPAINT, WM_PAINT, WM_ERASEBKGND));
  ASSERT_TRUE(desktop->windowRgn(w));
  // The stored region keeps the bounds it was given.
  EXPECT_EQ(desktop->windowRgn(w)->bounds(), (RECT{0, 0, 60, 60}));
}

}  // namespace
}  // namespace user_test

namespace user_test {
namespace {

TEST_F(PaintTest, SetRedrawOffIgnoresInvalidationUntilItIsBackOn) {
  const HWND w = createTop(RECT::fromSize(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
  pump();
  log.clear();
  // With redraw off, the invalidation below is dropped, not deferred.
  desktop->sendMessage(w, WM_SETREDRAW, 0);
  desktop->invalidateRect(w, nullptr, true);
  pump();
  EXPECT_TRUE(received(w, WM_PAINT).empty());
  desktop->sendMessage(w, WM_SETREDRAW, 1);
  // A fresh invalidation is needed after redraw is turned back on, and it yields exactly one
  // paint. So nothing from the first was kept.
  desktop->invalidateRect(w, nullptr, true);
  pump();
  EXPECT_EQ(received(w, WM_PAINT).size(), 1u);
}

TEST_F(PaintTest, TheDefaultFrameShowsWhetherItsWindowIsActive) {
  // Both windows use the fixture's default style, which has a caption. The window created last is
  // active.
  const HWND first = createTop(RECT::fromSize(0, 0, 200, 100));
  const HWND second = createTop(RECT::fromSize(300, 0, 200, 100));
  pump();
  const gdi::Color activeCaption = 0x6A240A;
  const gdi::Color inactiveCaption = 0x808080;
  // y=12 lies in the caption band, between the 4-pixel border and the 19-pixel caption's end at
  // 23.
  EXPECT_EQ(at(second, 150, 12), activeCaption);
  EXPECT_EQ(at(first, 150, 12), inactiveCaption);
  desktop->setActiveWindow(first);
  pump();
  EXPECT_EQ(at(first, 150, 12), activeCaption);
  EXPECT_EQ(at(second, 150, 12), inactiveCaption);
  // Column 0 is the frame's outer edge, whose colour does not depend on activation.
  EXPECT_EQ(at(first, 0, 50), gdi::Color(0x404040));  // the outline
}

}  // namespace
}  // namespace user_test
