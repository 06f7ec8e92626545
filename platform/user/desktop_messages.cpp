// The message queue: sending, posting, calls from other threads, and the loop.
#include <algorithm>
#include <chrono>

#include "platform/user/desktop.h"
#include "platform/user/desktop_internal.h"

namespace user {

// On the user-interface thread the procedure is called directly and re-entrantly. From another
// thread, the call is queued on incoming_ and the caller blocks until runIncomingCalls has run it.
// Capturing result by reference is sound because the caller waits. After closing, it returns 0 and
// runs nothing. A thrown exception resurfaces on the calling thread.
LRESULT Desktop::sendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (isUiThread()) return callProc(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  auto call = std::make_shared<CrossThreadCall>();
  call->work = [this, hwnd, msg, wParam, lParam, &result] { result = callProc(hwnd, msg, wParam, lParam); };
  {
    std::lock_guard lock(mutex_);
    if (closed_) return 0;
    incoming_.push_back(call);
  }
  wakeUi();
  if (std::exception_ptr error = call->wait()) std::rethrow_exception(error);
  return result;
}

// Same handoff as sendMessage but without a result. After closing, the work is silently skipped.
void Desktop::synchronize(const std::function<void()>& work) {
  if (isUiThread()) {
    work();
    return;
  }
  auto call = std::make_shared<CrossThreadCall>();
  call->work = work;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    incoming_.push_back(call);
  }
  wakeUi();
  if (std::exception_ptr error = call->wait()) std::rethrow_exception(error);
}

// Nobody waits for this work. An exception it throws is rethrown out of runIncomingCalls into the
// message loop instead.
void Desktop::queue(std::function<void()> work) {
  auto call = std::make_shared<CrossThreadCall>();
  call->work = std::move(work);
  call->awaited = false;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    incoming_.push_back(std::move(call));
  }
  wakeUi();
}

// Posted messages are returned by peekMessage ahead of raw input, paint and timers. Only the time
// is stamped; pt keeps its default.
bool Desktop::postMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the user-interface thread may look into the window table; a message posted from
  // elsewhere to a window that has gone is dropped when it is dispatched.
  if (isUiThread() && !find(hwnd)) return false;
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = clock_->now();
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    posted_.push_back(m);
  }
  wakeUi();
  return true;
}

// Thread messages keep a null hwnd, so dispatchMessage delivers them nowhere and returns 0.
void Desktop::postThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = clock_->now();
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    posted_.push_back(m);
  }
  wakeUi();
}

// runMessageLoop casts wParam back through std::intptr_t, so a negative exit code survives the
// round trip.
void Desktop::postQuitMessage(int exitCode) { postThreadMessage(WM_QUIT, WPARAM(std::intptr_t(exitCode))); }

// Both wake paths are needed: the condition variable for the blocking wait, and display_->wake for
// a display that polls.
void Desktop::wakeUi() {
  workArrived_.notify_all();
  display_->wake();
}

// The mutex is released while the work runs, so work may post, send or queue more. Calls queued
// meanwhile also run before this returns.
void Desktop::runIncomingCalls() {
  for (;;) {
    std::shared_ptr<CrossThreadCall> call;
    {
      std::lock_guard lock(mutex_);
      if (incoming_.empty()) return;
      call = incoming_.front();
      incoming_.pop_front();
    }
    std::exception_ptr failure;
    try {
      call->work();
    } catch (...) {
      failure = std::current_exception();
    }
    // Unawaited work is marked finished before its error is rethrown. Calls still queued wait for
    // the next round.
    if (!call->awaited) {
      call->finish(nullptr);
      if (failure) std::rethrow_exception(failure);
      continue;
    }
    // The error goes to the waiting thread whole: this thread keeps no hold on it.
    call->finish(std::move(failure));
  }
}

bool Desktop::hasQueuedWork() {
  std::lock_guard lock(mutex_);
  return !posted_.empty() || !incoming_.empty() || !input_.empty();
}

// Flushing first makes pending drawing visible for the duration of the wait. Timer due times only
// bound the wait on a real clock.
void Desktop::waitForWork() {
  display_->flush();
  std::optional<Millis> due;
  if (clock_->isReal()) due = nextDue();
  const Millis now = clock_->now();
  if (display_->needsPolling()) {
    if (hasQueuedWork()) return;
    Millis wait = 50;
    // A polling display sleeps at most 50 ms. For example, a timer due in 20 ms gives a 20 ms
    // poll, and an overdue timer gives 0.
    if (due) wait = std::clamp<Millis>(*due - now, 0, 50);
    display_->pollEvents(wait);
    return;
  }
  std::unique_lock lock(mutex_);
  auto ready = [this] { return !posted_.empty() || !incoming_.empty() || !input_.empty(); };
  if (due) workArrived_.wait_for(lock, std::chrono::milliseconds(std::max<Millis>(0, *due - now)), ready);
  else workArrived_.wait(lock, ready);
}

