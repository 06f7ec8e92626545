// The message box the program draws itself, on the headless display: a window of its own,
// modal to its owner, answered by the keyboard (the first button focused, Enter, Escape, Tab),
// and by the mouse.
#include "platform/user/message_box_window.h"

#include <algorithm>
#include <string>

#include "platform/gdi/system_colors.h"
#include "platform/user/window_placement.h"
#include "tests/platform/user/desktop_fixture.h"
#include "tests/support/message_box_text.h"

namespace user_test {
namespace {

class MessageBoxWindowTest : public DesktopTest {
 protected:
  MessageBoxWindowTest() { desktop->setMessageBoxAnswerer(messageBoxWindowAnswerer()); }

  // Runs work on the user-interface thread once the box's own loop looks for messages, with
  // the box's window.
  void onceShown(std::function<void(HWND box)> work) {
    desktop->queue([this, work = std::move(work)] {
      const HWND box = desktop->findWindow(kMessageBoxClassName);
      boxSeen = box;
      if (box) {
        boxRect = desktop->windowRect(box);
        ownerEnabledMeanwhile = owner && desktop->isWindowEnabled(owner);
        boxHadFocus = desktop->focus() == box;
      }
      work(box);
    });
  }

  HWND owner;
  HWND boxSeen;
  RECT boxRect;
  bool ownerEnabledMeanwhile = true;
  bool boxHadFocus = false;
};

TEST_F(MessageBoxWindowTest, TheKeyboardAnswersWithTheFirstButtonFocused) {
  const struct {
    UINT type;
    std::vector<UINT> keys;
    int answer;
  } cases[] = {
      {MB_OK, {VK_RETURN}, IDOK},
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OKCANCEL, {VK_RETURN}, IDOK},
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
      {MB_OKCANCEL, {VK_RIGHT, VK_SPACE}, IDCANCEL},
      {MB_OKCANCEL, {VK_TAB, VK_TAB, VK_RETURN}, IDOK},
      {MB_YESNO | MB_ICONQUESTION, {VK_RETURN}, IDYES},
      {MB_YESNO | MB_ICONQUESTION, {VK_ESCAPE}, IDNO},
      {MB_YESNO | MB_ICONQUESTION, {VK_LEFT, VK_RETURN}, IDNO},
  };
  owner = desktop->createWindow(0, "Recorder", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " after " + std::to_string(c.keys.size()) + " keys");
    boxSeen = {};
    onceShown([this, keys = c.keys](HWND) {
      for (UINT key : keys) screen->pressKey(key);
    });
    EXPECT_EQ(desktop->messageBox(owner, "下载出错拉", "albumora", c.type), c.answer);
    EXPECT_TRUE(boxSeen);
    EXPECT_TRUE(boxHadFocus);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_FALSE(desktop->findWindow(kMessageBoxClassName)) << "the box is gone once answered";
    EXPECT_TRUE(desktop->isWindowEnabled(owner));
  }
}

TEST_F(MessageBoxWindowTest, TheMouseAnswersWithAButtonOrTheCloseButton) {
  const struct {
    UINT type;
    int button;  // the button's index; -1: the caption's close button
    int answer;
  } cases[] = {{MB_OKCANCEL, 0, IDOK}, {MB_OKCANCEL, 1, IDCANCEL}, {MB_YESNO, 0, IDYES},
               {MB_YESNO, 1, IDNO},    {MB_YESNO, -1, IDNO},       {MB_OK, -1, IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " button " + std::to_string(c.button));
    const MessageBoxLayout layout = layOutMessageBox("Click", "albumora", c.type, desktop->dpi());
    const RECT target = c.button < 0 ? layout.closeButton : layout.buttons[size_t(c.button)].rect;
    onceShown([this, target](HWND box) {
      const POINT origin = desktop->windowRect(box).topLeft();
      screen->click({origin.x + (target.left + target.right) / 2, origin.y + (target.top + target.bottom) / 2});
    });
    EXPECT_EQ(desktop->messageBox(HWND{}, "Click", "albumora", c.type), c.answer);
  }
}

// A press on a button that ends away from it answers nothing; the box waits on.
TEST_F(MessageBoxWindowTest, APressDraggedOffTheButtonDoesNotAnswer) {
  const MessageBoxLayout layout = layOutMessageBox("Drag", "albumora", MB_OKCANCEL, desktop->dpi());
  onceShown([this, &layout](HWND box) {
    const POINT origin = desktop->windowRect(box).topLeft();
    const RECT ok = layout.buttons[0].rect.offsetBy(origin.x, origin.y);
    screen->drag({ok.left + 5, ok.top + 5}, {ok.left + 5, ok.top - 30});
    screen->pressKey(VK_ESCAPE);
  });
  EXPECT_EQ(desktop->messageBox(HWND{}, "Drag", "albumora", MB_OKCANCEL), IDCANCEL);
}

