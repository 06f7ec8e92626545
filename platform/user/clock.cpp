#include "platform/user/clock.h"

#include <chrono>
#include <thread>

namespace user {

namespace {
std::int64_t steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

RealClock::RealClock() : startNanos_(steadyNanos()) {}

Millis RealClock::now() const { return (steadyNanos() - startNanos_) / 1'000'000; }

void RealClock::sleep(Millis ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void VirtualClock::sleep(Millis ms) {
  if (ms > 0) now_ += ms;
}

void VirtualClock::advance(Millis ms) {
  if (ms < 0) ms = 0;
  const Millis target = now_.load() + ms;
  if (listener_) {
    // Each pass fires what is due at the present moment and then steps to the next due
    // moment. Something still due after its pass (it could not run) ends the stepping rather
    // than spinning; the final pass at the target time picks it up.
    for (;;) {
      listener_->runDue();
      const std::optional<Millis> next = listener_->nextDue();
      if (!next || *next > target || *next <= now_.load()) break;
      now_ = *next;
    }
  }
  now_ = target;
  if (listener_) listener_->runDue();
}

}  // namespace user
