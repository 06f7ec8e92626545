// The edit control driven as a person and a parent drive it: typed text, caret and keyboard
// selection, mouse selection, the clipboard, undo, read-only and limit rules, colour requests
// and the painted text, selection and caret.
#include "platform/controls/brushes.h"
#include "platform/controls/edit_control.h"
#include "platform/gdi/system_colors.h"
#include "tests/platform/controls/controls_fixture.h"

namespace controls_test {
namespace {

using ::testing::ElementsAre;

class EditTest : public ControlsTest {
 protected:
  Edit makeEdit(DWORD style = 0, std::string_view text = {}, RECT bounds = RECT::fromSize(20, 20, 200, 24)) {
    Edit e = Edit::create(top, bounds, style, 7, text);
    desktop->setFocus(e.hwnd());
    pump();
    log.clear();
    return e;
  }
  int changes(HWND edit) const {
    int n = 0;
    for (const auto& r : received(top, WM_COMMAND))
      if (HIWORD(r.wParam) == EN_CHANGE && hwndFromLParam(r.lParam) == edit && LOWORD(r.wParam) == 7) ++n;
    return n;
  }
  int xOf(const Edit& e, int index) const {
    return GET_X_LPARAM(desktop->sendMessage(e.hwnd(), EM_POSFROMCHAR, WPARAM(index)));
  }
  void clickAt(const Edit& e, int x) { screen->click(at(e.hwnd(), {x, 10})); pump(); }
};

TEST_F(EditTest, TypedTextGoesInAtTheCaretAndEveryChangeIsAnnounced) {
  Edit e = makeEdit();
  screen->typeText("héllo 中文");
  pump();
  EXPECT_EQ(e.text(), "héllo 中文");
  EXPECT_EQ(e.selection(), (std::pair{8, 8}));
  EXPECT_EQ(changes(e.hwnd()), 8);
  // The caret steps over whole characters, multi-byte ones included.
  key(VK_LEFT);
  key(VK_LEFT);
  screen->typeText("X");
  key(VK_BACK);
  key(VK_BACK);
  pump();
  EXPECT_EQ(e.text(), "héllo中文");
  key(VK_HOME);
  key(VK_DELETE);
  key(VK_END);
  key(VK_BACK);
  EXPECT_EQ(e.text(), "éllo中");
  EXPECT_EQ(e.selection(), (std::pair{5, 5}));
  // Return, Tab and Escape put nothing into a one-line box.
  key(VK_RETURN);
  key(VK_TAB);
  key(VK_ESCAPE);
  EXPECT_EQ(e.text(), "éllo中");
}

TEST_F(EditTest, ShiftExtendsTheSelectionAndCtrlMovesByWords) {
  Edit e = makeEdit(0, "one two three");
  e.select(4, 4);
  keyWith(VK_SHIFT, VK_END);
  EXPECT_EQ(e.selection(), (std::pair{4, 13}));
  keyWith(VK_SHIFT, VK_HOME);  // the anchor stays at 4
  EXPECT_EQ(e.selection(), (std::pair{0, 4}));
  key(VK_RIGHT);  // collapses to the selection's end
  EXPECT_EQ(e.selection(), (std::pair{4, 4}));
  keyWith(VK_CONTROL, VK_RIGHT);
  EXPECT_EQ(e.selection(), (std::pair{8, 8}));
  keyWith(VK_CONTROL, VK_LEFT);
  keyWith(VK_CONTROL, VK_LEFT);
  EXPECT_EQ(e.selection(), (std::pair{0, 0}));
  keyWith(VK_CONTROL, 'A');
  EXPECT_EQ(e.selection(), (std::pair{0, 13}));
  screen->typeText("x");
  pump();
  EXPECT_EQ(e.text(), "x");
}

TEST_F(EditTest, TheMouseSetsTheCaretDragsASelectionAndDoubleClickTakesAWord) {
  Edit e = makeEdit(0, "alpha beta gamma");
  desktop->setFocus(top);
  pump();
  const int y = 10;
  // A press between characters puts the caret at the nearer boundary and takes the focus.
  clickAt(e, (xOf(e, 2) + xOf(e, 3)) / 2 + 1);
  EXPECT_EQ(desktop->focus(), e.hwnd());
  EXPECT_EQ(e.selection(), (std::pair{3, 3}));
  screen->drag(at(e.hwnd(), {xOf(e, 6), y}), at(e.hwnd(), {xOf(e, 10), y}));
  pump();
  EXPECT_EQ(e.selection(), (std::pair{6, 10}));
  EXPECT_FALSE(desktop->capture());
  clock->advance(1000);
  screen->click(at(e.hwnd(), {xOf(e, 12), y}));
  screen->click(at(e.hwnd(), {xOf(e, 12), y}));
  pump();
  EXPECT_EQ(e.selection(), (std::pair{11, 16}));
  // Shift+click extends from the anchor.
  clock->advance(1000);
  screen->keyDown(VK_SHIFT);
  screen->click(at(e.hwnd(), {xOf(e, 0), y}));
  screen->keyUp(VK_SHIFT);
  pump();
  EXPECT_EQ(e.selection(), (std::pair{0, 11}));
}

TEST_F(EditTest, ClipboardCutCopyPasteAndClear) {
  Edit e = makeEdit(0, "copy this");
  e.select(5, 9);
  keyWith(VK_CONTROL, 'C');
  EXPECT_EQ(desktop->clipboardText(), "this");
  e.select(0, 5);
  keyWith(VK_CONTROL, 'X');
  EXPECT_EQ(desktop->clipboardText(), "copy ");
  EXPECT_EQ(e.text(), "this");
  key(VK_END);
  keyWith(VK_CONTROL, 'V');
  EXPECT_EQ(e.text(), "thiscopy ");
  // A pasted text keeps only its first line: the box has one.
  desktop->setClipboardText("first\r\nsecond");
  e.select(0, 4);
  e.paste();
  EXPECT_EQ(e.text(), "firstcopy ");
  e.select(5, 10);
  e.clear();
  EXPECT_EQ(e.text(), "first");
  EXPECT_EQ(desktop->clipboardText(), "first\r\nsecond");  // clear does not touch the clipboard
}

TEST_F(EditTest, UndoTakesBackOneStepAndUndoingAgainRedoesIt) {
  Edit e = makeEdit(0, "base");
  EXPECT_FALSE(e.canUndo());  // setting the text leaves nothing to undo
  key(VK_END);
  screen->typeText(" typed");
  pump();
  EXPECT_TRUE(e.canUndo());
  keyWith(VK_CONTROL, 'Z');  // the whole typing run is one step
  EXPECT_EQ(e.text(), "base");
  EXPECT_EQ(e.selection(), (std::pair{4, 4}));
  e.undo();
  EXPECT_EQ(e.text(), "base typed");
  // A paste is a step of its own, not merged with the typing before it.
  desktop->setClipboardText("!");
  e.paste();
  screen->typeText("?");
  pump();
  e.undo();
  EXPECT_EQ(e.text(), "base typed!");
  e.setText("new");
  EXPECT_FALSE(e.canUndo());
}

TEST_F(EditTest, AReadOnlyBoxRefusesEveryChangeButCopies) {
  Edit e = makeEdit(ES_READONLY, "fixed text");
  e.select(0, 5);
  screen->typeText("zz");
  key(VK_DELETE);
  key(VK_BACK);
  keyWith(VK_CONTROL, 'X');
  desktop->setClipboardText("pasted");
  keyWith(VK_CONTROL, 'V');
  e.clear();
  e.undo();
  EXPECT_EQ(e.text(), "fixed text");
  EXPECT_EQ(changes(e.hwnd()), 0);
  keyWith(VK_CONTROL, 'C');
  EXPECT_EQ(desktop->clipboardText(), "fixed");
  // The keyboard still moves the caret.
  key(VK_END);
  EXPECT_EQ(e.selection(), (std::pair{10, 10}));
  e.setReadOnly(false);
  screen->typeText("!");
  pump();
  EXPECT_EQ(e.text(), "fixed text!");
}

TEST_F(EditTest, TheLimitCutsTypedAndPastedTextAndSaysSo) {
  Edit e = makeEdit(0, "abc");
  e.setLimit(5);
  key(VK_END);
  desktop->setClipboardText("中文字");
  e.paste();
  EXPECT_EQ(e.text(), "abc中文");
  screen->typeText("x");
  pump();
  EXPECT_EQ(e.text(), "abc中文");
  int maxText = 0;
  for (const auto& r : received(top, WM_COMMAND))
    if (HIWORD(r.wParam) == EN_MAXTEXT) ++maxText;
  EXPECT_EQ(maxText, 2);
  // Replacing a selection makes room.
  e.select(0, 1);
  screen->typeText("y");
  pump();
  EXPECT_EQ(e.text(), "ybc中文");
}

TEST_F(EditTest, APasswordBoxShowsMaskCharactersAndKeepsItsTextOffTheClipboard) {
  Edit e = makeEdit(ES_PASSWORD);
  screen->typeText("secret");
  pump();
  EXPECT_EQ(desktop->sendMessage(e.hwnd(), EM_GETPASSWORDCHAR), LRESULT('*'));
  desktop->setClipboardText("before");
  e.select(0, -1);
  e.copy();
  e.cut();
  EXPECT_EQ(desktop->clipboardText(), "before");
  EXPECT_EQ(e.text(), "secret");
  // Every character is drawn as the mask, so all share one width.
  EXPECT_EQ(xOf(e, 2) - xOf(e, 1), xOf(e, 6) - xOf(e, 5));
  e.setPasswordChar(0);
  EXPECT_EQ(desktop->style(e.hwnd()) & ES_PASSWORD, 0u);
}

TEST_F(EditTest, MarginsAndAlignmentPlaceTheText) {
  struct Case {
    DWORD style;
    int left, right;
  };
  const RECT bounds = RECT::fromSize(20, 20, 200, 24);
  for (const Case& c : {Case{ES_LEFT, 5, 0}, Case{ES_CENTER, 0, 0}, Case{ES_RIGHT, 0, 7}}) {
    Edit e = makeEdit(c.style, "mid", bounds);
    e.setMargins(c.left, c.right);
    const int start = xOf(e, 0), end = xOf(e, 3);
    if (c.style == ES_LEFT) {
      EXPECT_EQ(start, 5);
    } else if (c.style == ES_CENTER) {
      EXPECT_NEAR((start + end) / 2, 100, 1);
    } else {
      EXPECT_EQ(end, 200 - 7 - 1);
    }
    desktop->destroyWindow(e.hwnd());
  }
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretVisible) {
  Edit e = makeEdit(0, {}, RECT::fromSize(20, 20, 60, 24));
  screen->typeText("a fairly long line of text that will not fit");
  pump();
  const int caretX = xOf(e, int(std::string("a fairly long line of text that will not fit").size()));
  EXPECT_GE(caretX, 0);
  EXPECT_LT(caretX, 60);
  EXPECT_LT(xOf(e, 0), 0);  // the start has scrolled out on the left
  key(VK_HOME);
  EXPECT_EQ(xOf(e, 0), 1);  // back at the default margin
}

TEST_F(EditTest, TheParentChoosesColoursAndAReadOnlyBoxAsksAsAStaticText) {
  SolidBrush red(gdi::rgb(255, 0, 0));
  UINT asked = 0;
  auto answer = [&](HWND, UINT m, WPARAM w, LPARAM) {
    asked = m;
    fromWParam<gdi::DeviceContext>(w)->setTextColor(gdi::rgb(0, 0, 255));
    return red.answer();
  };
  on(top, WM_CTLCOLOREDIT, answer);
  on(top, WM_CTLCOLORSTATIC, answer);
  Edit e = makeEdit(0, "WWWW");
  desktop->setFocus(top);
  desktop->invalidateRect(e.hwnd(), nullptr, true);
  pump();
  EXPECT_EQ(asked, WM_CTLCOLOREDIT);
  EXPECT_EQ(pixelOf(e.hwnd(), 150, 12), gdi::rgb(255, 0, 0));
  bool blueText = false;
  for (int x = 1; x < xOf(e, 4); ++x)
    for (int y = 0; y < 20; ++y) blueText = blueText || pixelOf(e.hwnd(), x, y) == gdi::rgb(0, 0, 255);
  EXPECT_TRUE(blueText);
  e.setReadOnly(true);
  pump();
  EXPECT_EQ(asked, WM_CTLCOLORSTATIC);
  // Without an answer a read-only box takes the button face, an editable one the window colour.
  handlers.clear();
  desktop->invalidateRect(e.hwnd(), nullptr, true);
  pump();
  EXPECT_EQ(pixelOf(e.hwnd(), 150, 12), gdi::sysColor(gdi::COLOR_BTNFACE));
  e.setReadOnly(false);
  pump();
  EXPECT_EQ(pixelOf(e.hwnd(), 150, 12), gdi::sysColor(gdi::COLOR_WINDOW));
}

TEST_F(EditTest, ANullBrushLeavesTheBackgroundForAnOwnerThatPaintsItFirst) {
  Edit e = makeEdit(0, "x");
  on(top, WM_CTLCOLOREDIT, [](HWND, UINT, WPARAM w, LPARAM) {
    fromWParam<gdi::DeviceContext>(w)->setBackgroundMode(gdi::BackgroundMode::Transparent);
    return brushAnswer(nullBrush());
  });
  // The owner paints a background into its own context and asks the box for its text there.
  gdi::Bitmap canvas(200, 24, gdi::toPixel(gdi::rgb(0, 200, 0)));
  gdi::DeviceContext dc(canvas);
  desktop->sendMessage(e.hwnd(), WM_PAINT, toWParam(&dc));
  EXPECT_EQ(canvas.colorAt(150, 12), gdi::rgb(0, 200, 0));
  EXPECT_EQ(canvas.colorAt(1, 23), gdi::rgb(0, 200, 0));
  bool drewText = false;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) drewText = drewText || canvas.colorAt(x, y) != gdi::rgb(0, 200, 0);
  EXPECT_TRUE(drewText);
}

TEST_F(EditTest, TheSelectionIsHighlightedWhileFocusedAndTheCaretBlinks) {
  Edit e = makeEdit(0, "MMMM");
  e.select(0, 4);
  pump();
  const gdi::Color highlight = gdi::sysColor(gdi::COLOR_HIGHLIGHT);
  const int mid = xOf(e, 2);
  int highlighted = 0;
  for (int y = 0; y < 14; ++y) highlighted += pixelOf(e.hwnd(), mid, y) == highlight;
  EXPECT_GT(highlighted, 3);
  desktop->setFocus(top);
  pump();
  highlighted = 0;
  for (int y = 0; y < 14; ++y) highlighted += pixelOf(e.hwnd(), mid, y) == highlight;
  EXPECT_EQ(highlighted, 0);

  // The caret: a line at the caret position that comes and goes on the blink timer.
  desktop->setFocus(e.hwnd());
  e.select(4, 4);
  pump();
  const int x = xOf(e, 4);
  auto caretShown = [&] { return pixelOf(e.hwnd(), x, 5) == gdi::sysColor(gdi::COLOR_WINDOWTEXT); };
  EXPECT_TRUE(caretShown());
  clock->advance(kCaretBlinkMs);
  pump();
  EXPECT_FALSE(caretShown());
  clock->advance(kCaretBlinkMs);
  pump();
  EXPECT_TRUE(caretShown());
  desktop->setFocus(top);
  pump();
  EXPECT_FALSE(desktop->hasTimer(e.hwnd(), kCaretTimerId));
  EXPECT_FALSE(caretShown());
}

TEST_F(EditTest, WindowTextMessagesAndIllFormedText) {
  Edit e = makeEdit(0, "start");
  e.setText(std::string("bad\xFF") + "ok\nsecond line");
  EXPECT_EQ(e.text(), "bad\xEF\xBF\xBDok");
  char buffer[5] = {};
  EXPECT_EQ(desktop->sendMessage(e.hwnd(), WM_GETTEXT, sizeof buffer, toLParam(buffer)), 4);
  EXPECT_STREQ(buffer, "bad\xEF");
  EXPECT_EQ(changes(e.hwnd()), 1);
  EXPECT_EQ(desktop->sendMessage(e.hwnd(), EM_GETMODIFY), 0);
  screen->typeText("!");
  pump();
  EXPECT_EQ(desktop->sendMessage(e.hwnd(), EM_GETMODIFY), 1);
}

}  // namespace
}  // namespace controls_test
