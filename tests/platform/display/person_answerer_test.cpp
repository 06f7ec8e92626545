// The person's message box on the SDL2 display (run under xvfb-run): when the program is asked
// to end while the box waits for an answer, the box closes and answers as its close button
// would. Skips when no X server is there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/display/message_box_answerers.h"

// SDL's session-bus helper keeps a buffer for the life of the process; it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace std::chrono_literals;

// Ends every child process of this one (the dialog, when it is left open by a failure here).
void endChildren() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t child = 0; children >> child;) ::kill(child, SIGKILL);
  }
}

TEST(PersonAnswerer, TheBoxClosesWhenTheProgramIsAskedToEnd) {
  const char* server = std::getenv("DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server (run under xvfb-run)";
  try {
    display::personAnswerer();
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  const struct {
    user::UINT type;
    int closedAnswer;
  } cases[] = {{user::MB_OKCANCEL, user::IDCANCEL}, {user::MB_YESNO, user::IDNO}, {user::MB_OK, user::IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::stop_source closing;
    const user::MessageBoxAnswerer person = display::personAnswerer(closing.get_token());
    // The box is shown on this thread, as the program shows it on its one user-interface
    // thread; another asks for the end while it is up.
    std::atomic<bool> answered{false};
    bool upWhenAsked = false;
    bool closedInTime = false;
    std::thread closer([&] {
      std::this_thread::sleep_for(500ms);
      upWhenAsked = !answered;
      closing.request_stop();
      const auto until = std::chrono::steady_clock::now() + 10s;
      while (!answered && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
      closedInTime = answered;
      if (!closedInTime) endChildren();
    });
    const int answer = person({user::HWND{}, "Nobody answers this box", "albumora test", c.type});
    answered = true;
    closer.join();
    EXPECT_TRUE(upWhenAsked);
    EXPECT_TRUE(closedInTime);
    EXPECT_EQ(answer, c.closedAnswer);

    // A box asked for once the end was requested does not appear at all.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(person({user::HWND{}, "Too late", "albumora test", c.type}), c.closedAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
  }
}

}  // namespace
