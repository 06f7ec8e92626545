// TbsSkinButton: the push button of the skinned interface, drawn from a button record (normal,
// active, down and disabled pictures, fonts and colours per state). It blends from its normal to
// its active look and back in steps of 0.2 every 20 ms when the record asks for morphing, lays
// out an optional glyph beside its caption, can repeat its click while held, can be a sticky
// button of a group, and takes the default and cancel roles of a form.
//
// Pressing, dragging off, releasing and the Space and Return keys are the class library's push
// button input (TPushButtonInput), the same piece the plain TButton uses.
#pragma once

#include <optional>
#include <string>

#include "platform/classlib/component.h"
#include "platform/classlib/graphics.h"
#include "platform/classlib/push_button_input.h"
#include "platform/classlib/timer.h"
#include "skin/controls/glyph_text_layout.h"
#include "skin/controls/skin_control.h"
#include "skin/look/look_state.h"

namespace skin {

const classlib::EnumInfo& ButtonLayoutInfo();

class TbsSkinButton : public TbsSkinCustomControl {
 public:
  explicit TbsSkinButton(classlib::TComponent* owner);
  ~TbsSkinButton() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  classlib::TBitmap& Glyph() { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  TbsButtonLayout Layout() const { return layout_; }
  void SetLayout(TbsButtonLayout value);
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  bool RepeatMode() const { return repeatMode_; }
  void SetRepeatMode(bool value) { repeatMode_ = value; }
  int RepeatInterval() const { return repeatInterval_; }
  void SetRepeatInterval(int value) { repeatInterval_ = value; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool Down() const { return input_.Down(); }
  void SetDown(bool value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  bool CanFocused() const { return canFocused_; }
  void SetCanFocused(bool value);
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

  // State as the user sees it.
  // Enabled, and under the pointer (not dragged off while pressed) or lit as the active default
  // button while the focus is in a control that is no button.
  bool Lit() const;
  bool MousePressed() const { return input_.MousePressed(); }
  bool IsDefaultActive() const { return isDefaultActive_; }
  double MorphFactor() const { return morphFactor_; }
  bool Morphing() const { return record_ && record_->morphing; }
  bool MorphRunning() const { return morphTimer_ && morphTimer_->Enabled(); }
  bool RepeatRunning() const { return repeatTimer_ && repeatTimer_->Enabled(); }

  // The click: OnClick.
  virtual void ButtonClick();

  void LookupSkinRecord() override;
  void ApplySkin() override;
  void WndProc(classlib::TMessage& message) override;
  // Pressed as a click is (ButtonClick).
  bool DoAccessibleAction(std::uint32_t part) override;

 protected:
  void DescribeAccessible(classlib::AccessibleElement& element) override;
  void Paint() override;
  void DrawDefaultImage(gdi::DeviceContext& dc) override;
  void DrawSkinImage(gdi::DeviceContext& dc) override;
  void CreateWindowHandleDone() override;

  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseMove(classlib::TShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, classlib::TShiftState shift) override;
  void KeyUp(std::uint16_t& key, classlib::TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  // The pointer came over the button or left it (also when a press drags it off and back).
  void MouseEntered() override;
  void MouseLeft() override;

 private:
  using TimerPtr = classlib::ComponentPtr<classlib::TTimer>;

  bool Hot() const;
  bool FocusedAndCanFocus() const { return canFocused_ && Focused(); }
  void DrawFocusCue(gdi::DeviceContext& dc);
  // The down look: down and (hot, sticky, or held by the keyboard).
  bool ShowsDown() const;
  int GlyphIndex(bool isDown, bool isActive) const;
  // Whether entering or leaving changes the look (see MouseEntered).
  bool HoverChangesLook() const;
  void StartMorph();
  void StopMorph();
  void MorphTick();
  void StartRepeat();
  void StopRepeat();
  void RepeatTick();
  classlib::TTimer& TimerFor(TimerPtr& timer, void (TbsSkinButton::*tick)());
  void FocusMoved(classlib::TWinControl* focused);
  bool DialogKey(std::uint16_t key);
  void DrawMorphFrame(gdi::DeviceContext& dc);
  // The state as the button's input, focus and enabled state make it.
  LookState State() const;
  // The skinned look of a state: the record's face, then glyph and caption in its font.
  void DrawSkinnedFace(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& look, LookState state);

  classlib::TPushButtonInput input_;
  bool defaultLit_ = false;  // lit as the active default button (see Lit)
  classlib::TBitmap glyph_;
  int numGlyphs_ = 1;
  TbsButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 1;
  bool repeatMode_ = false;
  int repeatInterval_ = 100;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool canFocused_ = true;
  bool default_ = false;
  bool cancel_ = false;
  bool isDefaultActive_ = false;
  bool clickOnRelease_ = false;
  double morphFactor_ = 0;
  TimerPtr morphTimer_;
  TimerPtr repeatTimer_;

  // The button record LookupSkinRecord found; none without a button record. Which of its
  // images shows a state is the look's rule (ButtonStateRect).
  std::optional<TbsDataSkinButtonControl> record_;
};

}  // namespace skin
