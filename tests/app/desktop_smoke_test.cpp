// The desktop program on a real X server (run under xvfb-run): the splash window is shown with
// its picture, then hidden, and the main window appears on the SDL2 display and runs its
// message loop until it is closed. Skips when no X server is there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/front_ends.h"
#include "app/main_form.h"
#include "app/splash_form.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/display/sdl_module.h"
#include "platform/user/desktop.h"

// SDL's session-bus helper and the font configuration it loads keep buffers for the life of
// the process; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace app {
namespace {

TEST(DesktopSmoke, SplashThenMainWindowThenCloses) {
  const char* server = std::getenv("DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
  // The program's way to the desktop display: its module loads, every symbol resolved.
  ASSERT_NO_THROW(display::sdlModule());
  setenv("ALBUMORA_DISPLAY", "sdl", 1);
  bool sdl = false;
  bool splashHidden = false;
  bool mainShownAndPainted = false;
  gdi::Color splashMiddle = 0;
  gdi::Color pictureMiddle = 1;
  constexpr user::UINT_PTR kCloseTimer = 77;
  const int code = RunDesktopProgram([&] {
    user::Desktop& desktop = user::Desktop::current();
    sdl = dynamic_cast<display::HeadlessDisplay*>(&desktop.display()) == nullptr;
    ASSERT_NE(Frm_LOGO, nullptr);
    splashHidden = !Frm_LOGO->Visible();
    splashMiddle = desktop.captureWindow(Frm_LOGO->WindowHandle()).colorAt(320, 184);
    pictureMiddle = Frm_LOGO->Image1->Picture().Graphic()->Picture().colorAt(320, 184);
    ASSERT_NE(Form1, nullptr);
    // Half a second into the loop the window has been shown and painted; then it is closed.
    classlib::Application->OnMessage = [&](user::MSG& message, bool& handled) {
      if (message.message != user::WM_TIMER || message.wParam != kCloseTimer) return;
      handled = true;
      mainShownAndPainted = desktop.isWindowVisible(Form1->WindowHandle()) && !desktop.needsPaint(Form1->WindowHandle());
      Form1->Close();
    };
    Form1->Show();  // makes the window, so that the timer has one
    desktop.setTimer(Form1->WindowHandle(), kCloseTimer, 500);
  });
  unsetenv("ALBUMORA_DISPLAY");
  if (!sdl) GTEST_SKIP() << "SDL2 could not open the X display";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(splashHidden);
  EXPECT_EQ(splashMiddle, pictureMiddle);
  EXPECT_TRUE(mainShownAndPainted);
}

// With a skin file the main window wears it from the start, and wears it again on the real
// clock when the file is replaced on disk.
TEST(DesktopSmoke, TheMainWindowWearsAndReloadsTheSkinFile) {
  const char* server = std::getenv("DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("albumora_smoke_skin_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "mine.skn";
  std::filesystem::copy_file(ALBUMORA_DARK_SKIN_FILE, file, std::filesystem::copy_options::overwrite_existing);
  setenv("ALBUMORA_DISPLAY", "sdl", 1);
  bool sdl = false;
  std::string wornAtStart, wornAfterReplacing;
  constexpr user::UINT_PTR kCheckTimer = 80;
  std::ostringstream err;
  const int code = RunDesktopProgram(
      [&] {
        user::Desktop& desktop = user::Desktop::current();
        sdl = dynamic_cast<display::HeadlessDisplay*>(&desktop.display()) == nullptr;
        ASSERT_NE(Form1, nullptr);
        wornAtStart = Form1->bsSkinData1->skinname;
        std::filesystem::copy_file(ALBUMORA_DEFAULT_SKIN_FILE, folder / "mine.new");
        std::filesystem::rename(folder / "mine.new", file);
        classlib::Application->OnMessage = [&](user::MSG& message, bool& handled) {
          if (message.message != user::WM_TIMER || message.wParam != kCheckTimer) return;
          handled = true;
          wornAfterReplacing = Form1->bsSkinData1->skinname;
          Form1->Close();
        };
        Form1->Show();
        desktop.setTimer(Form1->WindowHandle(), kCheckTimer, 1500);
      },
      file.string(), &err);
  unsetenv("ALBUMORA_DISPLAY");
  std::filesystem::remove_all(folder);
  if (!sdl) GTEST_SKIP() << "SDL2 could not open the X display";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(wornAtStart, "Albumora Dark");
  EXPECT_EQ(wornAfterReplacing, "Albumora Blue-Grey");
}

// The desktop's request to quit (SDL's quit event) closes the main window as its close button
// does, and the program ends.
TEST(DesktopSmoke, TheDesktopsQuitRequestClosesTheMainWindow) {
  const char* server = std::getenv("DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
  setenv("ALBUMORA_DISPLAY", "sdl", 1);
  bool sdl = false;
  bool quitIgnored = false;
  constexpr user::UINT_PTR kQuitTimer = 78;
  constexpr user::UINT_PTR kGiveUpTimer = 79;
  const int code = RunDesktopProgram([&] {
    user::Desktop& desktop = user::Desktop::current();
    sdl = dynamic_cast<display::HeadlessDisplay*>(&desktop.display()) == nullptr;
    ASSERT_NE(Form1, nullptr);
    classlib::TMessageEvent closeOnQuit = classlib::Application->OnMessage;
    classlib::Application->OnMessage = [&, closeOnQuit](user::MSG& message, bool& handled) {
      if (message.message == user::WM_TIMER && message.wParam == kQuitTimer) {
        handled = true;
        SDL_Event quit;
        SDL_zero(quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      } else if (message.message == user::WM_TIMER && message.wParam == kGiveUpTimer) {
        handled = true;
        quitIgnored = true;
        Form1->Close();
      } else if (closeOnQuit) {
        closeOnQuit(message, handled);
      }
    };
    Form1->Show();
    desktop.setTimer(Form1->WindowHandle(), kQuitTimer, 300);
    desktop.setTimer(Form1->WindowHandle(), kGiveUpTimer, 10000);
  });
  unsetenv("ALBUMORA_DISPLAY");
  if (!sdl) GTEST_SKIP() << "SDL2 could not open the X display";
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(quitIgnored);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// A real click (sent to the X server by xdotool) on the skinned frame's close button ends the
// program. Skips without an X server or without xdotool.
TEST(DesktopSmoke, ARealClickOnTheFramesCloseButtonEndsTheProgram) {
  const char* server = std::getenv("DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  setenv("ALBUMORA_DISPLAY", "sdl", 1);
  bool sdl = false;
  bool clicked = false;
  bool gaveUp = false;
  constexpr user::UINT_PTR kClickTimer = 78;
  constexpr user::UINT_PTR kGiveUpTimer = 79;
  const int code = RunDesktopProgram([&] {
    user::Desktop& desktop = user::Desktop::current();
    sdl = dynamic_cast<display::HeadlessDisplay*>(&desktop.display()) == nullptr;
    Form1->Show();
    const user::HWND h = Form1->WindowHandle();
    classlib::Application->OnMessage = [&desktop, &clicked, &gaveUp, h](user::MSG& message, bool& handled) {
      if (message.message != user::WM_TIMER) return;
      if (message.wParam == kClickTimer) {
        handled = true;
        // The close button of the tool's skin: 611,5 - 625,19 in the window. The click is
        // repeated until it ends the program: on a loaded machine the X server may not show the
        // window yet when the first one is sent. It is sent before the loop reads the events,
        // so no click outlives the program.
        const gdi::Rect r = desktop.windowRect(h);
        const std::string command = "xdotool mousemove " + std::to_string(r.left + 618) + " " +
                                    std::to_string(r.top + 12) + " sleep 0.2 click 1";
        clicked = std::system(command.c_str()) == 0 || clicked;
      } else if (message.wParam == kGiveUpTimer) {
        handled = true;
        gaveUp = true;
        Form1->Close();
      }
    };
    desktop.setTimer(h, kClickTimer, 1000);
    desktop.setTimer(h, kGiveUpTimer, 20000);
  });
  unsetenv("ALBUMORA_DISPLAY");
  if (!sdl) GTEST_SKIP() << "SDL2 could not open the X display";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(gaveUp) << "the click on the close button did not end the program";
}

}  // namespace
}  // namespace app
