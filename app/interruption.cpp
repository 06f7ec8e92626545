/*
 * Routes signals from a SystemWatch to one process-wide Interruption, which records the first
 * signal, raises a flag and calls the handler.
 */
#include "app/interruption.h"

#include "app/interruption_watch.h"

namespace app {
namespace {

std::atomic<Interruption*> current{nullptr};

}  // namespace

Interruption::Interruption() : watch_(std::make_unique<SystemWatch>([this](int signal) { Deliver(signal); })) {
  current.store(this);
}

Interruption::~Interruption() {
  current.store(nullptr);
  watch_.reset();
}

void Interruption::SetHandler(std::function<void()> handler) {
  std::lock_guard lock(handlerMutex_);
  handler_ = std::move(handler);
}

Interruption* Interruption::Current() { return current.load(); }

void Interruption::Deliver(int signal) {
  int none = 0;
  // Only the first signal is kept: signal_ is replaced only while it is still 0.
  signal_.compare_exchange_strong(none, signal);
  flag_.store(true);
  std::lock_guard lock(handlerMutex_);
  if (handler_) handler_();
}

}  // namespace app
