/*
 * Drives OnTimer from a platform timer on a hidden window made by AllocateHWnd. Each setter and
 * Loaded call UpdateTimer. UpdateTimer kills any running timer and starts it again only when every
 * condition holds, so the timer restarts with the current Interval.
 */
#include "platform/classlib/timer.h"

#include "platform/classlib/application.h"
#include "platform/classlib/class_builder.h"
#include "platform/classlib/message_window.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace classlib {

using namespace user;

namespace {
constexpr const char* kTimerClass = "TTimerWindow";
constexpr UINT_PTR kTimerId = 1;
}  // namespace

const ClassInfo& TTimer::ClassType() {
  static const ClassInfo info = ClassBuilder<TTimer>("TTimer", TComponent::ClassType())
                                    .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
                                    .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval)
                                    .Event("OnTimer", &TTimer::OnTimer)
                                    .Creatable()
                                    .Build();
  return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() { DeallocateHWnd(window_); }

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned interval) {
  interval_ = interval;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  Desktop& d = Desktop::current();
  // killTimer is called only while running, and running_ is cleared either way.
  if (running_ && window_) d.killTimer(window_, kTimerId);
  running_ = false;
  // No timer runs while the component is loading or being designed. Loaded calls UpdateTimer again
  // once loading ends.
  if (!enabled_ || interval_ == 0 || !OnTimer || IsLoading() || IsDesigning()) return;
  if (!window_) {
    // The window is made once and kept across restarts. Only the destructor frees it.
    window_ = AllocateHWnd(kTimerClass, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_TIMER && w == kTimerId) {
        try {
          if (OnTimer) OnTimer(this);
        } catch (...) {
          // An error from the handler goes to the application's handler, so it never leaves the
          // window procedure.
          TApplication::HandleCurrentException(this);
        }
        return 0;
      }
      return Desktop::current().defWindowProc(h, m, w, l);
    });
  }
  d.setTimer(window_, kTimerId, interval_);
  running_ = true;
}

}  // namespace classlib
