// Time for the windowing layer. Every timer and every sleep goes through a Clock: the program
// runs on the RealClock; tests use a VirtualClock that only moves when advanced, firing the
// timers that fall due on the way, in time order, through the message loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace user {

using Millis = std::int64_t;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes backwards.
  virtual Millis now() const = 0;
  // Blocks the calling thread for ms milliseconds (no messages are processed meanwhile).
  virtual void sleep(Millis ms) = 0;
  // True when time passes by itself, so waiting for a due timer makes sense.
  virtual bool isReal() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  Millis now() const override;
  void sleep(Millis ms) override;
  bool isReal() const override { return true; }

 private:
  std::int64_t startNanos_;
};

// What the virtual clock drives while it advances: the desktop's timer schedule and the
// message processing that fires due timers.
class ClockListener {
 public:
  virtual ~ClockListener() = default;
  // The earliest time at which something is due, if anything is scheduled.
  virtual std::optional<Millis> nextDue() const = 0;
  // Processes what is pending at the clock's present time (fires due timers).
  virtual void runDue() = 0;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(Millis start = 0) : now_(start) {}
  Millis now() const override { return now_.load(); }
  // Sleeping moves time on without processing anything: timers that fell due fire at the
  // next message processing.
  void sleep(Millis ms) override;
  bool isReal() const override { return false; }

  // Moves time forward by ms, stopping at every moment something is due on the way and
  // letting the listener process it, so timers fire in time order and a handler that kills
  // or restarts its timer takes effect before the next one is looked at. Call it on the
  // user-interface thread.
  void advance(Millis ms);

  void setListener(ClockListener* listener) { listener_ = listener; }

 private:
  std::atomic<Millis> now_;
  ClockListener* listener_ = nullptr;
};

}  // namespace user
