/*
 * Runs Execute on a std::thread made by Start and catches any error into fatal_. It then fires
 * OnTerminate on the user-interface thread through Synchronize. The end is published by setting
 * finished_ under mutex_ and notifying done_, which WaitFor waits on. Synchronize and Queue hand
 * their work to the current Desktop.
 */
#include "platform/classlib/thread.h"

#include <chrono>

#include "platform/classlib/exceptions.h"
#include "platform/user/desktop.h"

namespace classlib {

TThread::TThread() = default;

TThread::~TThread() {
  if (thread_.joinable()) {
    if (std::this_thread::get_id() == thread_.get_id()) {
      // Joining from the thread's own body would never return, so the thread is detached instead.
      thread_.detach();  // a FreeOnTerminate thread deleting itself
    } else {
      Terminate();
      WaitFor();
      thread_.join();
    }
  }
}

void TThread::Start() {
  // exchange makes any second Start throw, even when two callers race.
  if (started_.exchange(true)) throw Exception("Thread already started");
  thread_ = std::thread([this] { Run(); });
}

void TThread::Run() {
  try {
    Execute();
  } catch (...) {
    fatal_ = std::current_exception();
  }
  try {
    if (OnTerminate) Synchronize([this] { OnTerminate(this); });
  } catch (...) {
    if (!fatal_) fatal_ = std::current_exception();
  }
  // Read before finished_ is set, because once it is set a waiter may go on and delete the object.
  const bool freeOnTerminate = freeOnTerminate_;
  {
    std::lock_guard lock(mutex_);
    // Setting finished_ under the lock keeps a waiter from missing the notify between its check
    // and its wait.
    finished_ = true;
  }
  done_.notify_all();
  if (freeOnTerminate) delete this;
}

int TThread::WaitFor() {
  if (!started_) return ReturnValue;
  if (std::this_thread::get_id() == thread_.get_id()) throw Exception("A thread cannot wait for itself");
  user::Desktop* desktop = user::Desktop::currentOrNull();
  if (desktop != nullptr && desktop->isUiThread()) {
    // Keep handling messages so a Synchronize of the worker can run.
    while (!finished_) {
      desktop->processPendingMessages();
      std::unique_lock lock(mutex_);
      // The 2 ms wait bounds how long a pending Synchronize waits before processPendingMessages
      // runs it.
      done_.wait_for(lock, std::chrono::milliseconds(2), [this] { return finished_.load(); });
    }
  } else {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_.load(); });
  }
  return ReturnValue;
}

void TThread::Synchronize(const std::function<void()>& method) { Synchronize(this, method); }

void TThread::Synchronize(TThread*, const std::function<void()>& method) {
  user::Desktop* desktop = user::Desktop::currentOrNull();
  if (desktop == nullptr) throw Exception("Synchronize needs the user-interface thread");
  desktop->synchronize(method);
}

void TThread::Queue(std::function<void()> method) { Queue(this, std::move(method)); }

void TThread::Queue(TThread*, std::function<void()> method) {
  user::Desktop* desktop = user::Desktop::currentOrNull();
  if (desktop == nullptr) throw Exception("Queue needs the user-interface thread");
  desktop->queue(std::move(method));
}

}  // namespace classlib
