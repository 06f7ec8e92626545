// While the watch exists SIGINT and SIGTERM are blocked in the thread that made it and in
// every thread started after it (threads inherit the mask), and a thread of its own waits for
// them.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "app/interruption_watch.h"

namespace app {
namespace {

// Sent to the watcher thread alone when the watch goes.
constexpr int kWakeSignal = SIGUSR2;

}  // namespace

struct Interruption::SystemWatch::State {
  Deliver deliver;
  sigset_t signals{};
  sigset_t previousMask{};
  std::atomic<bool> stopping{false};
  std::thread watcher;

  void Watch() {
    sigset_t awaited = signals;
    sigaddset(&awaited, kWakeSignal);
    // The wake signal ends the watch; the look ten times a second is only a safety net.
    const timespec wait{0, 100'000'000};
    while (!stopping.load()) {
      const int received = sigtimedwait(&awaited, nullptr, &wait);
      if (received <= 0 || received == kWakeSignal) continue;
      deliver(received);
    }
  }
};

Interruption::SystemWatch::SystemWatch(Deliver deliver) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.deliver = std::move(deliver);
  sigemptyset(&state.signals);
  sigaddset(&state.signals, SIGINT);
  sigaddset(&state.signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &state.signals, &state.previousMask);
  // The watcher alone also waits for kWakeSignal, with which it is told to end: the signal is
  // blocked while it is started (it inherits the mask) and unblocked again here.
  sigset_t wake;
  sigemptyset(&wake);
  sigaddset(&wake, kWakeSignal);
  pthread_sigmask(SIG_BLOCK, &wake, nullptr);
  state.watcher = std::thread([&state] { state.Watch(); });
  pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);
}

Interruption::SystemWatch::~SystemWatch() {
  state_->stopping.store(true);
  // Woken at once: the program's end does not wait for the watcher's next look.
  pthread_kill(state_->watcher.native_handle(), kWakeSignal);
  state_->watcher.join();
  pthread_sigmask(SIG_SETMASK, &state_->previousMask, nullptr);
}

}  // namespace app
