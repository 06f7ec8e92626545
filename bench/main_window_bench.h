// The main window on the headless display (1280 x 1024, virtual clock), made as the program
// makes it, for the benchmarks that measure its parts.
#pragma once

#include <functional>
#include <memory>

#include "app/app_classes.h"
#include "app/main_form.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/user/clock.h"
#include "platform/user/desktop.h"

namespace bench {

struct MainWindow {
  // virtualClock: the desktop's clock (the real clock when null); prepare runs on the new desktop
  // before the main window is made (endpoints, message-box answers).
  explicit MainWindow(std::shared_ptr<user::VirtualClock> virtualClock = std::make_shared<user::VirtualClock>(1000),
                      const std::function<void(user::Desktop&)>& prepare = {})
      : clock(std::move(virtualClock)) {
    desktop = std::make_unique<user::Desktop>(
        user::DesktopOptions{clock, std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1280, 1024}, {}})});
    if (prepare) prepare(*desktop);
    app::RegisterAppClasses();
    application = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    classlib::Application->CreateForm(app::Form1);
    form = app::Form1;
    form->Show();
    Pump();
  }
  ~MainWindow() {
    application.reset();
    desktop.reset();
  }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  void Pump() { classlib::Application->ProcessMessages(); }

  std::shared_ptr<user::VirtualClock> clock;  // null on the real clock
  std::unique_ptr<user::Desktop> desktop;
  classlib::ComponentPtr<classlib::TApplication> application;
  app::TForm1* form = nullptr;
};

}  // namespace bench
