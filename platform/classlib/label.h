// The plain label.
#pragma once

#include "platform/classlib/alignment.h"
#include "platform/classlib/win_control.h"

namespace classlib {

// A line of text in the parent's colour (it takes part in the tab order but is no tab stop).
class TLabel : public TCustomControl {
 public:
  explicit TLabel(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  void WndProc(TMessage& message) override;

 protected:
  void DescribeAccessible(AccessibleElement& element) override;
  void Paint() override;

 private:
  void AdjustSize();
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
};

}  // namespace classlib
