// An owned system handle (a file descriptor or socket on Linux, a HANDLE or SOCKET on Windows),
// closed exactly once when its owner goes. Traits say what the empty value is and how to close:
//   struct Traits { using Handle = int; static Handle empty(); static void close(Handle); };
#pragma once

#include <utility>

namespace sys {

template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::empty(); }
  // Gives the handle up without closing it.
  Handle release() { return std::exchange(handle_, Traits::empty()); }
  // Closes the handle held (if any) and holds replacement instead.
  void reset(Handle replacement = Traits::empty()) {
    const Handle old = std::exchange(handle_, replacement);
    if (old != Traits::empty()) Traits::close(old);
  }

 private:
  Handle handle_ = Traits::empty();
};

}  // namespace sys
