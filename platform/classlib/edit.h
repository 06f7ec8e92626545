// The plain one-line edit box.
#pragma once

#include <string>

#include "platform/classlib/alignment.h"
#include "platform/classlib/win_control.h"

namespace classlib {

// The platform's one-line edit control ("Edit") as a component.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  // The character shown instead of each typed one (0: the text itself), as UTF-8.
  const std::string& PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(const std::string& value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  int SelStart() const;
  int SelLength() const;
  void SetSel(int start, int length);
  void SelectAll() { SetSel(0, -1); }
  bool Modified() const;

  TNotifyEvent OnChange;
  void WndProc(TMessage& message) override;

  bool SetAccessibleValue(std::uint32_t part, const std::string& value) override;
  bool SetAccessibleTextSelection(std::uint32_t part, int start, int end) override;

 protected:
  void DescribeAccessible(AccessibleElement& element) override;
  void AccessibleTextChanged() override {}  // the value, told by Change
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandleDone() override;
  virtual void Change();

 private:
  int maxLength_ = 0;
  bool readOnly_ = false;
  std::string passwordChar_;
  TAlignment alignment_ = taLeftJustify;
};

}  // namespace classlib
