// The plain standard controls: button, label, group box and the one-line edit box. They stand
// in for the skinned controls of the main window until those exist, with the same geometry,
// texts, fonts and handlers, and draw themselves in the system colours.
#pragma once

#include <functional>
#include <string>

#include "platform/classlib/win_control.h"

namespace classlib {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
const EnumInfo& AlignmentInfo();

// A push button: a press and release of the left button on it, or Space or Enter while it has
// the focus, clicks it.
class TButton : public TCustomControl {
 public:
  explicit TButton(TComponent* owner);
  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  bool Down() const { return down_; }
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;

 private:
  bool down_ = false;
};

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
  void Paint() override;

 private:
  void AdjustSize();
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
};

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

 protected:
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
