// The frame's system menu: its items and captions (resource strings or the built-in texts) for
// each state, added around a form's own popup menu or made as the frame's default menu; shown
// by a right press on the caption, the system-menu button and Alt+Space; and the keyboard and
// wheel rules while a menu the frame opened is showing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/classlib/menus.h"
#include "platform/classlib/tray_icon.h"
#include "platform/user/system_values.h"
#include "skin/data/skin_resource_strings.h"
#include "skin/menus/skin_popup_menu.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

using gdi::Point;
using gdi::Rect;
using skin::TbsFrameState;

class FrameSystemMenu : public SkinFrameFixture {
 protected:
  FrameSystemMenu() {
    popup_ = new skin::TbsSkinPopupMenu(form_);
    auto* own = new classlib::TMenuItem(form_);
    own->SetName("DownloadItem");
    own->SetCaption("下载相册");
    popup_->Items()->Add(own);
    ShowSkinned();
  }

  Point CaptionPoint() const {
    for (const auto& o : state().FrameObjects) {
      if (o->IDName == "caption") return screenOf({o->ObjectRect.left + 10, o->ObjectRect.top + 5});
    }
    return {};
  }
  Point ObjectCentre(const std::string& name) const {
    for (const auto& o : state().FrameObjects) {
      if (o->IDName == name) return screenOf({o->ObjectRect.left + 5, o->ObjectRect.top + 5});
    }
    return {};
  }
  std::vector<std::string> RightPressRows() {
    settle(1000);
    screen_->click(CaptionPoint(), user::MouseButton::Right);
    settle();
    std::vector<std::string> rows = ShownMenuRows();
    screen_->pressKey(user::VK_ESCAPE);
    settle();
    return rows;
  }
  static std::vector<std::string> Captions(const classlib::TMenuItem& root) {
    std::vector<std::string> captions;
    for (int i = 0; i < root.Count(); ++i) captions.push_back(root.Items(i)->Caption());
    return captions;
  }

  skin::TbsSkinPopupMenu* popup_ = nullptr;
};

