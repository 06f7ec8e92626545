// TTimer: a component that fires OnTimer every Interval milliseconds through the message loop
// of the user-interface thread (a message-loop timer of a hidden window of its own). It runs
// while Enabled, Interval is above 0 and OnTimer is assigned; changing any of them restarts it.
#pragma once

#include "platform/classlib/component.h"
#include "platform/user/types.h"

namespace classlib {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  // Whether the platform timer is running now.
  bool Running() const { return running_; }

  TNotifyEvent OnTimer;
  // Call after assigning OnTimer in code, so the timer starts.
  void SetOnTimer(TNotifyEvent handler);
  void Loaded() override;

 private:
  void UpdateTimer();
  user::HWND window_;
  bool enabled_ = true;
  unsigned interval_ = 1000;
  bool running_ = false;
};

}  // namespace classlib
