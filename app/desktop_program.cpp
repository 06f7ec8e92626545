#include <cstdlib>
#include <iostream>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "app/app_classes.h"
#include "app/assistive_technology.h"
#include "app/front_ends.h"
#include "app/high_contrast_look.h"
#include "app/interruption.h"
#include "app/main_form.h"
#include "app/skin_file_option.h"
#include "app/splash_form.h"
#include "platform/classlib/application.h"
#include "platform/display/display_factory.h"
#include "platform/display/message_box_answerers.h"
#include "platform/gdi/system_colors.h"
#include "platform/system/utf8_path.h"
#include "platform/user/desktop.h"

namespace app {
namespace {

// While it exists, SIGINT and SIGTERM close the message box that waits for an answer (and
// every later one at once) and post the loop a WM_CLOSE.
class SignalsCloseTheProgram {
 public:
  SignalsCloseTheProgram(user::Desktop& desktop, std::stop_source& boxesClosing)
      : interruption_(Interruption::Current()) {
    if (interruption_) {
      interruption_->SetHandler([&desktop, &boxesClosing] {
        boxesClosing.request_stop();
        desktop.postThreadMessage(user::WM_CLOSE);
      });
    }
  }
  ~SignalsCloseTheProgram() {
    if (interruption_) interruption_->SetHandler(nullptr);
  }
  SignalsCloseTheProgram(const SignalsCloseTheProgram&) = delete;
  SignalsCloseTheProgram& operator=(const SignalsCloseTheProgram&) = delete;

 private:
  Interruption* interruption_;
};

}  // namespace

void TellNoDesktopDisplay(std::ostream& err, const std::string& reason) {
  err << "albumora: no desktop display is available (" << reason << ")\n"
      << "albumora: without one, these work: albumora list ACCOUNT [--json] and albumora download ACCOUNT "
         "ALBUMID... (see albumora --help)"
      << std::endl;
}

int RunDesktopProgram(const std::function<void()>& beforeMessageLoop, const std::optional<std::string>& skinFile,
                      std::ostream* err, const BoxAnswererFactory& answerer, std::optional<int> dpi,
                      bool highContrast, std::function<bool()> highContrastQuery) {
  std::ostream& errors = err != nullptr ? *err : std::cerr;
  const display::DisplayKind kind = display::chooseDisplayKind(true);
  std::string failure;
  std::unique_ptr<user::DisplayBackend> backend = display::createDisplay(kind, {}, &failure);
  const bool headless = dynamic_cast<display::HeadlessDisplay*>(backend.get()) != nullptr;
  if (headless && kind != display::DisplayKind::Headless) {
    TellNoDesktopDisplay(errors, "the desktop display could not start: " + failure);
    return 2;
  }
  user::DesktopOptions options;
  options.display = std::move(backend);
  user::Desktop desktop(std::move(options));
  if (dpi) desktop.setDpi(*dpi);
  std::stop_source boxesClosing;
  if (answerer) {
    desktop.setMessageBoxAnswerer(answerer(boxesClosing.get_token()));
  } else {
    desktop.setMessageBoxAnswerer(headless ? display::terminalAnswerer(std::cerr)
                                           : display::personAnswerer(boxesClosing.get_token()));
  }
  RegisterAppClasses();

  // 1. The application object.
  classlib::ComponentPtr<classlib::TApplication> application = classlib::MakeComponent<classlib::TApplication>(nullptr);
  classlib::Application->Initialize();
  // A request to end from outside (the desktop's quit, SIGTERM or SIGINT) arrives as a WM_CLOSE
  // for the loop itself; once the loop runs it closes the main window as its close button does.
  classlib::Application->OnMessage = [](user::MSG& message, bool& handled) {
    if (message.hwnd || message.message != user::WM_CLOSE) return;
    handled = true;
    if (Form1 != nullptr) Form1->Close();
  };
  const SignalsCloseTheProgram signalsClose(desktop, boxesClosing);
  // 2. The splash window, owned by the application (not its main window).
  Frm_LOGO = new TFrm_LOGO(classlib::Application);
  Frm_LOGO->InitInheritedComponent();
  // 3. Shown and painted at once, so the picture is there before the pause.
  Frm_LOGO->Show();
  Frm_LOGO->Update();
  // With ALBUMORA_EXIT_AFTER_FIRST_PAINT=1 (bench/start_scale.sh times the start with it) the
  // pause is left out and the program ends once the main window has been painted.
  const char* benchStart = std::getenv("ALBUMORA_EXIT_AFTER_FIRST_PAINT");
  const bool endAfterFirstPaint = benchStart != nullptr && std::string_view(benchStart) == "1";
  // 4. Two seconds on the clock; no message is handled meanwhile.
  if (!endAfterFirstPaint) desktop.sleep(2000);
  // 5. Hidden; it lives on with the application.
  Frm_LOGO->Close();
  // 6. The main window becomes the application's main window.
  classlib::Application->CreateForm(Form1);
  // 7. A skin file given on the command line replaces the stored skin, and is watched.
  std::unique_ptr<SkinFileOption> skin;
  if (skinFile) {
    skin = std::make_unique<SkinFileOption>(*Form1, sys::pathFromUtf8(*skinFile), &errors);
    skin->Load();
    skin->Watch();
  }
  // High contrast (asked for, or the system's setting): no skin, the system's colours.
  const HighContrastLook highContrastLook(*Form1, highContrast,
                                          highContrastQuery ? std::move(highContrastQuery) : gdi::systemHighContrast);
  // 8. Assistive technology that asks for the program finds it from now on.
  const std::unique_ptr<AssistiveTechnologyLink> assistiveTechnology = headless ? nullptr : ConnectAssistiveTechnology(desktop);
  if (beforeMessageLoop) beforeMessageLoop();
  if (endAfterFirstPaint) {
    // Shown, and every paint it asked for handled: the window's pixels are on the display.
    Form1->Show();
    classlib::Application->ProcessMessages();
    desktop.display().flush();
    return 0;
  }
  // 9. The message loop, until the main window closes.
  classlib::Application->Run();
  return 0;
}

}  // namespace app
