// SIGINT and SIGTERM, turned from a sudden death into a clean ending. While an Interruption
// exists the two signals are blocked in the thread that made it and in every thread started
// after it (threads inherit the mask), and a thread of its own waits for them. When one
// arrives it sets a flag (which the HTTP clients of the program watch, so that a transfer
// under way ends within a second) and calls the handler set for it, which asks the
// user-interface thread to end. Downloads under way then leave no temporary file behind.
#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

class Interruption {
 public:
  // Make it before any other thread is started, so that no thread keeps the default action.
  Interruption();
  ~Interruption();
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  // The signal that arrived first; 0 while none has.
  int Signal() const { return signal_.load(); }
  // True from the first signal on.
  const std::atomic<bool>& Flag() const { return flag_; }
  // Called on the watching thread for each signal that arrives (after Flag is set); set it
  // to nothing before what it reaches goes away.
  void SetHandler(std::function<void()> handler);

  // The Interruption that exists, or nullptr.
  static Interruption* Current();

 private:
  void Watch();

  sigset_t signals_{};
  sigset_t previousMask_{};
  std::atomic<int> signal_{0};
  std::atomic<bool> flag_{false};
  std::atomic<bool> stopping_{false};
  std::mutex handlerMutex_;
  std::function<void()> handler_;
  std::thread watcher_;
};

}  // namespace app
