#include "app/interruption.h"

#include <pthread.h>

#include <ctime>

namespace app {
namespace {

std::atomic<Interruption*> current{nullptr};
// Sent to the watcher thread alone when the Interruption goes.
constexpr int kWakeSignal = SIGUSR2;

}  // namespace

Interruption::Interruption() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
  // The watcher alone also waits for kWakeSignal, with which it is told to end: the signal is
  // blocked while it is started (it inherits the mask) and unblocked again here.
  sigset_t wake;
  sigemptyset(&wake);
  sigaddset(&wake, kWakeSignal);
  pthread_sigmask(SIG_BLOCK, &wake, nullptr);
  watcher_ = std::thread([this] { Watch(); });
  pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);
  current.store(this);
}

Interruption::~Interruption() {
  current.store(nullptr);
  stopping_.store(true);
  // Woken at once: the program's end does not wait for the watcher's next look.
  pthread_kill(watcher_.native_handle(), kWakeSignal);
  watcher_.join();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void Interruption::SetHandler(std::function<void()> handler) {
  std::lock_guard lock(handlerMutex_);
  handler_ = std::move(handler);
}

Interruption* Interruption::Current() { return current.load(); }

void Interruption::Watch() {
  sigset_t awaited = signals_;
  sigaddset(&awaited, kWakeSignal);
  // The wake signal ends the watch; the look ten times a second is only a safety net.
  const timespec wait{0, 100'000'000};
  while (!stopping_.load()) {
    const int received = sigtimedwait(&awaited, nullptr, &wait);
    if (received <= 0 || received == kWakeSignal) continue;
    int none = 0;
    signal_.compare_exchange_strong(none, received);
    flag_.store(true);
    std::lock_guard lock(handlerMutex_);
    if (handler_) handler_();
  }
}

}  // namespace app
