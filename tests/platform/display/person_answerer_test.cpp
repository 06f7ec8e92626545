// The person's message box on the SDL2 display (run under xvfb-run): when the program is asked
// to end while the box waits for an answer, the box closes and answers as its close button
// would. Skips when no X server is there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stop_token>
#include <string>

#include "platform/display/message_box_answerers.h"
#include "tests/support/person_box_closing.h"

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
  for (const test_support::BoxKind& kind : test_support::kBoxKinds) {
    SCOPED_TRACE(kind.type);
    std::stop_source closing;
    const user::MessageBoxAnswerer person = display::personAnswerer(closing.get_token());
    const test_support::ClosedBox box =
        test_support::ShowBoxAndAskToEnd(person, closing, kind.type, "Nobody answers this box", endChildren);
    EXPECT_TRUE(box.upWhenAsked);
    EXPECT_TRUE(box.closedInTime);
    EXPECT_EQ(box.answer, kind.closedAnswer);

    // A box asked for once the end was requested does not appear at all.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(person({user::HWND{}, "Too late", "albumora test", kind.type}), kind.closedAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s);
  }
}

}  // namespace
