// TbsSkinControl and TbsSkinCustomControl: what every skinned control shares.
//
// TbsSkinControl binds a windowed control to a skin data component by the name of a control
// record (SkinDataName), keeps only the record's index (SkinIndex, -1 while unskinned, looked
// up again on every paint and every skin change) and paints through one off-screen bitmap per
// paint, with erasing suppressed. The frame of the control's form hands skin changes on to it
// through SkinChangeReceiver (ReleaseSkin before the skin data empties, ApplySkin after a new
// skin is loaded).
//
// TbsSkinCustomControl adds the geometry of a custom-control record: the picture and the
// rectangle that draw the control, the corner points that say how the picture follows the
// control's size (the stretch mode), the client rectangle inside it, the optional mask that
// shapes the window, and the unskinned fallback (button-face look, DefaultFont, DefaultWidth
// and DefaultHeight).
#pragma once

#include <optional>
#include <string>

#include "platform/classlib/font.h"
#include "platform/classlib/win_control.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"
#include "skin/look/record_picture.h"
#include "skin/look/skin_control_geometry.h"
#include "skin/data/skin_change_receiver.h"
#include "skin/data/skin_control_records.h"
#include "skin/data/skin_data.h"

namespace skin {

class TbsSkinControl : public classlib::TCustomControl, public SkinChangeReceiver {
 public:
  explicit TbsSkinControl(classlib::TComponent* owner);
  ~TbsSkinControl() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  TbsSkinData* SkinData() const { return skinData_; }
  // Stores the reference; a loaded skin is applied at once (not while designing).
  virtual void SetSkinData(TbsSkinData* value);
  const std::string& SkinDataName() const { return skinDataName_; }
  // Stores the name only: the next paint or ApplySkin looks the record up.
  virtual void SetSkinDataName(const std::string& value);
  // Index of the record in the skin data's SkinControls, -1 while unskinned.
  int SkinIndex() const { return skinIndex_; }
  // True while the control processes WM_PAINT.
  bool InPaintMessage() const { return inPaintMessage_; }

  // SkinIndex := the first record named SkinDataName (exactly), or -1 without a loaded skin.
  virtual void LookupSkinRecord();
  // After a new skin is loaded: look the record up again and repaint.
  void ApplySkin() override;
  // Before the skin data empties itself: forget the record.
  void ReleaseSkin() override;
  // Hook for after a skin change; nothing here.
  virtual void SkinApplied() {}
  TbsSkinData* ReceiverSkinData() const override { return skinData_; }

  void WndProc(classlib::TMessage& message) override;

 protected:
  // The record SkinIndex names, or null while unskinned.
  const TbsDataSkinControl* SkinRecord() const;
  template <class Record>
  const Record* SkinRecordAs() const {
    return dynamic_cast<const Record*>(SkinRecord());
  }

  void Paint() override;
  // Draws the control into one off-screen bitmap of its size and copies that onto target.
  void PaintOffscreen(gdi::DeviceContext& target);
  // For controls that draw themselves when erased outside WM_PAINT (WM_ERASEBKGND with a
  // context): paints into the message's context; true when it did.
  bool PaintOnErase(classlib::TMessage& message);
  // For a left press on a control that can take the focus: takes it first; false when the
  // focus was refused (the press is then dropped).
  bool FocusBeforePress(bool canFocus);
  // Whether the record found can draw the control; otherwise the unskinned look is drawn.
  virtual bool CanDrawSkin() const { return skinIndex_ != -1; }
  // The unskinned and the skinned look, drawn on the off-screen bitmap's context.
  virtual void DrawDefaultImage(gdi::DeviceContext&) {}
  virtual void DrawSkinImage(gdi::DeviceContext&) {}

  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

  int skinIndex_ = -1;

 private:
  TbsSkinData* skinData_ = nullptr;
  std::string skinDataName_;
  bool inPaintMessage_ = false;
};

class TbsSkinCustomControl : public TbsSkinControl {
 public:
  explicit TbsSkinCustomControl(classlib::TComponent* owner);
  ~TbsSkinCustomControl() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  // Font of the unskinned look, and of the skinned one without UseSkinFont. Changing it (or
  // any of its properties) runs DefaultFontChanged and repaints an unskinned control.
  classlib::TFont& DefaultFont() { return defaultFont_; }
  const classlib::TFont& DefaultFont() const { return defaultFont_; }
  void SetDefaultFont(const classlib::TFont& font) { defaultFont_.Assign(font); }
  int DefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(int value);
  int DefaultHeight() const { return defaultHeight_; }
  void SetDefaultHeight(int value);
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool value);

  // Values copied from the record by LookupSkinRecord.
  // Pictures of the skin data (never owned; none while unskinned).
  const gdi::Bitmap* SkinPicture() const { return skinIndex_ == -1 ? nullptr : skinPicture_; }
  const gdi::Bitmap* SkinMask() const { return skinIndex_ == -1 ? nullptr : skinMask_; }
  TbsStretchMode StretchMode() const { return stretchMode_; }
  const ControlSkinGeometry& SkinGeometry() const { return geometry_; }
  const Rect& SkinRect() const { return geometry_.skinRect; }
  const Rect& SkinClientRect() const { return geometry_.clientRect; }
  // The points and client rectangle for the current size.
  const ControlCurrentGeometry& CurrentGeometry() const { return current_; }
  const Rect& CurClientRect() const { return current_.clientRect; }
  bool HasSkinRegion() const { return skinRegion_.has_value(); }
  // How the record's picture lies on the control now: what the look functions draw with.
  RecordPicture LookPicture() const;

  void LookupSkinRecord() override;
  void ApplySkin() override;
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  // Hook for DefaultFont changes; nothing here.
  virtual void DefaultFontChanged() {}
  // Adjusts a requested size to the stretch mode and moves the current geometry with it.
  virtual void CalcSkinGeometry(int& width, int& height);
  // Shapes the window by the record's mask (or removes the shape).
  virtual void UpdateSkinRegion();

  void CreateWindowHandleDone() override { UpdateSkinRegion(); }
  // A record of another class than the custom-control family has no picture: unskinned look.
  bool CanDrawSkin() const override;
  void DrawDefaultImage(gdi::DeviceContext& dc) override;
  void DrawSkinImage(gdi::DeviceContext& dc) override;
  // Draws rectangle r of picture (SkinRect or a state rectangle of the same size) onto the
  // control's size by the stretch mode: corners and ends unscaled, the runs between tiled.
  void DrawSkinPicture(gdi::DeviceContext& dc, const gdi::Bitmap* picture, const Rect& r) const;
  // A rectangle in the record's coordinates mapped to the control's current size.
  Rect MapSkinRect(const Rect& r) const;
  // The font a skinned look draws with: the record's name, height and style with UseSkinFont,
  // else DefaultFont's; the character set of the skin data's resource strings when assigned,
  // else DefaultFont's.
  gdi::FontSpec SkinFontSpec(const std::string& name, int height, TFontStyles style) const;
  // DefaultFont with the same character-set rule.
  gdi::FontSpec DefaultFontSpec() const;

  ControlCurrentGeometry current_;

 private:
  classlib::TFont defaultFont_;
  int defaultWidth_ = 0;
  int defaultHeight_ = 0;
  bool useSkinFont_ = true;
  const gdi::Bitmap* skinPicture_ = nullptr;
  const gdi::Bitmap* skinMask_ = nullptr;
  TbsStretchMode stretchMode_ = smNone;
  ControlSkinGeometry geometry_;
  std::optional<gdi::Region> skinRegion_;
};

}  // namespace skin
