// A person's message box on a real X server (run under xvfb-run), read back from the screen
// and answered with real key presses (xdotool): the Chinese text is on the screen exactly as the
// program's text path draws it, and Enter, Escape and Tab answer. Skips when no X server is
// there.
#include <gtest/gtest.h>

#include <iostream>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/message_box_answerers.h"
#include "platform/display_sdl/sdl_display.h"
#include "platform/gdi/png_codec.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/desktop.h"
#include "platform/user/message_box_window.h"
#include "tests/support/message_box_text.h"

// After the program's headers: Xlib names some of their words (None, Status) as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// SDL's session-bus helper and the font configuration keep buffers for the life of the
// process; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace {

using namespace std::chrono_literals;
using namespace user;

bool HasProgram(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The pixels of a part of the screen as the X server shows them (empty when it cannot be read).
gdi::Bitmap ReadScreen(Display* x, const RECT& area) {
  XImage* image = XGetImage(x, DefaultRootWindow(x), area.left, area.top, unsigned(area.width()),
                            unsigned(area.height()), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  gdi::Bitmap out(area.width(), area.height(), 0);
  for (int y = 0; y < area.height(); ++y)
    for (int x0 = 0; x0 < area.width(); ++x0) {
      const unsigned long pixel = XGetPixel(image, x0, y);
      out.setPixelAt(x0, y, gdi::toPixel(gdi::rgb(std::uint8_t((pixel & image->red_mask) >> 16),
                                                std::uint8_t((pixel & image->green_mask) >> 8),
                                                std::uint8_t(pixel & image->blue_mask))));
    }
  XDestroyImage(image);
  return out;
}

// How many pixels of the text's place differ between the screen and the expected picture.
int TextMismatches(const gdi::Bitmap& shown, const gdi::Bitmap& expected, const RECT& text) {
  if (shown.width() != expected.width() || shown.height() != expected.height()) return text.width() * text.height();
  int differ = 0;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) differ += shown.colorAt(x, y) != expected.colorAt(x, y);
  return differ;
}

TEST(MessageBoxOnX, TheChineseTextIsOnTheScreenAndTheKeysAnswer) {
  const char* server = std::getenv("DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
  if (!HasProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  std::unique_ptr<display::SdlDisplay> sdl;
  try {
    sdl = std::make_unique<display::SdlDisplay>();
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr);
  Desktop desktop(DesktopOptions{nullptr, std::move(sdl)});
  std::stop_source closing;
  desktop.setMessageBoxAnswerer(display::personAnswerer(closing.get_token()));

  const std::string text = "下载出错拉";
  const struct {
    UINT type;
    const char* keys;
    int answer;
  } cases[] = {{MB_OK | MB_ICONERROR, "Return", IDOK},
               {MB_OKCANCEL | MB_ICONWARNING, "Escape", IDCANCEL},
               {MB_YESNO | MB_ICONQUESTION, "Tab Return", IDNO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " on type " + std::to_string(c.type));
    const MessageBoxLayout layout = layOutMessageBox(text, "albumora", c.type, desktop.dpi());
    const gdi::Bitmap expected = test_support::ExpectedMessageBoxText(layout, text);

    std::mutex mutex;
    RECT boxOnScreen;
    std::atomic<bool> shown{false}, answered{false};
    // Once the box's own loop runs: where it is.
    desktop.queue([&] {
      std::lock_guard lock(mutex);
      boxOnScreen = desktop.windowRect(desktop.findWindow(kMessageBoxClassName));
      shown = true;
    });
    int fewestMismatches = -1;
    gdi::Bitmap lastSeen;
    std::thread person([&] {
      for (auto until = std::chrono::steady_clock::now() + 20s; !shown && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(10ms);
      RECT box;
      {
        std::lock_guard lock(mutex);
        box = boxOnScreen;
      }
      // The box is on the screen when its text is: a loaded machine may take a moment.
      for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
        lastSeen = ReadScreen(x, box);
        const int mismatches = TextMismatches(lastSeen, expected, layout.text);
        if (fewestMismatches < 0 || mismatches < fewestMismatches) fewestMismatches = mismatches;
        if (mismatches == 0) break;
        std::this_thread::sleep_for(50ms);
      }
      // Real key presses, to the window under the pointer. On a loaded machine xdotool may meet
      // a window that is going away as it looks (BadWindow) and give up before pressing: it is
      // run again while the box is unanswered.
      const std::string keys = "xdotool mousemove " + std::to_string(box.left + box.width() / 2) + " " +
                               std::to_string(box.top + layout.caption.bottom + 4) + " sleep 0.2 key " + c.keys;
      int status = -1;
      for (int attempt = 0; attempt < 3 && status != 0 && !answered; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(300ms);
        if (!answered) status = std::system(keys.c_str());
      }
      EXPECT_TRUE(status == 0 || answered) << "xdotool failed: " << status;
      for (auto until = std::chrono::steady_clock::now() + 10s; !answered && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(10ms);
      if (!answered) closing.request_stop();  // the keys did not answer: end the box to fail
    });
    const int answer = desktop.messageBox(HWND{}, text, "albumora", c.type);
    answered = true;
    person.join();
    EXPECT_TRUE(shown);
    EXPECT_EQ(fewestMismatches, 0) << "the text on the screen is not the text the drawing layer draws";
    EXPECT_FALSE(closing.stop_requested()) << "the keys did not answer the box";
    EXPECT_EQ(answer, c.answer);
    const std::filesystem::path picture =
        std::filesystem::path(::testing::TempDir()) / ("albumora_box_" + std::to_string(c.type) + ".png");
    if (!lastSeen.empty()) gdi::writePngFile(lastSeen, picture);
    std::cout << "the box as the X server showed it: " << picture.string() << "\n";
    if (closing.stop_requested()) break;
  }

  // The text itself: five different Chinese glyphs with ink, not five copies of a missing
  // glyph's box.
  const MessageBoxLayout layout = layOutMessageBox(text, "albumora", MB_OK, desktop.dpi());
  const gdi::Bitmap drawn = test_support::ExpectedMessageBoxText(layout, text);
  const int advance = layout.textFont.measure(text).cx / 5;
  std::set<std::vector<bool>> glyphs;
  for (int i = 0; i < 5; ++i) {
    std::vector<bool> ink;
    int inked = 0;
    for (int y = layout.text.top; y < layout.text.bottom; ++y)
      for (int x0 = layout.text.left + i * advance; x0 < layout.text.left + (i + 1) * advance; ++x0) {
        ink.push_back(drawn.colorAt(x0, y) != gdi::sysColor(gdi::COLOR_WINDOW));
        inked += ink.back();
      }
    EXPECT_GT(inked, 10) << "character " << i << " has no ink";
    glyphs.insert(ink);
  }
  EXPECT_EQ(glyphs.size(), 5u);
  XCloseDisplay(x);
}

}  // namespace
