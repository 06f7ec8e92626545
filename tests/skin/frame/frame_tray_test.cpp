// The frame and the tray: minimizing to the tray (by the minimize button with
// AlwaysMinimizeToTray, or HideInTray) and coming back by the tray menu or a double-click on
// the icon, on the headless display's tray; what writing TrayIcon gives the icon; the tray
// menu's items; and no tray icon, no tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/menus.h"
#include "platform/classlib/tray_icon.h"
#include "tests/skin/frame/skin_frame_fixture.h"

namespace frame_test {
namespace {

using gdi::Point;

class FrameTray : public SkinFrameFixture {
 protected:
  FrameTray() {
    tray_ = new classlib::TTrayIcon(form_);
    frame_->OnMinimizeToTray = [this](classlib::TObject* sender) {
      EXPECT_EQ(sender, frame_);
      events_.push_back("minimized to tray");
    };
    frame_->OnRestoreFromTray = [this](classlib::TObject*) { events_.push_back("restored from tray"); };
  }
  Point ObjectCentre(const std::string& name) const {
    for (const auto& o : state().FrameObjects) {
      if (o->IDName == name) return screenOf({o->ObjectRect.left + 5, o->ObjectRect.top + 5});
    }
    ADD_FAILURE() << "no frame object " << name;
    return {};
  }
  bool Visible() const { return desktop_->isWindowVisible(hwnd()); }
  const user::NOTIFYICONDATA& Icon() const { return screen_->trayIcons().at(0); }

  classlib::TTrayIcon* tray_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(FrameTray, MinimizeButtonHidesInTheTrayAndTheTrayMenuRestores) {
  frame_->AlwaysMinimizeToTray = true;
  frame_->SetTrayIcon(tray_);
  ShowSkinned();
  EXPECT_TRUE(screen_->trayIcons().empty());
  const gdi::Point inside = screenOf({200, 150});
  const gdi::Pixel shown = screen_->screenshot().pixelAt(inside.x, inside.y);

  settle(1000);
  screen_->click(ObjectCentre("minimizebutton"));
  settle();
  ASSERT_EQ(screen_->trayIcons().size(), 1u);
  EXPECT_TRUE(app_->Minimized());
  EXPECT_TRUE(tray_->MinimizeToTray());
  EXPECT_FALSE(Visible());
  EXPECT_EQ(screen_->screenshot().pixelAt(inside.x, inside.y), gdi::toPixel(desktop_->desktopColor()));
  EXPECT_EQ(events_, std::vector<std::string>{"minimized to tray"});

  // A right click on the icon drops the tray menu, skinned, by the frame's menu engine.
  ASSERT_TRUE(screen_->clickTrayIcon(Icon().hWnd, Icon().uID, user::MouseButton::Right));
  settle();
  ASSERT_TRUE(frame_->SkinMenu().Showing());
  EXPECT_EQ(ShownMenuRows(), (std::vector<std::string>{"还原(&R)", "-", "关闭(&C)\tAlt+F4"}));
  const gdi::Rect restore = frame_->SkinMenu().MenuWindows[0]->ItemScreenRect(0);
  screen_->click({restore.left + restore.width() / 2, restore.top + restore.height() / 2});
  settle();

  EXPECT_FALSE(frame_->SkinMenu().Showing());
  EXPECT_FALSE(state().MenuOpen);
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(app_->Minimized());
  EXPECT_FALSE(tray_->MinimizeToTray());
  EXPECT_TRUE(screen_->trayIcons().empty());
  EXPECT_EQ(screen_->screenshot().pixelAt(inside.x, inside.y), shown);
  EXPECT_EQ(events_, (std::vector<std::string>{"minimized to tray", "restored from tray"}));
}

TEST_F(FrameTray, DoubleClickOnTheIconRestoresAndAlwaysShowInTrayKeepsTheIcon) {
  frame_->AlwaysShowInTray = true;
  ASSERT_TRUE(tray_->ShowIcon());
  frame_->SetTrayIcon(tray_);
  EXPECT_TRUE(tray_->IconVisible());  // not hidden when it shows always
  ShowSkinned();
  frame_->HideInTray();
  pump();
  EXPECT_FALSE(Visible());
  ASSERT_TRUE(screen_->doubleClickTrayIcon(Icon().hWnd, Icon().uID));
  settle();
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(app_->Minimized());
  EXPECT_EQ(screen_->trayIcons().size(), 1u);
  EXPECT_EQ(events_, (std::vector<std::string>{"minimized to tray", "restored from tray"}));
}

TEST_F(FrameTray, WritingTrayIconHidesItsIconAndKeepsWhatItHas) {
  ASSERT_TRUE(tray_->ShowIcon());
  tray_->SetMinimizeToTray(true);
  frame_->SetTrayIcon(tray_);
  EXPECT_FALSE(tray_->IconVisible());
  EXPECT_FALSE(tray_->MinimizeToTray());
  EXPECT_EQ(tray_->PopupMenu(), &internals().TrayMenu());
  EXPECT_TRUE(static_cast<bool>(tray_->OnDblClick));

  // An icon with a menu of its own keeps it and its double-click (even when unassigned).
  auto* own = new classlib::TTrayIcon(form_);
  auto* ownMenu = new classlib::TPopupMenu(form_);
  own->SetPopupMenu(ownMenu);
  frame_->SetTrayIcon(own);
  EXPECT_EQ(own->PopupMenu(), ownMenu);
  EXPECT_FALSE(static_cast<bool>(own->OnDblClick));
  // An icon with a double-click of its own gets the menu and keeps the handler.
  auto* withHandler = new classlib::TTrayIcon(form_);
  int doubleClicks = 0;
  withHandler->OnDblClick = [&](classlib::TObject*) { ++doubleClicks; };
  frame_->SetTrayIcon(withHandler);
  EXPECT_EQ(withHandler->PopupMenu(), &internals().TrayMenu());
  withHandler->OnDblClick(withHandler);
  EXPECT_EQ(doubleClicks, 1);

  // The tray menu's items, named.
  classlib::TMenuItem& items = *internals().TrayMenu().Items();
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(items.Items(0)->Name(), "TRAY_BSF_RESTORE");
  EXPECT_EQ(items.Items(1)->Caption(), "-");
  EXPECT_EQ(items.Items(2)->Name(), "TRAY_BSF_CLOSE");

  // A freed icon is no longer the frame's.
  classlib::TComponent::Free(withHandler);
  EXPECT_EQ(frame_->TrayIcon(), nullptr);
}

TEST_F(FrameTray, WithoutTrayIconNothingHappens) {
  ShowSkinned();
  frame_->HideInTray();
  pump();
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(app_->Minimized());
  frame_->RestoreFromTray();
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(screen_->trayIcons().empty());
}

TEST_F(FrameTray, TrayMenuCloseClosesTheFormThroughItsCloseQuery) {
  frame_->SetTrayIcon(tray_);
  ShowSkinned();
  int asked = 0;
  form_->OnCloseQuery = [&](classlib::TObject*, bool& canClose) {
    ++asked;
    canClose = false;
  };
  frame_->HideInTray();
  pump();
  screen_->clickTrayIcon(Icon().hWnd, Icon().uID, user::MouseButton::Right);
  settle();
  ASSERT_TRUE(frame_->SkinMenu().Showing());
  const gdi::Rect close = frame_->SkinMenu().MenuWindows[0]->ItemScreenRect(2);
  screen_->click({close.left + close.width() / 2, close.top + close.height() / 2});
  settle();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(frame_->SkinMenu().Showing());
}

}  // namespace
}  // namespace frame_test
