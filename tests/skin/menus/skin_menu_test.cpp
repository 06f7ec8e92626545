#include <gtest/gtest.h>

#include "platform/user/styles.h"
#include "platform/user/system_values.h"
#include "skin_menus_fixture.h"

namespace skin_test {
namespace {

using skin::TbsSkinPopupWindow;

TEST_F(SkinMenusTest, PopupAsksTheFormsHostAndOpensWithTheFirstUsableItemHighlighted) {
  LoadSkin();
  host->menusSkinData = data;
  Add("-");
  Add("Gone")->SetEnabled(false);
  Add("&Open");
  Add("E&xit");
  menu->Popup(200, 150);
  Pump();
  ASSERT_TRUE(engine->Showing());
  ASSERT_EQ(engine->MenuWindows.size(), 1u);
  EXPECT_EQ(menu->SkinData(), data);  // taken from the host at the first showing
  EXPECT_EQ(host->openedCalls, 1);
  TbsSkinPopupWindow& level = Level(0);
  EXPECT_EQ(level.ActiveIndex, 2);
  EXPECT_TRUE(level.ItemViews[2]->KeySelected);
  const user::HWND h = level.Handle();
  EXPECT_TRUE(desktop->isWindowVisible(h));
  const user::DWORD ex = desktop->exStyle(h);
  EXPECT_TRUE(ex & user::WS_EX_TOPMOST);
  EXPECT_TRUE(ex & user::WS_EX_TOOLWINDOW);
  EXPECT_EQ(desktop->style(h) & user::WS_POPUP, user::WS_POPUP);
  EXPECT_EQ(desktop->activeWindow(), form->WindowHandle());  // the menu never activates
  EXPECT_EQ(desktop->windowRect(h).topLeft(), (gdi::Point{200, 150}));
  // Opening a menu while one shows first lets the host leave the old one.
  menu->Popup(300, 150);
  Pump();
  EXPECT_EQ(host->closedCalls, 1);
  EXPECT_EQ(engine->MenuWindows.size(), 1u);
  EXPECT_FALSE(desktop->isWindow(h));
}

TEST_F(SkinMenusTest, NothingIsHighlightedWithoutAUsableItemAndNothingShowsWithoutAHost) {
  Add("-");
  Add("Gone")->SetEnabled(false);
  menu->Popup(100, 100);
  Pump();
  ASSERT_EQ(engine->MenuWindows.size(), 1u);
  EXPECT_EQ(Level(0).ActiveIndex, -1);
  engine->CloseMenu();

  // A menu whose form has no frame shows nothing; a control's menu needs a skin.
  classlib::TForm* bare = new classlib::TForm(app.get());
  auto* lonely = new skin::TbsSkinPopupMenu(bare);
  auto* item = new classlib::TMenuItem(bare);
  item->SetCaption("x");
  lonely->Items()->Add(item);
  lonely->Popup(100, 100);
  menu->PopupForControl(form, 100, 100);  // neither the menu nor the host has a skin
  Pump();
  EXPECT_FALSE(engine->Showing());
  EXPECT_TRUE(engine->MenuWindows.empty());
}

TEST_F(SkinMenusTest, KeyboardMovesOverUsableItemsChoosesAndCloses) {
  LoadSkin();
  menu->SetSkinData(data);
  Add("&Open");
  Add("-");
  Add("&Save")->SetEnabled(false);
  Add("E&xit");
  Add("-");
  menu->Popup(100, 100);
  Pump();
  ASSERT_EQ(ActiveIndexes(), std::vector<int>{0});
  struct Step {
    user::UINT key;
    int active;
  };
  // Row 3 is followed only by a separator but is not the last row: Down stays on it.
  const Step steps[] = {{user::VK_DOWN, 3}, {user::VK_DOWN, 3}, {user::VK_UP, 0},
                        {user::VK_UP, 3},   {user::VK_UP, 0},   {user::VK_UP, 3}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Level(0).ActiveIndex, s.active) << "after key " << s.key;
    EXPECT_TRUE(Level(0).ItemViews[std::size_t(s.active)]->Active);
  }
  EXPECT_TRUE(clicked.empty());
  // Return runs the highlighted command once, after every menu window has gone.
  Key(user::VK_RETURN);
  EXPECT_EQ(clicked, std::vector<std::string>{"E&xit"});
  EXPECT_FALSE(menuWasOpenAtClick);
  EXPECT_FALSE(engine->Showing());
  EXPECT_EQ(formClosedMessages, 1);
  // An accelerator chooses its item; a disabled item's accelerator runs nothing.
  menu->Popup(100, 100);
  Pump();
  Key('S');
  EXPECT_TRUE(engine->Showing());
  Key('O');
  EXPECT_EQ(clicked, (std::vector<std::string>{"E&xit", "&Open"}));
  EXPECT_FALSE(engine->Showing());
  // Escape closes without a command, and the keys never reached the form's focused window.
  menu->Popup(100, 100);
  Pump();
  Key(user::VK_ESCAPE);
  EXPECT_FALSE(engine->Showing());
  EXPECT_EQ(clicked.size(), 2u);
  EXPECT_EQ(formClosedMessages, 3);
}

TEST_F(SkinMenusTest, SubmenusOpenAfterTheDelayOrAtOnceFromTheKeyboard) {
  LoadSkin();
  menu->SetSkinData(data);
  Add("&First");
  classlib::TMenuItem* more = Add("&More");
  Add("&Inner", more);
  Add("I&nner two", more);
  menu->Popup(100, 100);
  Pump();
  // Hovering the submenu item starts the delay on the clock.
  screen->moveMouse(ItemPoint(0, 1));
  Pump();
  EXPECT_EQ(Level(0).ActiveIndex, 1);
  EXPECT_EQ(engine->MenuWindows.size(), 1u);
  Advance(499);
  EXPECT_EQ(engine->MenuWindows.size(), 1u);
  Advance(1);
  ASSERT_EQ(engine->MenuWindows.size(), 2u);
  EXPECT_TRUE(Level(0).ItemViews[1]->Down);
  EXPECT_FALSE(engine->SubmenuTimerRunning());
  // The submenu stands beside its item, its first item level with it.
  const gdi::Rect parent = Level(0).ItemScreenRect(1);
  EXPECT_EQ(Level(1).ItemScreenRect(0).top, parent.top);
  EXPECT_EQ(desktop->windowRect(Level(1).Handle()).left, parent.right + 1);
  EXPECT_EQ(clicked, std::vector<std::string>{"&More"});  // its own click runs as it opens
  // Moving to another item of the outer level closes the submenu at once.
  screen->moveMouse(ItemPoint(0, 0));
  Pump();
  EXPECT_EQ(engine->MenuWindows.size(), 1u);
  EXPECT_FALSE(Level(0).ItemViews[1]->Down);
  // Leaving a submenu item before the delay ends opens nothing.
  screen->moveMouse(ItemPoint(0, 1));
  Pump();
  Advance(300);
  screen->moveMouse(ItemPoint(0, 0));
  Pump();
  Advance(500);
  EXPECT_EQ(engine->MenuWindows.size(), 1u);
  // The keyboard: Right opens at once with the first item highlighted, Left closes it only.
  Key(user::VK_DOWN);
  Key(user::VK_RIGHT);
  ASSERT_EQ(engine->MenuWindows.size(), 2u);
  EXPECT_EQ(ActiveIndexes(), (std::vector<int>{1, 0}));
  Key(user::VK_DOWN);
  EXPECT_EQ(ActiveIndexes(), (std::vector<int>{1, 1}));
  Key(user::VK_LEFT);
  ASSERT_EQ(engine->MenuWindows.size(), 1u);
  EXPECT_TRUE(Level(0).ItemViews[1]->Active);
  EXPECT_FALSE(Level(0).ItemViews[1]->Down);
  Key(user::VK_RETURN);
  ASSERT_EQ(engine->MenuWindows.size(), 2u);
  // Choosing in the submenu closes both levels and runs the command once.
  clicked.clear();
  Key('N');
  EXPECT_EQ(clicked, std::vector<std::string>{"I&nner two"});
  EXPECT_TRUE(engine->MenuWindows.empty());
  EXPECT_FALSE(menuWasOpenAtClick);
}

TEST_F(SkinMenusTest, APressOutsideClosesEveryLevelWithoutACommand) {
  LoadSkin();
  menu->SetSkinData(data);
  classlib::TMenuItem* more = Add("&More");
  Add("&Inner", more);
  Add("&Last");
  menu->Popup(100, 100);
  Pump();
  Key(user::VK_RIGHT);
  ASSERT_EQ(engine->MenuWindows.size(), 2u);
  const std::vector<user::HWND> windows{Level(0).Handle(), Level(1).Handle()};
  screen->click({700, 600});
  Pump();
  EXPECT_FALSE(engine->Showing());
  EXPECT_TRUE(engine->MenuWindows.empty());
  for (user::HWND h : windows) EXPECT_FALSE(desktop->isWindow(h));
  EXPECT_EQ(clicked, std::vector<std::string>{"&More"});  // only the submenu item's own click
  EXPECT_EQ(formClosedMessages, 1);
  EXPECT_FALSE(desktop->capture());
  // Clicking an item with the mouse runs it once; a press on a separator does nothing.
  menu->Popup(100, 100);
  Pump();
  screen->click(ItemPoint(0, 1));
  Pump();
  EXPECT_EQ(clicked, (std::vector<std::string>{"&More", "&Last"}));
  EXPECT_FALSE(engine->Showing());
}

TEST_F(SkinMenusTest, ItemsThatDoNotFitScroll) {
  LoadSkin();
  menu->SetSkinData(data);
  engine->MaxMenuItemsInWindow = 3;
  for (const char* caption : {"&1", "&2", "&3", "&4", "&5"}) Add(caption);
  menu->Popup(100, 100);
  Pump();
  TbsSkinPopupWindow& level = Level(0);
  EXPECT_TRUE(level.Scrolling);
  // Three item heights, the frame's part (80 + 2 - 78) and the two marker bands.
  EXPECT_EQ(desktop->windowRect(level.Handle()).height(), 3 * 20 + 4 + 20);
  EXPECT_EQ(level.VisibleCount, 3);
  // Down past the last shown item scrolls it into view, and wraps to the top.
  for (int i = 0; i < 3; ++i) Key(user::VK_DOWN);
  EXPECT_EQ(level.ActiveIndex, 3);
  EXPECT_EQ(level.FirstVisible, 1);
  EXPECT_TRUE(level.ItemViews[3]->InWindow);
  EXPECT_FALSE(level.ItemViews[0]->InWindow);
  Key(user::VK_DOWN);
  Key(user::VK_DOWN);
  EXPECT_EQ(level.ActiveIndex, 0);
  EXPECT_EQ(level.FirstVisible, 0);
  // Up from the first wraps to the last page.
  Key(user::VK_UP);
  EXPECT_EQ(level.ActiveIndex, 4);
  EXPECT_EQ(level.FirstVisible, 2);
  // Resting on the top band scrolls one item every 100 ms until the top.
  const gdi::Rect w = desktop->windowRect(level.Handle());
  screen->moveMouse({w.left + 20, w.top + level.CurItemsRect.top + 3});
  Pump();
  EXPECT_EQ(level.ScrollState, 1);
  Advance(100);
  EXPECT_EQ(level.FirstVisible, 1);
  Advance(100);
  EXPECT_EQ(level.FirstVisible, 0);
  Advance(100);
  EXPECT_EQ(level.ScrollState, 0);  // nothing more to scroll: stopped
}

TEST_F(SkinMenusTest, TheMainWindowsItemWithoutAHandlerClosesTheMenuAndRunsNothing) {
  LoadSkin();
  menu->SetSkinData(data);
  auto* item = new classlib::TMenuItem(form);
  item->SetCaption("下载相册");
  menu->Items()->Add(item);
  menu->Popup(100, 100);
  Pump();
  screen->click(ItemPoint(0, 0));
  Pump();
  EXPECT_FALSE(engine->Showing());
  EXPECT_EQ(formClosedMessages, 1);
}

}  // namespace
}  // namespace skin_test
