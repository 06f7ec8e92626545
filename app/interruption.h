// SIGINT and SIGTERM (on Windows the console's Ctrl+C and Ctrl+Break, closing and log-off,
// delivered as SIGINT and SIGTERM), turned from a sudden death into a clean ending. While an
// Interruption exists, the system's requests to end are heard by a watcher of their own
// (interruption_posix.cpp, interruption_win32.cpp). When one arrives it sets a flag (which the
// HTTP clients of the program watch, so that a transfer under way ends within a second) and
// calls the handler set for it, which asks the user-interface thread to end. Downloads under
// way then leave no temporary file behind.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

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
  // The system's own way of hearing the requests to end; it calls Deliver for each.
  class SystemWatch;
  void Deliver(int signal);

  std::atomic<int> signal_{0};
  std::atomic<bool> flag_{false};
  std::mutex handlerMutex_;
  std::function<void()> handler_;
  std::unique_ptr<SystemWatch> watch_;
};

}  // namespace app
