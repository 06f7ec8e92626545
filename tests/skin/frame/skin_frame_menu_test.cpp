// The frame owns its form's menu engine: skinned popup menus of the form show through it with
// the frame's menu settings, and the frame keeps its menu state while one is open.
#include <gtest/gtest.h>

#include "platform/classlib/menus.h"
#include "platform/user/system_values.h"
#include "skin/menus/skin_popup_menu.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

class SkinFrameMenuTest : public SkinFrameFixture {
 protected:
  SkinFrameMenuTest() {
    menu_ = new skin::TbsSkinPopupMenu(form_);
    for (const char* caption : {"&One", "&Two", "T&hree"}) {
      auto* item = new classlib::TMenuItem(form_);
      item->SetCaption(caption);
      item->OnClick = [this, caption](classlib::TObject*) { chosen_.push_back(caption); };
      menu_->Items()->Add(item);
    }
    frame_->OnSkinMenuOpen = [this](classlib::TObject*) { ++opened_; };
    frame_->OnSkinMenuClose = [this](classlib::TObject*) { ++closed_; };
  }
  skin::TbsSkinPopupMenu* menu_ = nullptr;
  std::vector<std::string> chosen_;
  int opened_ = 0;
  int closed_ = 0;
};

TEST_F(SkinFrameMenuTest, PopupMenusShowThroughTheFramesEngineWithItsSettings) {
  ShowSkinned();
  frame_->SetMaxMenuItemsInWindow(2);
  menu_->Popup(150, 150);
  pump();
  skin::TbsSkinMenu& engine = frame_->SkinMenu();
  ASSERT_TRUE(engine.Showing());
  EXPECT_EQ(engine.MenuForm, form_);
  EXPECT_EQ(menu_->SkinData(), skin_);  // no menus skin: the frame's own
  EXPECT_TRUE(state().MenuOpen);
  EXPECT_EQ(opened_, 1);
  ASSERT_EQ(engine.MenuWindows.size(), 1u);
  EXPECT_TRUE(engine.MenuWindows[0]->Scrolling);  // three items, two at a time
  EXPECT_EQ(engine.MenuWindows[0]->VisibleCount, 2);
  // Choosing closes the menu, tells the form (WM_SKINMENU_CLOSED) and runs the item.
  screen_->pressKey(user::VK_RETURN);
  pump();
  EXPECT_EQ(chosen_, std::vector<std::string>{"&One"});
  EXPECT_FALSE(engine.Showing());
  EXPECT_FALSE(state().MenuOpen);
  EXPECT_EQ(closed_, 1);
}

TEST_F(SkinFrameMenuTest, MovingOrDeactivatingTheFormClosesTheMenu) {
  ShowSkinned();
  menu_->Popup(150, 150);
  pump();
  ASSERT_TRUE(frame_->SkinMenu().Showing());
  form_->SetBounds(120, 100, 400, 300);  // WM_MOVE passes the frame's menu pre-step
  pump();
  EXPECT_FALSE(frame_->SkinMenu().Showing());
  EXPECT_FALSE(state().MenuOpen);
  EXPECT_TRUE(chosen_.empty());
  EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace frame_test