// Priority order is cross-thread calls, then posted messages, then raw input, then painting, then
// timers. Raw events that route to no message are consumed and the loop tries again.
bool Desktop::peekMessage(MSG& msg) {
  requireUiThread("peekMessage");
  for (;;) {
    runIncomingCalls();
    std::optional<RawInput> raw;
    {
      std::lock_guard lock(mutex_);
      if (!posted_.empty()) {
        msg = posted_.front();
        posted_.pop_front();
        return true;
      }
      if (!input_.empty()) {
        raw = input_.front();
        input_.pop_front();
      }
    }
    if (!raw) break;
    if (routeInput(*raw, msg)) return true;
  }
  // Stops when the pending windows are all hidden. A window that only needed WM_NCPAINT yields no
  // message, so the next window is tried.
  while (!paintPending_.empty()) {
    const HWND hwnd = nextWindowToPaint();
    if (!hwnd) break;
    if (paintOne(hwnd, &msg)) return true;
  }
  return takeDueTimer(msg);
}

// Blocks until a message arrives. It returns false only for WM_QUIT.
bool Desktop::getMessage(MSG& msg) {
  requireUiThread("getMessage");
  while (!peekMessage(msg)) waitForWork();
  return msg.message != WM_QUIT;
}

// Uses a fixed table with no keyboard layout. Plain letters give no WM_CHAR; typed text comes
// through queueText. Ctrl+C gives 'C' - 'A' + 1 = 3, and Alt+F gives WM_SYSCHAR 'f'.
bool Desktop::translateMessage(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const UINT vk = UINT(msg.wParam);
  char32_t ch = 0;
  if (vk == VK_RETURN) ch = U'\r';
  else if (vk == VK_BACK) ch = 8;
  else if (vk == VK_TAB) ch = 9;
  else if (vk == VK_ESCAPE) ch = 27;
  else if (vk >= 'A' && vk <= 'Z' && (keyState(VK_CONTROL) & 0x8000) && !(keyState(VK_MENU) & 0x8000))
    ch = char32_t(vk - 'A' + 1);
  else if (msg.message == WM_SYSKEYDOWN && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
    ch = vk >= 'A' ? char32_t(vk - 'A' + 'a') : char32_t(vk);
  else if (msg.message == WM_SYSKEYDOWN && vk == VK_SPACE)
    ch = U' ';  // Alt+Space: the window's system menu
  if (!ch) return false;
  MSG charMsg = msg;
  charMsg.message = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  charMsg.wParam = WPARAM(ch);
  std::lock_guard lock(mutex_);
  // Goes to the front of posted_, so the next peekMessage returns it ahead of other posted
  // messages.
  posted_.push_front(charMsg);  // the character comes next, before anything queued later
  return true;
}

// Thread messages (null hwnd) are not delivered.
LRESULT Desktop::dispatchMessage(const MSG& msg) {
  if (!msg.hwnd) return 0;
  const LRESULT result = callProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  if (msg.message == WM_PAINT) {
    // A procedure that does not validate would otherwise be asked to paint for ever.
    if (Window* w = find(msg.hwnd); w && !w->update.empty()) {
      w->update = gdi::Region();
      w->erasePending = false;
      if (!w->ncPaintPending) paintPending_.erase(msg.hwnd);
    }
  }
  return result;
}

// A filter that returns true consumes the message before translation.
void Desktop::filterAndDispatch(MSG& msg) {
  if (filter_ && filter_(msg)) return;
  translateMessage(msg);
  dispatchMessage(msg);
}

// Drains without blocking. WM_QUIT is put back at the front and false is returned, so an enclosing
// getMessage loop still sees it.
bool Desktop::processPendingMessages() {
  requireUiThread("processPendingMessages");
  MSG msg;
  while (peekMessage(msg)) {
    if (msg.message == WM_QUIT) {
      std::lock_guard lock(mutex_);
      posted_.push_front(msg);
      return false;
    }
    filterAndDispatch(msg);
  }
  display_->flush();
  return true;
}

// The loop ends at WM_QUIT, whose wParam holds the exit code.
int Desktop::runMessageLoop() {
  MSG msg;
  while (getMessage(msg)) filterAndDispatch(msg);
  return int(std::intptr_t(msg.wParam));
}

}  // namespace user
