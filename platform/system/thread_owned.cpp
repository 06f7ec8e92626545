/*
 * pthread keys hold each thread's value; the key is kept as a std::uintptr_t, and keyOf turns it
 * back for each pthread call.
 */
#include "platform/system/thread_owned.h"

#include <pthread.h>

#include <stdexcept>
#include <type_traits>

namespace sys {
namespace {

static_assert(std::is_integral_v<pthread_key_t> && sizeof(pthread_key_t) <= sizeof(std::uintptr_t),
              "a thread key is kept as a number");

pthread_key_t keyOf(std::uintptr_t key) { return static_cast<pthread_key_t>(key); }

}  // namespace

ThreadKey::ThreadKey(void (*destroy)(void*)) : destroy_(destroy) {
  pthread_key_t key;
  // A failure here throws before key_ is set, so the destructor never runs on a key that was not
  // made.
  if (pthread_key_create(&key, destroy) != 0) throw std::runtime_error("no thread key is left");
  key_ = static_cast<std::uintptr_t>(key);
}

ThreadKey::~ThreadKey() {
  // The value is cleared before destroy runs, so get() no longer hands out the object being
  // destroyed.
  if (void* value = get()) {
    set(nullptr);
    destroy_(value);
  }
  pthread_key_delete(keyOf(key_));
}

void* ThreadKey::get() const { return pthread_getspecific(keyOf(key_)); }

void ThreadKey::set(void* value) const {
  if (pthread_setspecific(keyOf(key_), value) != 0) throw std::runtime_error("a thread's value could not be kept");
}

}  // namespace sys
