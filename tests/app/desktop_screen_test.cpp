// The desktop program on a real X server (run under xvfb-run), read back from the screen and
// driven by the real pointer (xdotool) as a person would: the splash picture is on the screen
// during the start-up pause; the caption's close button lights up when the pointer rests on it
// and goes back when the pointer leaves, and its hint shows beside it; the window turns inactive
// when another X window takes the keyboard focus. Each case runs without a window manager and
// again under openbox. Skips when no X server is there (or xdotool, or openbox for the second
// run, is missing).
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/front_ends.h"
#include "app/main_form.h"
#include "app/splash_form.h"
#include "platform/classlib/application.h"
#include "platform/display/headless_display.h"
#include "platform/user/desktop.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"

// After the program's headers: Xlib's macros (None, Status, ...) would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

// SDL's session-bus helper and the font configuration it loads keep buffers for the life of
// the process; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

bool HasProgram(const char* name) { return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0; }

void RunCommand(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// Reads pixels of the screen as the X server shows them.
class ScreenReader {
 public:
  ScreenReader() : display_(XOpenDisplay(nullptr)) {}
  ~ScreenReader() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
  Display* display() const { return display_; }

  // A colour value (0x00BBGGRR), or 0xFFFFFFFF when the server cannot be read.
  gdi::Color PixelAt(gdi::Point p) const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xFFFFFFFFu;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const gdi::Color rgb = gdi::rgb(std::uint8_t((pixel & image->red_mask) >> 16),
                                          std::uint8_t((pixel & image->green_mask) >> 8),
                                          std::uint8_t(pixel & image->blue_mask));
    XDestroyImage(image);
    return rgb;
  }

  bool WindowManagerRunning() const {
    XWindowAttributes root;
    return XGetWindowAttributes(display_, DefaultRootWindow(display_), &root) != 0 &&
           (root.all_event_masks & SubstructureRedirectMask) != 0;
  }

 private:
  Display* display_;
};

// openbox, running while the object lives.
class WindowManager {
 public:
  explicit WindowManager(const ScreenReader& screen) {
    char program[] = "openbox";
    char* argv[] = {program, nullptr};
    if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, argv, environ) != 0) {
      pid_ = 0;
      return;
    }
    for (int tries = 0; tries < 100 && !screen.WindowManagerRunning(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    running_ = screen.WindowManagerRunning();
  }
  ~WindowManager() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool Running() const { return running_; }

 private:
  pid_t pid_ = 0;
  bool running_ = false;
};

skin::TbsActiveSkinObject* FrameObject(const std::string& name) {
  for (auto& object : skin::FrameInternals(*Form1->bsSkinFrame1).State().FrameObjects)
    if (object->IDName == name) return object.get();
  return nullptr;
}

// Runs the desktop program on the SDL2 display; step is called every 50 ms of the message loop
// with the time since the main window was shown, until it answers false (then the window
// closes) or 20 s have passed. False when the SDL2 display could not start.
bool RunOnTheDesktop(const std::function<bool(Clock::duration)>& step) {
  setenv("ALBUMORA_DISPLAY", "sdl", 1);
  bool sdl = false;
  constexpr user::UINT_PTR kStepTimer = 81;
  const int code = RunDesktopProgram([&] {
    user::Desktop& desktop = user::Desktop::current();
    sdl = dynamic_cast<display::HeadlessDisplay*>(&desktop.display()) == nullptr;
    Form1->Show();
    const Clock::time_point shown = Clock::now();
    classlib::Application->OnMessage = [&, shown](user::MSG& message, bool& handled) {
      if (message.message != user::WM_TIMER || message.wParam != kStepTimer) return;
      handled = true;
      const Clock::duration since = Clock::now() - shown;
      if (since > std::chrono::seconds(20) || !step(since)) {
        user::Desktop::current().killTimer(Form1->WindowHandle(), kStepTimer);
        Form1->Close();
      }
    };
    desktop.setTimer(Form1->WindowHandle(), kStepTimer, 50);
  });
  unsetenv("ALBUMORA_DISPLAY");
  EXPECT_EQ(code, 0);
  return sdl;
}

