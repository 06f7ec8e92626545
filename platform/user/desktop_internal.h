// Pieces of the desktop shared by its source files only.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "platform/user/desktop.h"

namespace user {

// A function another thread wants run on the user-interface thread; the caller waits on the
// call's own lock, so it never touches a desktop that has gone away meanwhile.
struct Desktop::CrossThreadCall {
  std::function<void()> work;
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr error;
  bool awaited = true;  // false for queued work: nobody waits, an error goes to the loop

  void finish(std::exception_ptr failure) {
    std::lock_guard guard(lock);
    error = std::move(failure);
    done = true;
    finished.notify_all();
  }
  // Waits for the end and takes the error out, so that the caller's thread alone holds it
  // from then on.
  std::exception_ptr wait() {
    std::unique_lock guard(lock);
    finished.wait(guard, [this] { return done; });
    return std::exchange(error, nullptr);
  }
};

struct Desktop::RawInput {
  enum class Kind { Move, Button, Wheel, Key, Char, Activation } kind = Kind::Move;
  HWND window;  // Activation: the top-level window that gained or lost the display's focus
  MouseButton button = MouseButton::Left;
  bool down = false;
  POINT pt;
  int delta = 0;
  UINT key = 0;
  char32_t character = 0;
  Millis time = 0;
};

struct Desktop::Timer {
  HWND hwnd;
  UINT_PTR id = 0;
  Millis interval = 1;
  Millis due = 0;
  std::uint64_t sequence = 0;
};

namespace detail {

MINMAXINFO defaultMinMaxInfo(const Desktop& desktop);
// The top-level window's share of a client-coordinate rectangle etc. live in the .cpp files.

}  // namespace detail
}  // namespace user
