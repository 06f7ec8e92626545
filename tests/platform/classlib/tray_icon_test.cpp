// The tray icon component: its icon in the desktop's tray with its tip, clicks on it (events
// and its popup menu at the cursor), and the application living in the tray while minimized:
// the main form hidden while the icon can bring it back, minimized as usual on a display
// without a tray.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/application.h"
#include "platform/classlib/form.h"
#include "platform/classlib/menus.h"
#include "platform/classlib/tray_icon.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

namespace {

using namespace classlib;

class TrayIconTest : public ::testing::Test {
 protected:
  explicit TrayIconTest(std::unique_ptr<user::DisplayBackend> display =
                            std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{640, 480}, {}})) {
    screen_ = dynamic_cast<display::HeadlessDisplay*>(display.get());
    desktop_ = std::make_unique<user::Desktop>(user::DesktopOptions{clock_, std::move(display)});
    app_ = MakeComponent<TApplication>(nullptr);
    app_->Initialize();
    app_->CreateForm(form_);
    form_->SetBounds(50, 50, 200, 150);
    form_->Show();
    tray_ = new TTrayIcon(form_);
    tray_->SetHint("albums");
    pump();
  }
  ~TrayIconTest() override {
    app_.reset();
    desktop_.reset();
  }
  void pump() { app_->ProcessMessages(); }
  bool MainVisible() const { return desktop_->isWindowVisible(form_->WindowHandle()); }

  std::shared_ptr<user::VirtualClock> clock_ = std::make_shared<user::VirtualClock>(0);
  display::HeadlessDisplay* screen_ = nullptr;
  std::unique_ptr<user::Desktop> desktop_;
  ComponentPtr<TApplication> app_;
  TForm* form_ = nullptr;
  TTrayIcon* tray_ = nullptr;
};

TEST_F(TrayIconTest, ShowsItsIconAndHearsClicksOnIt) {
  std::vector<std::string> heard;
  tray_->OnClick = [&](TObject*) { heard.push_back("click"); };
  tray_->OnDblClick = [&](TObject*) { heard.push_back("double-click"); };
  auto* menu = new TPopupMenu(form_);
  menu->OnPopup = [&](TObject*) { heard.push_back("menu"); };
  tray_->SetPopupMenu(menu);

  ASSERT_TRUE(tray_->ShowIcon());
  ASSERT_EQ(screen_->trayIcons().size(), 1u);
  const user::NOTIFYICONDATA shown = screen_->trayIcons()[0];
  EXPECT_EQ(shown.tip, "albums");
  tray_->SetHint("downloading");
  EXPECT_EQ(screen_->trayIcons()[0].tip, "downloading");

  screen_->clickTrayIcon(shown.hWnd, shown.uID);
  pump();
  EXPECT_EQ(heard, std::vector<std::string>{"click"});
  screen_->doubleClickTrayIcon(shown.hWnd, shown.uID);
  pump();
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "click", "double-click", "click"}));
  heard.clear();
  screen_->clickTrayIcon(shown.hWnd, shown.uID, user::MouseButton::Right);
  pump();
  EXPECT_EQ(heard, std::vector<std::string>{"menu"});

  // A freed menu is no longer the icon's.
  TComponent::Free(menu);
  EXPECT_EQ(tray_->PopupMenu(), nullptr);
  screen_->clickTrayIcon(shown.hWnd, shown.uID, user::MouseButton::Right);
  pump();

  tray_->HideIcon();
  EXPECT_FALSE(tray_->IconVisible());
  EXPECT_TRUE(screen_->trayIcons().empty());
  EXPECT_TRUE(tray_->ShowIcon());
  TComponent::Free(tray_);  // its icon goes with it
  EXPECT_TRUE(screen_->trayIcons().empty());
}

TEST_F(TrayIconTest, MinimizedToTheTrayTheMainFormHidesUntilShownAgain) {
  tray_->SetMinimizeToTray(true);
  EXPECT_TRUE(tray_->IconVisible());
  app_->Minimize();
  EXPECT_FALSE(MainVisible());
  EXPECT_FALSE(desktop_->isIconic(form_->WindowHandle()));  // hidden, not in the task bar

  tray_->SetMinimizeToTray(false);
  tray_->ShowMainForm();
  app_->Restore();
  pump();
  EXPECT_TRUE(MainVisible());
  EXPECT_FALSE(app_->Minimized());
  // Without the flag minimizing iconifies again.
  app_->Minimize();
  EXPECT_TRUE(desktop_->isIconic(form_->WindowHandle()));
}

class TrayIconWithoutTray : public TrayIconTest {
 protected:
  TrayIconWithoutTray() : TrayIconTest(std::make_unique<user::NullDisplay>()) {}
};

TEST_F(TrayIconWithoutTray, MinimizingToTheTrayStillLeavesAWayBack) {
  EXPECT_FALSE(tray_->ShowIcon());
  tray_->SetMinimizeToTray(true);
  EXPECT_TRUE(tray_->MinimizeToTray());
  EXPECT_FALSE(tray_->IconVisible());
  app_->Minimize();
  // No icon to come back by: the window is minimized, not hidden.
  EXPECT_TRUE(desktop_->isIconic(form_->WindowHandle()));
}

}  // namespace
