// An object each thread has of its own, made when the thread first asks for it and destroyed
// when the thread ends (the main thread's at the program's exit).
//
// Not a thread_local variable with a destructor: with mingw-w64's posix threads, thread-local
// variables live in emulated storage that the thread's end frees before the destructors of
// such variables run, so those destructors read freed memory (and now and then delete another
// thread's object). Here the object is reached through a thread key whose value is the object
// itself: the key's destructor is handed that value and reads no thread-local storage.
#pragma once

#include <cstdint>
#include <memory>

namespace sys {

// A thread key: one value per thread, handed to destroy when a thread that set it ends.
class ThreadKey {
 public:
  explicit ThreadKey(void (*destroy)(void*));
  // Destroys the calling thread's value (thread keys destroy nothing for the main thread, whose
  // object lives until the exit that destroys a static key), then frees the key.
  ~ThreadKey();
  ThreadKey(const ThreadKey&) = delete;
  ThreadKey& operator=(const ThreadKey&) = delete;

  void* get() const;
  void set(void* value) const;

 private:
  void (*destroy_)(void*);
  std::uintptr_t key_ = 0;
};

template <class T>
class ThreadOwned {
 public:
  ThreadOwned() : key_(&destroy) {}

  // The calling thread's object, made when it has none yet.
  T& get() {
    if (T* object = find()) return *object;
    auto made = std::make_unique<T>();
    key_.set(made.get());
    return *made.release();
  }
  // The calling thread's object, nullptr when it has none.
  T* find() const { return static_cast<T*>(key_.get()); }

 private:
  static void destroy(void* object) { delete static_cast<T*>(object); }
  ThreadKey key_;
};

}  // namespace sys
