// TThread: a worker thread whose body is Execute. Synchronize runs a function on the
// user-interface thread and waits for it (the user-interface thread runs it while it handles
// messages, or while it waits for this thread in WaitFor, so the two never wait for each
// other). Terminate only sets Terminated; Execute looks at it. With FreeOnTerminate the
// object deletes itself when Execute has returned; nobody may wait for such a thread.
//
// Threads start with Start (or at creation through TThread::Create<T>(false, ...)), never from
// the constructor, since the derived class is not complete there.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/classlib/persistent.h"

namespace classlib {

class TThread : public TObject {
 public:
  TThread();
  // Terminates and waits for a thread that is still running.
  ~TThread() override;

  // Creates a T and starts it unless suspended.
  template <class T, class... Args>
  static T* Create(bool createSuspended, Args&&... args) {
    T* thread = new T(std::forward<Args>(args)...);
    if (!createSuspended) thread->Start();
    return thread;
  }

  void Start();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // The flag behind Terminated, for blocking calls that can watch it (a transfer that stops
  // when the thread is asked to end).
  const std::atomic<bool>& TerminatedFlag() const { return terminated_; }
  bool Finished() const { return finished_; }
  bool Started() const { return started_; }
  // Waits until Execute has returned; on the user-interface thread the messages (and the
  // Synchronize calls) keep being handled meanwhile. Returns ReturnValue.
  int WaitFor();
  bool FreeOnTerminate() const { return freeOnTerminate_; }
  void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
  // The error that ended Execute, if any.
  std::exception_ptr FatalException() const { return fatal_; }
  int ReturnValue = 0;

  // Runs method on the user-interface thread and waits for it; errors come back here.
  void Synchronize(const std::function<void()>& method);
  static void Synchronize(TThread* thread, const std::function<void()>& method);
  // Hands method to the user-interface thread and returns at once; it runs there when that
  // thread next handles messages. Its errors reach the application's handler there.
  void Queue(std::function<void()> method);
  static void Queue(TThread* thread, std::function<void()> method);

  // Fired on the user-interface thread after Execute has returned.
  TNotifyEvent OnTerminate;

 protected:
  virtual void Execute() = 0;

 private:
  void Run();

  std::thread thread_;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> freeOnTerminate_{false};
  std::exception_ptr fatal_;
  std::mutex mutex_;
  std::condition_variable done_;
};

}  // namespace classlib
