// A person's message box on Windows is the system's own: when the program is asked to end
// while the box waits for an answer, the box closes and answers as its close button would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stop_token>
#include <thread>

#include "platform/display/message_box_answerers.h"

namespace {

using namespace std::chrono_literals;

TEST(Win32PersonAnswerer, TheBoxClosesWhenTheProgramIsAskedToEnd) {
  const struct {
    user::UINT type;
    int closedAnswer;
  } cases[] = {{user::MB_OKCANCEL, user::IDCANCEL}, {user::MB_YESNO, user::IDNO}, {user::MB_OK, user::IDOK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::stop_source closing;
    const user::MessageBoxAnswerer person = display::personAnswerer(closing.get_token());
    // The box is shown on this thread, as the program shows it on its user-interface thread;
    // another thread asks for the end while it is up.
    std::atomic<bool> answered{false};
    bool upWhenAsked = false;
    std::thread closer([&] {
      std::this_thread::sleep_for(500ms);
      upWhenAsked = !answered;
      closing.request_stop();
    });
    const int answer = person(user::MessageBoxRequest{{}, "下载出错拉", "albumora", c.type});
    answered = true;
    closer.join();
    EXPECT_TRUE(upWhenAsked);
    EXPECT_EQ(answer, c.closedAnswer);
    // Once the end is asked for, a later box answers at once.
    EXPECT_EQ(person(user::MessageBoxRequest{{}, "later", "", c.type}), c.closedAnswer);
  }
}

}  // namespace
