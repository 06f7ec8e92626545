// A person's message box (the system's own dialog) when the program is asked to end while the
// box waits for an answer: shown on this thread, as the program shows it on its user-interface
// thread, while another thread asks for the end once it is up.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/user/desktop.h"

namespace test_support {

// Each kind of box with the answer its close button gives.
struct BoxKind {
  user::UINT type;
  int closedAnswer;
};
inline constexpr BoxKind kBoxKinds[] = {
    {user::MB_OKCANCEL, user::IDCANCEL}, {user::MB_YESNO, user::IDNO}, {user::MB_OK, user::IDOK}};

struct ClosedBox {
  int answer = 0;
  bool upWhenAsked = false;   // the box was still waiting when the end was asked for
  bool closedInTime = false;  // it answered within 10 s of that
};

// Shows a box of the type through person and asks for the end (closing) half a second later;
// takeDown runs when the box is still up 10 s after that, to end it another way.
inline ClosedBox ShowBoxAndAskToEnd(const user::MessageBoxAnswerer& person, std::stop_source& closing,
                                    user::UINT type, const std::string& text,
                                    const std::function<void()>& takeDown = {}) {
  using namespace std::chrono_literals;
  ClosedBox result;
  std::atomic<bool> answered{false};
  std::thread closer([&] {
    std::this_thread::sleep_for(500ms);
    result.upWhenAsked = !answered;
    closing.request_stop();
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!answered && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    result.closedInTime = answered;
    if (!result.closedInTime && takeDown) takeDown();
  });
  result.answer = person(user::MessageBoxRequest{user::HWND{}, text, "albumora test", type});
  answered = true;
  closer.join();
  return result;
}

}  // namespace test_support
