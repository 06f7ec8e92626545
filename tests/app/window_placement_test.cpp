// The program's windows open inside the work area of a small screen, and of a screen too small
// for them at the window's scale: moved in, or where they cannot fit, with the caption's
// top-left corner inside.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_classes.h"
#include "app/main_form.h"
#include "app/splash_form.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"

namespace app {
namespace {

TEST(WindowPlacement, TheProgramsWindowsOpenInsideTheWorkArea) {
  const struct {
    gdi::Size screen;
    gdi::Rect work;
    int dpi;
  } cases[] = {
      {{1600, 1000}, {0, 0, 1600, 960}, 192},  // the scale makes the stored place reach off it
      {{1024, 600}, {0, 0, 1024, 572}, 96},    // a small screen
      {{1024, 600}, {60, 24, 1024, 600}, 192},  // too small at the scale, panels on the left and top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.cx) + "x" + std::to_string(c.screen.cy) + " at " + std::to_string(c.dpi));
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{c.screen, c.work});
    user::Desktop desktop(user::DesktopOptions{nullptr, std::move(headless)});
    desktop.setDpi(c.dpi);
    RegisterAppClasses();
    classlib::ComponentPtr<classlib::TApplication> application =
        classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    Frm_LOGO = new TFrm_LOGO(classlib::Application);
    Frm_LOGO->InitInheritedComponent();
    Frm_LOGO->Show();
    classlib::Application->CreateForm(Form1);
    Form1->Show();
    classlib::Application->ProcessMessages();
    for (classlib::TCustomForm* form : {static_cast<classlib::TCustomForm*>(Frm_LOGO), static_cast<classlib::TCustomForm*>(Form1)}) {
      SCOPED_TRACE(form->Name());
      const gdi::Rect shown = desktop.windowRect(form->WindowHandle());
      EXPECT_TRUE(c.work.contains(shown.topLeft())) << shown.left << "," << shown.top;
      if (shown.width() <= c.work.width()) {
        EXPECT_GE(shown.left, c.work.left);
        EXPECT_LE(shown.right, c.work.right);
      }
      if (shown.height() <= c.work.height()) {
        EXPECT_GE(shown.top, c.work.top);
        EXPECT_LE(shown.bottom, c.work.bottom);
      }
    }
    // At the scale the main window does not fit the last screen at all.
    if (c.dpi == 192 && c.screen.cy == 600) {
      EXPECT_EQ(desktop.windowRect(Form1->WindowHandle()).topLeft(), c.work.topLeft());
    }
    application.reset();
  }
}

}  // namespace
}  // namespace app
