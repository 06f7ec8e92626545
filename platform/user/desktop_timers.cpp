// Timers: ids per window, intervals on the desktop's clock, WM_TIMER through the loop.
#include <algorithm>

#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"

namespace user {

UINT_PTR Desktop::setTimer(HWND hwnd, UINT_PTR id, UINT intervalMs) {
  requireUiThread("setTimer");
  if (!find(hwnd)) return 0;
  const Millis interval = std::max<Millis>(1, Millis(intervalMs));
  const Millis due = clock_->now() + interval;
  for (Timer& t : timers_) {
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval;
      t.due = due;
      t.sequence = ++timerSequence_;
      return id == 0 ? 1 : id;
    }
  }
  timers_.push_back(Timer{hwnd, id, interval, due, ++timerSequence_});
  return id == 0 ? 1 : id;
}

bool Desktop::killTimer(HWND hwnd, UINT_PTR id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

bool Desktop::hasTimer(HWND hwnd, UINT_PTR id) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

void Desktop::killTimersOf(HWND hwnd) {
  std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

std::optional<Millis> Desktop::nextDue() const {
  std::optional<Millis> earliest;
  for (const Timer& t : timers_)
    if (!earliest || t.due < *earliest) earliest = t.due;
  return earliest;
}

// The earliest due timer (ties in the order the timers were set or last restarted) becomes the next message; it is
// due again one interval from now, however many intervals were missed.
bool Desktop::takeDueTimer(MSG& out) {
  const Millis now = clock_->now();
  Timer* chosen = nullptr;
  for (Timer& t : timers_) {
    if (t.due > now) continue;
    if (!chosen || t.due < chosen->due || (t.due == chosen->due && t.sequence < chosen->sequence)) chosen = &t;
  }
  if (!chosen) return false;
  chosen->due = now + chosen->interval;
  out = MSG{chosen->hwnd, WM_TIMER, WPARAM(chosen->id), 0, now, cursorPos_};
  return true;
}

void Desktop::runDue() { processPendingMessages(); }

}  // namespace user
