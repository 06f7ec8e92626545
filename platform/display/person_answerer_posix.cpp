// A person's message box on Linux: SDL2's dialog, shown by the display module in a process of
// its own; ending that process closes it.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/display/child_processes.h"
#include "platform/display/message_box_answerers.h"
#include "platform/display/sdl_module.h"

namespace display {

namespace {

// Closes the dialog while it is shown: the first try may come before SDL has started it.
class DialogCloser {
 public:
  void CloseWhileShown() {
    for (int attempt = 0; attempt < 100 && shown_.load(); ++attempt) {
      EndChildProcesses();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  void Answered() { shown_.store(false); }

 private:
  std::atomic<bool> shown_{true};
};

}  // namespace

user::MessageBoxAnswerer personAnswerer(std::stop_token closing) {
  user::MessageBoxAnswerer shows = sdlModule().personAnswerer();
  return [shows, closing](const user::MessageBoxRequest& request) {
    const int closed = messageBoxCloseAnswer(request.type);
    if (closing.stop_requested()) return closed;
    DialogCloser closer;
    const std::stop_callback close(closing, [&closer] { closer.CloseWhileShown(); });
    const int answer = shows(request);
    closer.Answered();
    return closing.stop_requested() ? closed : answer;
  };
}

}  // namespace display
