// Runs a callable when the scope that holds the guard ends, by falling off its end, by return
// or by an exception: state set for the length of a call ("in paint message", a borrowed
// device context, a saved origin) is put back on every way out.
//   flag_ = true;
//   const sys::ScopeExit clearFlag([&] { flag_ = false; });
// A guard that undoes work only when the work fails is dismissed once the work has succeeded.
// The callable runs inside a destructor: it puts state back and must not throw.
#pragma once

#include <utility>

namespace sys {

template <typename Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() {
    if (armed_) action_();
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

  // The scope ends without running the callable.
  void dismiss() { armed_ = false; }

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace sys