// The owner destroyed while its box waits (its owned windows go with it): the box answers as
// closed.
TEST_F(MessageBoxWindowTest, TheBoxClosesWithItsOwner) {
  owner = desktop->createWindow(0, "Recorder", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
  onceShown([this](HWND) { desktop->destroyWindow(owner); });
  EXPECT_EQ(desktop->messageBox(owner, "Gone", "albumora", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(boxSeen);
  EXPECT_FALSE(desktop->findWindow(kMessageBoxClassName));
}

// The box opens centred on its owner, and inside the work area when the owner is partly off it.
TEST_F(MessageBoxWindowTest, TheBoxOpensCentredOnItsOwnerInsideTheWorkArea) {
  const RECT work = desktop->workArea();
  const struct {
    RECT owner;
  } cases[] = {{RECT::fromSize(100, 100, 500, 400)}, {RECT::fromSize(-300, 450, 400, 300)}};
  for (const auto& c : cases) {
    owner = desktop->createWindow(0, "Recorder", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, c.owner.left, c.owner.top,
                                  c.owner.width(), c.owner.height());
    onceShown([this](HWND) { screen->pressKey(VK_RETURN); });
    desktop->messageBox(owner, "Where am I?", "albumora", MB_OK);
    const RECT box = boxRect;
    const RECT centred = RECT::fromSize(c.owner.left + (c.owner.width() - box.width()) / 2,
                                        c.owner.top + (c.owner.height() - box.height()) / 2, box.width(), box.height());
    EXPECT_EQ(box, keepInWorkArea(centred, work));
    EXPECT_EQ(box.intersection(work), box);
    desktop->destroyWindow(owner);
  }
}

// The text is drawn by the drawing layer's text path, at the place the layout gives it.
TEST_F(MessageBoxWindowTest, TheTextIsDrawnWithTheProgramsFonts) {
  const std::string text = "下载出错拉";
  const MessageBoxLayout layout = layOutMessageBox(text, "albumora", MB_OK | MB_ICONERROR, desktop->dpi());
  const gdi::Bitmap expected = test_support::ExpectedMessageBoxText(layout, text);
  gdi::Bitmap shown;
  onceShown([this, &shown](HWND box) {
    desktop->updateWindow(box);
    shown = desktop->captureWindow(box);
    screen->pressKey(VK_RETURN);
  });
  desktop->messageBox(HWND{}, text, "albumora", MB_OK | MB_ICONERROR);
  ASSERT_EQ(shown.width(), layout.size.cx);
  ASSERT_EQ(shown.height(), layout.size.cy);
  int ink = 0;
  for (int y = layout.text.top; y < layout.text.bottom; ++y)
    for (int x = layout.text.left; x < layout.text.right; ++x) {
      ASSERT_EQ(shown.colorAt(x, y), expected.colorAt(x, y)) << x << "," << y;
      ink += expected.colorAt(x, y) != gdi::sysColor(gdi::COLOR_WINDOW);
    }
  EXPECT_GT(ink, 100) << "the text left (almost) no ink";
}

// Thread messages that come while the box waits (the desktop's quit, a signal's close) are the
// program's loop's: they are there for it once the box is answered, and WM_QUIT closes the box.
TEST_F(MessageBoxWindowTest, MessagesForTheProgramsLoopWaitForIt) {
  onceShown([this](HWND) {
    desktop->postThreadMessage(WM_CLOSE, 7);
    screen->pressKey(VK_RETURN);
  });
  EXPECT_EQ(desktop->messageBox(HWND{}, "Kept", "albumora", MB_OKCANCEL), IDOK);
  MSG kept;
  ASSERT_TRUE(desktop->peekMessage(kept));
  EXPECT_FALSE(kept.hwnd);
  EXPECT_EQ(kept.message, UINT(WM_CLOSE));
  EXPECT_EQ(kept.wParam, WPARAM(7));

  onceShown([this](HWND) { desktop->postQuitMessage(3); });
  EXPECT_EQ(desktop->messageBox(HWND{}, "Quit", "albumora", MB_OKCANCEL), IDCANCEL);
  MSG quit;
  ASSERT_TRUE(desktop->peekMessage(quit));
  EXPECT_EQ(quit.message, UINT(WM_QUIT));
  EXPECT_EQ(quit.wParam, WPARAM(3));
}

}  // namespace
}  // namespace user_test