TEST_F(FrameSystemMenu, ItemsAndCaptionsForEachStateWithAndWithoutResourceStrings) {
  frame_->SetBorderIcons({skin::biSystemMenu, skin::biMinimize, skin::biMaximize, skin::biRollUp});
  std::vector<std::string> partial = skin::TbsResourceStrData::DefaultStrings();
  std::erase_if(partial, [](const std::string& line) { return line.starts_with("MI_MAXCAPTION="); });
  struct Case {
    const char* name;
    bool ownMenu;
    std::optional<std::vector<std::string>> strings;
    bool rolledUp;
    std::vector<std::string> rows;
  } cases[] = {
      {"own menu, built-in texts", true, std::nullopt, false,
       {"最小化(&n)", "最大化(&x)", "向上卷拢(&l)", "下载相册", "关闭(&C)\tAlt+F4"}},
      {"own menu, rolled up", true, std::nullopt, true,
       {"最小化(&n)", "还原(&R)", "最大化(&x)", "下载相册", "关闭(&C)\tAlt+F4"}},
      {"own menu, resource strings", true, skin::TbsResourceStrData::DefaultStrings(), false,
       {"Mi&nimize", "Ma&ximize", "Ro&llUp", "下载相册", "&Close\tAlt+F4"}},
      {"resource strings without a line: that built-in text", true, partial, false,
       {"Mi&nimize", "最大化(&x)", "Ro&llUp", "下载相册", "&Close\tAlt+F4"}},
      {"default menu, built-in texts", false, std::nullopt, false,
       {"最小化(&n)", "最大化(&x)", "向上卷拢(&l)", "-", "关闭(&C)\tAlt+F4"}},
      {"default menu, rolled up, resource strings", false, skin::TbsResourceStrData::DefaultStrings(), true,
       {"Mi&nimize", "Ma&ximize", "&Restore", "-", "&Close\tAlt+F4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_->SetSystemMenu(c.ownMenu ? popup_ : nullptr);
    skin::TbsResourceStrData* strings = nullptr;
    if (c.strings) {
      strings = new skin::TbsResourceStrData(form_);
      strings->ResStrings = *c.strings;
    }
    skin_->SetResourceStrData(strings);
    frame_->SetRollUpState(c.rolledUp);
    settle();
    EXPECT_EQ(RightPressRows(), c.rows);
    if (c.ownMenu) {
      // The items stay in the popup menu, so it shows them wherever else it is used.
      std::vector<std::string> kept = c.rows;
      kept.back() = kept.back().substr(0, kept.back().find('\t'));
      EXPECT_EQ(Captions(*popup_->Items()), kept);
    }
    skin_->SetResourceStrData(nullptr);
    delete strings;
  }
}

TEST_F(FrameSystemMenu, OwnMenuItemsAreReplacedNotPiledUpAndUsedUnchangedWithoutTheStandardOnes) {
  frame_->SetSystemMenu(popup_);
  // An item of the form's that bears a standard name goes as well.
  auto* stray = new classlib::TMenuItem(form_);
  stray->SetName("BSF_CLOSE");
  stray->SetCaption("old close");
  popup_->Items()->Insert(0, stray);
  for (int i = 0; i < 3; ++i) frame_->SystemMenuItems();
  EXPECT_EQ(Captions(*popup_->Items()),
            (std::vector<std::string>{"最小化(&n)", "最大化(&x)", "向上卷拢(&l)", "下载相册", "关闭(&C)"}));
  frame_->UseDefaultSysMenu = false;
  frame_->SetFrameState(TbsFrameState::Maximized);
  EXPECT_EQ(frame_->SystemMenuItems(), popup_->Items());
  EXPECT_EQ(Captions(*popup_->Items()),
            (std::vector<std::string>{"最小化(&n)", "最大化(&x)", "向上卷拢(&l)", "下载相册", "关闭(&C)"}));
  // Without a SystemMenu: the frame's default menu.
  frame_->SetSystemMenu(nullptr);
  EXPECT_EQ(frame_->SystemMenuItems(), internals().DefaultSystemMenu().Items());
  EXPECT_EQ(Captions(*internals().DefaultSystemMenu().Items()),
            (std::vector<std::string>{"最小化(&n)", "还原(&R)", "向上卷拢(&l)", "-", "关闭(&C)"}));
}

TEST_F(FrameSystemMenu, ButtonDropsThePopupMenuWithItsOwnSkinAndDoubleClickClosesThroughCloseQuery) {
  frame_->SetSystemMenu(popup_);
  skin::TbsSkinData popupSkin(nullptr);
  popup_->SetSkinData(&popupSkin);
  int popups = 0;
  popup_->OnPopup = [&](classlib::TObject*) { ++popups; };
  screen_->moveMouse(ObjectCentre("sysmenubutton"));
  settle();
  screen_->press(ObjectCentre("sysmenubutton"));
  settle();
  EXPECT_EQ(popups, 1);
  ASSERT_TRUE(frame_->SkinMenu().Showing());
  EXPECT_EQ(frame_->SkinMenu().MenuSkinData(), &popupSkin);
  EXPECT_EQ(ShownMenuRows(), (std::vector<std::string>{"最小化(&n)", "最大化(&x)", "向上卷拢(&l)", "下载相册",
                                                     "关闭(&C)\tAlt+F4"}));
  screen_->release(ObjectCentre("sysmenubutton"));
  screen_->pressKey(user::VK_ESCAPE);
  settle();
  EXPECT_FALSE(frame_->SkinMenu().Showing());
  popup_->SetSkinData(nullptr);

  // A double-click on the button closes the form by its normal close: the close query may refuse.
  bool canClose = false;
  int queries = 0;
  form_->OnCloseQuery = [&](classlib::TObject*, bool& can) {
    ++queries;
    can = canClose;
  };
  settle(1000);
  screen_->click(ObjectCentre("sysmenubutton"));
  screen_->pressKey(user::VK_ESCAPE);  // the press dropped the menu down
  screen_->click(ObjectCentre("sysmenubutton"));
  settle();
  EXPECT_EQ(queries, 1);
  EXPECT_FALSE(app_->Terminated());
  screen_->pressKey(user::VK_ESCAPE);  // the double-click's press dropped the menu down again
  canClose = true;
  settle(1000);
  screen_->click(ObjectCentre("sysmenubutton"));
  screen_->pressKey(user::VK_ESCAPE);
  screen_->click(ObjectCentre("sysmenubutton"));
  settle();
  EXPECT_EQ(queries, 2);
  EXPECT_TRUE(app_->Terminated());  // the main form closed: the application ends
}

TEST_F(FrameSystemMenu, WhileAFrameMenuIsOpenKeysGoToItAndTheWheelDoesNothing) {
  std::vector<user::UINT> seen;
  const auto original = [&](user::MSG& msg, bool&) { seen.push_back(msg.message); };
  app_->OnMessage = original;
  int opened = 0, closed = 0;
  frame_->OnSkinMenuOpen = [&](classlib::TObject*) { ++opened; };
  frame_->OnSkinMenuClose = [&](classlib::TObject*) { ++closed; };

  // Alt alone (the keyboard's menu command) opens nothing.
  screen_->pressKey(user::VK_MENU);
  settle();
  EXPECT_FALSE(frame_->SkinMenu().Showing());
  EXPECT_FALSE(state().MenuOpen);

  // Alt+Space drops the system menu down below the caption at the window's left.
  screen_->keyDown(user::VK_MENU);
  screen_->pressKey(user::VK_SPACE);
  screen_->keyUp(user::VK_MENU);
  settle();
  skin::TbsSkinMenu& engine = frame_->SkinMenu();
  ASSERT_TRUE(engine.Showing());
  ASSERT_EQ(engine.MenuWindows.size(), 1u);
  EXPECT_EQ(desktop_->windowRect(engine.MenuWindows[0]->Handle()).topLeft(), screenOf({5, 24}));
  EXPECT_TRUE(state().MenuOpen);
  EXPECT_EQ(opened, 1);

  // The frame's handler stands in for the application's: a key goes to the menu and is spent,
  // a wheel turn is spent, anything else reaches the application's handler.
  seen.clear();
  const int first = engine.MenuWindows[0]->ActiveIndex;
  user::MSG key{form_->WindowHandle(), user::WM_KEYDOWN, user::VK_DOWN, 0, 0, {}};
  bool handled = false;
  app_->OnMessage(key, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(key.message, 0u);
  EXPECT_EQ(engine.MenuWindows[0]->ActiveIndex, first + 1);
  user::MSG wheel{form_->WindowHandle(), user::WM_MOUSEWHEEL, user::WPARAM(120) << 16, 0, 0, {}};
  handled = false;
  app_->OnMessage(wheel, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(wheel.message, 0u);
  user::MSG other{form_->WindowHandle(), user::WM_NULL, 0, 0, 0, {}};
  handled = false;
  app_->OnMessage(other, handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(seen, std::vector<user::UINT>{user::WM_NULL});

  // Real keys and wheel turns: the form's handler sees neither while the menu is open.
  seen.clear();
  screen_->wheel(screenOf({200, 150}), -120);
  screen_->pressKey(user::VK_DOWN);
  settle();
  for (user::UINT m : seen) {
    EXPECT_NE(m, user::WM_MOUSEWHEEL);
    EXPECT_NE(m, user::WM_KEYDOWN);
  }
  EXPECT_EQ(engine.MenuWindows[0]->ActiveIndex, first + 2);

  // Escape through the frame's handler leaves the menu and gives the application its handler back.
  user::MSG escape{form_->WindowHandle(), user::WM_KEYDOWN, user::VK_ESCAPE, 0, 0, {}};
  handled = false;
  app_->OnMessage(escape, handled);
  pump();
  EXPECT_FALSE(engine.Showing());
  EXPECT_FALSE(state().MenuOpen);
  EXPECT_EQ(closed, 1);
  seen.clear();
  screen_->pressKey(user::VK_DOWN);
  settle();
  EXPECT_NE(std::find(seen.begin(), seen.end(), user::WM_KEYDOWN), seen.end());
}

TEST_F(FrameSystemMenu, TrayItemsMinimizeToTheTray) {
  auto* tray = new classlib::TTrayIcon(form_);
  frame_->SetTrayIcon(tray);
  int toTray = 0;
  frame_->OnMinimizeToTray = [&](classlib::TObject*) { ++toTray; };
  frame_->SetBorderIcons({skin::biSystemMenu, skin::biMinimize, skin::biMinimizeToTray});
  settle();
  const auto choose = [&](const std::string& caption) {
    settle(1000);
    screen_->click(CaptionPoint(), user::MouseButton::Right);
    settle();
    const auto& level = *frame_->SkinMenu().MenuWindows.at(0);
    for (std::size_t i = 0; i < level.ItemViews.size(); ++i) {
      if (level.ItemViews[i]->MenuItem->Caption() != caption) continue;
      const Rect r = level.ItemScreenRect(int(i));
      screen_->click({r.left + r.width() / 2, r.top + r.height() / 2});
      settle();
      return;
    }
    ADD_FAILURE() << "no row " << caption;
  };
  EXPECT_EQ(RightPressRows(), (std::vector<std::string>{"最小化(&n)", "最小化到图标(&T)", "-", "关闭(&C)\tAlt+F4"}));
  choose("最小化到图标(&T)");
  EXPECT_EQ(toTray, 1);
  EXPECT_TRUE(app_->Minimized());
  frame_->RestoreFromTray();
  settle();
  ASSERT_FALSE(app_->Minimized());
  // With AlwaysMinimizeToTray the minimize item goes to the tray too.
  frame_->AlwaysMinimizeToTray = true;
  choose("最小化(&n)");
  EXPECT_EQ(toTray, 2);
  EXPECT_TRUE(tray->MinimizeToTray());
}

TEST_F(FrameSystemMenu, AFrameFreedWhileItsMenuIsOpenGivesTheHandlerBack) {
  int seen = 0;
  app_->OnMessage = [&](user::MSG&, bool&) { ++seen; };
  frame_->ShowSystemMenu(150, 150);
  pump();
  ASSERT_TRUE(state().MenuOpen);
  classlib::TComponent::Free(frame_);
  frame_ = nullptr;
  seen = 0;
  user::MSG msg{form_->WindowHandle(), user::WM_NULL, 0, 0, 0, {}};
  bool handled = false;
  app_->OnMessage(msg, handled);
  EXPECT_EQ(seen, 1);
  screen_->pressKey(user::VK_DOWN);
  settle();
  EXPECT_GT(seen, 1);
}

}  // namespace
}  // namespace frame_test
