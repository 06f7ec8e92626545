// A signal that arrives while the desktop program shows a message box closes the box, as its
// close button would, and then the program, instead of waiting until someone answers the box.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "app/front_ends.h"
#include "app/interruption.h"
#include "app/main_form.h"
#include "platform/classlib/application.h"
#include "platform/display/message_box_answerers.h"
#include "platform/user/desktop.h"

namespace app {
namespace {

using namespace std::chrono_literals;

TEST(DesktopMessageBoxSignal, ASignalClosesTheOpenBoxAndEndsTheProgram) {
  // First, before any thread: the signals are the program's own to handle from here on.
  Interruption interruption;
  std::atomic<bool> boxOpen{false};
  bool closedFromOutside = false;
  int answer = 0;
  std::thread signaller;
  constexpr user::UINT_PTR kBoxTimer = 91;
  // A person who has not answered yet: the box stays open until the program closes it (for
  // at most 20 s, so that a program that never does fails here instead of hanging).
  const BoxAnswererFactory person = [&](std::stop_token closing) -> user::MessageBoxAnswerer {
    return [&boxOpen, &closedFromOutside, closing](const user::MessageBoxRequest& request) {
      boxOpen = true;
      std::mutex mutex;
      std::condition_variable_any never;
      std::unique_lock lock(mutex);
      never.wait_for(lock, closing, 20s, [] { return false; });
      closedFromOutside = closing.stop_requested();
      return display::messageBoxCloseAnswer(request.type);
    };
  };
  const auto started = std::chrono::steady_clock::now();
  const int code = RunDesktopProgram([&] {
    user::Desktop& desktop = user::Desktop::current();
    // The box opens from the message loop, as the program's own boxes do.
    classlib::TMessageEvent loopHandler = classlib::Application->OnMessage;
    classlib::Application->OnMessage = [&desktop, &answer, loopHandler](
                                           user::MSG& message, bool& handled) {
      if (message.message == user::WM_TIMER && message.wParam == kBoxTimer) {
        handled = true;
        desktop.killTimer(Form1->WindowHandle(), kBoxTimer);
        answer = desktop.messageBox(Form1->WindowHandle(), "Still there?", "albumora", user::MB_OKCANCEL);
        return;
      }
      if (loopHandler) loopHandler(message, handled);
    };
    Form1->Show();
    desktop.setTimer(Form1->WindowHandle(), kBoxTimer, 100);
    signaller = std::thread([&boxOpen] {
      const auto until = std::chrono::steady_clock::now() + 20s;
      while (!boxOpen && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
      ::kill(::getpid(), SIGTERM);
    });
  }, std::nullopt, nullptr, person);
  signaller.join();
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(closedFromOutside);
  EXPECT_EQ(answer, user::IDCANCEL);
  EXPECT_EQ(interruption.Signal(), SIGTERM);
  // The splash window's two seconds, then the box and the close: far below the box's 20 s.
  EXPECT_LT(took, 15s);
}

}  // namespace
}  // namespace app
