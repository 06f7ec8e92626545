// The plain push button.
#pragma once

#include <cstdint>

#include "platform/classlib/push_button_input.h"
#include "platform/classlib/win_control.h"

namespace classlib {

// A push button: a press and release of the left button on it, or Space or Enter while it has
// the focus, clicks it (TPushButtonInput, shared with the skinned button).
class TButton : public TCustomControl {
 public:
  explicit TButton(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // Whether the button shows pressed.
  bool Down() const { return input_.ShowsDown(); }
  void WndProc(TMessage& message) override;

  bool DoAccessibleAction(std::uint32_t part) override;

 protected:
  void DescribeAccessible(AccessibleElement& element) override;
  void Paint() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void KeyUp(std::uint16_t& key, TShiftState shift) override;

 private:
  TPushButtonInput input_;
};

}  // namespace classlib