class DesktopOnX : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const char* server = std::getenv("DISPLAY");
    if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
    if (!HasProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    if (screen_.display() == nullptr) GTEST_SKIP() << "the X server cannot be opened";
    if (GetParam()) {
      if (screen_.WindowManagerRunning()) GTEST_SKIP() << "another window manager runs";
      if (!HasProgram("openbox")) GTEST_SKIP() << "openbox is not installed";
      windowManager_ = std::make_unique<WindowManager>(screen_);
      if (!windowManager_->Running()) GTEST_SKIP() << "openbox did not start";
    } else if (screen_.WindowManagerRunning()) {
      GTEST_SKIP() << "a window manager runs";
    }
    // The pointer starts away from where the window will be.
    RunCommand("xdotool mousemove 5 5");
  }

  ScreenReader screen_;
  std::unique_ptr<WindowManager> windowManager_;
};

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, DesktopOnX, ::testing::Values(false, true),
                         [](const auto& instance) { return instance.param ? "Openbox" : "NoWindowManager"; });

// The splash window shows its picture during the two seconds the program sleeps with no
// message handled: showing and updating it put its pixels on the screen at once.
TEST_P(DesktopOnX, TheSplashPictureIsOnTheScreenDuringThePause) {
  // The splash window's place (left 385, top 196) and three points of its picture.
  const gdi::Point origin{385, 196};
  const gdi::Point probes[] = {{320, 184}, {100, 60}, {560, 330}};
  std::mutex lock;
  std::vector<std::array<gdi::Color, 3>> seen;
  // The screen is watched for as long as the program runs (a loaded machine may take a second
  // or more to get to the splash), and at most a while.
  std::atomic<bool> programEnded{false};
  std::thread watcher([&] {
    ScreenReader screen;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
    while (!programEnded && Clock::now() < end) {
      std::array<gdi::Color, 3> sample{};
      for (std::size_t i = 0; i < sample.size(); ++i)
        sample[i] = screen.PixelAt({origin.x + probes[i].x, origin.y + probes[i].y});
      {
        std::lock_guard guard(lock);
        seen.push_back(sample);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::array<gdi::Color, 3> picture{};
  const bool sdl = RunOnTheDesktop([&](Clock::duration) {
    const gdi::Bitmap& image = Frm_LOGO->Image1->Picture().Graphic()->Picture();
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = image.colorAt(probes[i].x, probes[i].y);
    return false;
  });
  programEnded = true;
  watcher.join();
  if (!sdl) GTEST_SKIP() << "SDL2 could not open the X display";
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(std::count(seen.begin(), seen.end(), picture), 0)
      << "the splash picture was not on the screen while the program slept";
}

// The tool's skin: the close button's normal image (35,57,49,71 of its state picture) blends to
// the red hot image (1,57,15,71) while the pointer rests on it, and back when it leaves.
TEST_P(DesktopOnX, TheCloseButtonLightsUpUnderThePointerAndGoesBackWhenItLeaves) {
  enum class Phase { WaitForWindow, Hovering, Hint, Leaving, Done } phase = Phase::WaitForWindow;
  gdi::Point onScreen;
  gdi::Color normal = 0, hot = 0, last = 0;
  Clock::duration movedAt{}, lit{-1}, hinted{-1}, wentBack{-1};
  std::string hintText;
  bool activeWithHint = false;
  const bool sdl = RunOnTheDesktop([&](Clock::duration since) {
    skin::TbsActiveSkinObject* close = FrameObject("closebutton");
    if (close == nullptr) return false;
    const gdi::Rect window = user::Desktop::current().windowRect(Form1->WindowHandle());
    // A pixel of the button's face beside its glyph (the glyph is white in both images).
    const gdi::Point face{3, close->ObjectRect.height() / 2};
    onScreen = {window.left + close->ObjectRect.left + face.x, window.top + close->ObjectRect.top + face.y};
    const gdi::Bitmap* state = Form1->bsSkinData1->ActivePicture(close->ActivePictureIndex);
    if (state == nullptr) return false;
    normal = state->colorAt(close->SkinRect.left + face.x, close->SkinRect.top + face.y);
    hot = state->colorAt(close->ActiveSkinRect.left + face.x, close->ActiveSkinRect.top + face.y);
    const gdi::Color now = last = screen_.PixelAt(onScreen);
    switch (phase) {
      case Phase::WaitForWindow:
        if (now != normal) return true;
        RunCommand("xdotool mousemove " + std::to_string(onScreen.x) + " " + std::to_string(onScreen.y));
        movedAt = since;
        phase = Phase::Hovering;
        return true;
      case Phase::Hovering:
        if (now != hot) return true;
        lit = since - movedAt;
        phase = Phase::Hint;
        return true;
      case Phase::Hint: {
        // The hint window, on the screen as its own pixels show it.
        skin::TbsSkinHint& hint = *Form1->bsSkinHint1;
        if (!hint.Showing()) return true;
        const gdi::Rect r = user::Desktop::current().windowRect(hint.WindowHandle());
        const gdi::Bitmap pixels = user::Desktop::current().captureWindow(hint.WindowHandle());
        const gdi::Point inside{r.width() / 2, 1};
        if (screen_.PixelAt({r.left + inside.x, r.top + inside.y}) != pixels.colorAt(inside.x, inside.y)) return true;
        hinted = since - movedAt;
        hintText = hint.Text();
        // The hint takes nothing from the window: it stays active and the button lit.
        activeWithHint = Form1->bsSkinFrame1->IsFormActive() && now == hot;
        RunCommand("xdotool mousemove 5 5");
        movedAt = since;
        phase = Phase::Leaving;
        return true;
      }
      case Phase::Leaving:
        if (now != normal) return true;
        wentBack = since - movedAt;
        phase = Phase::Done;
        return false;
      case Phase::Done: return false;
    }
    return false;
  });
  if (!sdl) GTEST_SKIP() << "SDL2 could not open the X display";
  EXPECT_NE(normal, hot);
  EXPECT_EQ(phase, Phase::Done) << "the close button did not light up under the pointer or did not go back: "
                                << std::hex << "normal " << normal << ", hot " << hot << ", last seen " << last;
  EXPECT_GE(lit.count(), 0);
  EXPECT_GE(hinted.count(), 0);
  EXPECT_GE(wentBack.count(), 0);
  EXPECT_EQ(hintText, "关闭");
  EXPECT_TRUE(activeWithHint);
  EXPECT_FALSE(Form1 != nullptr && Form1->bsSkinHint1->Showing());
  const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  std::cout << "lit after " << ms(lit) << " ms, hint on the screen after " << ms(hinted) << " ms, back after "
            << ms(wentBack) << " ms\n";
}

// Another X window takes the keyboard focus (under a window manager: a click on it; without
// one: the window takes it itself, as nothing else would): the main window turns inactive. A
// click on the main window makes it active again.
TEST_P(DesktopOnX, AnotherWindowTakingTheFocusMakesTheMainWindowInactive) {
  Display* x = screen_.display();
  const Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 20, 20, 150, 100, 0, 0, 0xFFFFFF);
  XSelectInput(x, other, StructureNotifyMask);
  XMapRaised(x, other);
  XSync(x, False);
  enum class Phase { WaitForActive, OtherTakesFocus, WaitForInactive, ClickBack, WaitForActiveAgain, Done };
  Phase phase = Phase::WaitForActive;
  bool sawInactive = false;
  Clock::duration clickedAt{};
  const bool sdl = RunOnTheDesktop([&](Clock::duration since) {
    const bool active = Form1->bsSkinFrame1->IsFormActive();
    const gdi::Rect window = user::Desktop::current().windowRect(Form1->WindowHandle());
    // A point of the group box, inside the client area.
    const std::string inside = std::to_string(window.left + 300) + " " + std::to_string(window.top + 60);
    switch (phase) {
      case Phase::WaitForActive:
        if (!active) return true;
        RunCommand("xdotool mousemove " + inside + " click 1");
        clickedAt = since;
        phase = Phase::OtherTakesFocus;
        return true;
      case Phase::OtherTakesFocus:
        // The click has reached the program (and, without a window manager, given it the focus).
        if (since - clickedAt < std::chrono::milliseconds(400)) return true;
        if (GetParam()) {
          RunCommand("xdotool mousemove 60 60 click 1");
        } else {
          XSetInputFocus(x, other, RevertToPointerRoot, CurrentTime);
          XSync(x, False);
        }
        phase = Phase::WaitForInactive;
        return true;
      case Phase::WaitForInactive:
        if (active) return true;
        sawInactive = true;
        phase = Phase::ClickBack;
        return true;
      case Phase::ClickBack:
        RunCommand("xdotool mousemove " + inside + " click 1");
        phase = Phase::WaitForActiveAgain;
        return true;
      case Phase::WaitForActiveAgain:
        if (!active) return true;
        phase = Phase::Done;
        return false;
      case Phase::Done: return false;
    }
    return false;
  });
  XDestroyWindow(x, other);
  XSync(x, False);
  if (!sdl) GTEST_SKIP() << "SDL2 could not open the X display";
  EXPECT_TRUE(sawInactive) << "the main window stayed active while another window had the focus";
  EXPECT_EQ(phase, Phase::Done) << "a click did not make the main window active again";
}

}  // namespace
}  // namespace app
