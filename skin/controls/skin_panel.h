// TbsSkinPanel: a container drawn from a panel record, optionally with a caption band that can
// carry a check image, a glyph and a roll-up arrow; children are aligned inside the record's
// client rectangle. TbsSkinGroupBox ("groupbox", caption band on) and TbsSkinStatusBar
// ("statusbar", aligned to the bottom, no border) are panels with other defaults.
#pragma once

#include <optional>
#include <string>

#include "platform/classlib/alignment.h"
#include "platform/classlib/graphics.h"
#include "skin/controls/skin_control.h"
#include "skin/data/skin_types.h"
#include "skin/look/look_state.h"

namespace skin {

enum TbsSkinBorderStyle : int { bvFrame = 0, bvRaised = 1, bvLowered = 2, bvNone = 3 };
const classlib::EnumInfo& SkinBorderStyleInfo();

// The two colours of a one-pixel frame of the unskinned looks (top-left, bottom-right), or
// false for bvNone.
bool BorderColours(TbsSkinBorderStyle style, gdi::Color& topLeft, gdi::Color& bottomRight);

class TbsSkinPanel : public TbsSkinCustomControl {
 public:
  explicit TbsSkinPanel(classlib::TComponent* owner);
  ~TbsSkinPanel() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  bool CaptionMode() const { return captionMode_; }
  virtual void SetCaptionMode(bool value);
  int DefaultCaptionHeight() const { return defaultCaptionHeight_; }
  virtual void SetDefaultCaptionHeight(int value);
  TAlignment DefaultAlignment() const { return defaultAlignment_; }
  void SetDefaultAlignment(TAlignment value);
  TbsSkinBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TbsSkinBorderStyle value);
  bool CheckedMode() const { return checkedMode_; }
  void SetCheckedMode(bool value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool AutoEnabledControls() const { return autoEnabledControls_; }
  void SetAutoEnabledControls(bool value) { autoEnabledControls_ = value; }
  bool RollUpMode() const { return rollUpMode_; }
  void SetRollUpMode(bool value);
  bool RollUpState() const { return rollUpState_; }
  void SetRollUpState(bool value);
  int RealHeight() const { return realHeight_; }
  void SetRealHeight(int value) { realHeight_ = value; }
  classlib::TBitmap& Glyph() { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);

  classlib::TNotifyEvent OnChecked;
  classlib::TNotifyEvent OnChangeRollUpState;

  // The caption band in control coordinates, as the last skinned paint placed it.
  const Rect& CurCaptionRect() const { return curCaptionRect_; }
  // The record's background picture, -1 without one (or one the skin data does not hold).
  int BGPictureIndex() const { return record_ ? record_->bgpictureindex : -1; }

  void LookupSkinRecord() override;
  void ApplySkin() override;
  void WndProc(classlib::TMessage& message) override;
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void Paint() override;
  void DrawDefaultImage(gdi::DeviceContext& dc) override;
  void DrawSkinImage(gdi::DeviceContext& dc) override;
  gdi::Rect AlignRect() const override;
  void MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;

 private:
  // The caption's check box state: its mark, and disabled with the panel.
  LookState CheckState() const;
  // The caption band: check image, glyph, text and roll-up arrow in the record's font.
  void DrawCaption(gdi::DeviceContext& dc, const TbsDataSkinPanelControl& look);
  // The width of one image of the glyph strip; 0 without a glyph.
  int GlyphWidth() const;
  void RollUp(bool state);
  void RepaintAndRealign();

  bool captionMode_ = false;
  int defaultCaptionHeight_ = 22;
  TAlignment defaultAlignment_ = taLeftJustify;
  TbsSkinBorderStyle borderStyle_ = bvFrame;
  bool checkedMode_ = false;
  bool checked_ = false;
  bool autoEnabledControls_ = true;
  bool rollUpMode_ = false;
  bool rollUpState_ = false;
  int realHeight_ = -1;
  classlib::TBitmap glyph_;
  int numGlyphs_ = 1;
  int spacing_ = 2;

  // The panel record LookupSkinRecord found, its background picture resolved (-1 when the skin
  // data does not hold it); none without a panel record.
  std::optional<TbsDataSkinPanelControl> record_;
  Rect curCaptionRect_;
};

class TbsSkinGroupBox : public TbsSkinPanel {
 public:
  explicit TbsSkinGroupBox(classlib::TComponent* owner);
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
};

class TbsSkinStatusBar : public TbsSkinPanel {
 public:
  explicit TbsSkinStatusBar(classlib::TComponent* owner);
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
  // Also gives every direct skinned child the same skin data.
  void SetSkinData(TbsSkinData* value) override;

 protected:
  void DescribeAccessible(classlib::AccessibleElement& element) override;
};

}  // namespace skin
