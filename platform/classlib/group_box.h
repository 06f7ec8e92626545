// The plain group box.
#pragma once

#include "platform/classlib/win_control.h"

namespace classlib {

// A frame with a caption on its top edge; aligned children stay inside the frame.
class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  gdi::Rect AlignRect() const override;
};

}  // namespace classlib
