#include "app/interruption.h"

#include <pthread.h>

#include <ctime>

namespace app {
namespace {

std::atomic<Interruption*> current{nullptr};

}  // namespace

Interruption::Interruption() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
  watcher_ = std::thread([this] { Watch(); });
  current.store(this);
}

Interruption::~Interruption() {
  current.store(nullptr);
  stopping_.store(true);
  watcher_.join();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void Interruption::SetHandler(std::function<void()> handler) {
  std::lock_guard lock(handlerMutex_);
  handler_ = std::move(handler);
}

Interruption* Interruption::Current() { return current.load(); }

void Interruption::Watch() {
  // Looks for a signal ten times a second, so that the watch ends soon when asked to.
  const timespec wait{0, 100'000'000};
  while (!stopping_.load()) {
    const int received = sigtimedwait(&signals_, nullptr, &wait);
    if (received <= 0) continue;
    int none = 0;
    signal_.compare_exchange_strong(none, received);
    flag_.store(true);
    std::lock_guard lock(handlerMutex_);
    if (handler_) handler_();
  }
}

}  // namespace app
