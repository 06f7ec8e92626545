// The skinned one-line edit box, on the platform's native edit control (which keeps the text,
// caret, selection, keyboard and clipboard and draws the text):
//
// TbsCustomEdit: the edit box's own rules: Return and Escape never reach the native control
// (OnKeyPress still sees them), ReadOnly drops Delete, cut, paste, clear and undo, transparent
// text (the box answers its colour requests with the null brush and repaints its background
// under every text or caret change), and the context menu of edit commands shown as a skinned
// menu through the form's menu engine when no PopupMenu is assigned.
//
// TbsSkinCustomEdit: the look from a TbsDataSkinEditControl record: the frame in the
// non-client area through one off-screen bitmap, the background under the text, the font
// colour for the normal, active (focused or hovered) and disabled states, the frame button of
// button mode, and the unskinned fallback. It repeats the skinned controls' record lookup by
// SkinDataName and their default-font rules.
//
// TbsSkinEdit: the published class.
#pragma once

#include <string>

#include "platform/classlib/edit.h"
#include "platform/classlib/font.h"
#include "platform/gdi/bitmap.h"
#include "skin/controls/skin_edit_geometry.h"
#include "skin/data/skin_change_receiver.h"
#include "skin/data/skin_control_records.h"
#include "skin/data/skin_data.h"
#include "skin/look/edit_look.h"
#include "skin/menus/skin_popup_menu.h"

namespace skin {

class TbsCustomEdit : public classlib::TEdit {
 public:
  explicit TbsCustomEdit(classlib::TComponent* owner);
  ~TbsCustomEdit() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  // Stored with the layout; the box does not filter input by it.
  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(const std::string& mask) { editMask_ = mask; }
  bool EditTransparent() const { return editTransparent_; }
  // Focusing the box selects all of its text.
  bool AutoSelect = true;
  // The context menu built by the last right-click, or none.
  TbsSkinPopupMenu* EditMenu() const { return editMenu_; }

  void WndProc(classlib::TMessage& message) override;

 protected:
  void SetEditTransparent(bool on) { editTransparent_ = on; }
  // The skin the context menu's captions come from (the form's frame's), or none.
  virtual TbsSkinData* MenuCaptionSkinData() const;
  // A change moved text or caret: with transparent text, repaint the background under it.
  virtual void TextChangedLook();
  // The text colour the colour requests answer with.
  virtual gdi::Color TextColour() const;
  void ShowEditMenu(gdi::Point screen);
  void FreeEditMenu();
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  bool ReadOnlyDrops(const classlib::TMessage& message) const;
  std::string editMask_;
  bool editTransparent_ = false;
  TbsSkinPopupMenu* editMenu_ = nullptr;
};

class TbsSkinCustomEdit : public TbsCustomEdit, public SkinChangeReceiver {
 public:
  explicit TbsSkinCustomEdit(classlib::TComponent* owner);
  ~TbsSkinCustomEdit() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  TbsSkinData* SkinData() const { return skinData_; }
  virtual void SetSkinData(TbsSkinData* value);
  const std::string& SkinDataName() const { return skinDataName_; }
  void SetSkinDataName(const std::string& value) { skinDataName_ = value; }
  classlib::TFont& DefaultFont() { return defaultFont_; }
  int DefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(int value);
  int DefaultHeight() const { return defaultHeight_; }
  void SetDefaultHeight(int value);
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool value) { useSkinFont_ = value; }
  bool ButtonMode() const { return buttonMode_; }
  void SetButtonMode(bool value);

  int SkinIndex() const { return skinIndex_; }
  const EditRects& Rects() const { return rects_; }
  bool ButtonHot() const { return buttonHot_; }
  bool ButtonDown() const { return buttonDown_; }

  classlib::TNotifyEvent OnButtonClick;

  // SkinChangeReceiver: the box looks its record up again after a change; it keeps its record
  // until then.
  TbsSkinData* ReceiverSkinData() const override { return skinData_; }
  bool ReleasesBeforeChange() const override { return false; }
  void ReleaseSkin() override {}
  void ApplySkin() override;

  void LookupSkinRecord();
  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(classlib::TMessage& message) override;
  // The frame as drawn into a window-sized bitmap (also what WM_NCPAINT copies to the window).
  gdi::Bitmap FrameImage();

  // Hit codes of the frame button and of the rest of the frame.
  static constexpr int kButtonHit = 6;  // HTHSCROLL
  static constexpr int kFrameHit = 7;   // HTVSCROLL

 protected:
  void CreateParams(classlib::TCreateParams& params) override;
  void CreateWindowHandleDone() override;
  void FontChanged() override;
  gdi::Color TextColour() const override;
  void TextChangedLook() override;
  void MouseEntered() override;
  void MouseLeft() override;

 private:
  const TbsDataSkinEditControl* Record() const;
  EditGeometryInput GeometryInput(int width, int height) const;
  void CalcEditRects();
  // The font colour of the state: disabled, active (focused or under the pointer) or normal.
  // One rule for every change, so that a disabled box keeps its disabled colour when the
  // pointer leaves it.
  void UpdateFontColour();
  void FitHeightToFont();
  int FontBasedHeight() const;
  void RedrawFrame();
  void PaintFrame();
  void PaintClient();
  void DrawBackground(gdi::DeviceContext& dc) const;
  void SetButtonHot(bool hot);
  // The box's state (hot under the pointer, focused, disabled) and its button's.
  LookState State() const;
  EditButtonLook ButtonLook() const;
  // The focus or the pointer came or went: colour and frame anew.
  void ActiveChanged();

  TbsSkinData* skinData_ = nullptr;
  std::string skinDataName_ = "edit";
  classlib::TFont defaultFont_;
  int defaultWidth_ = 0;
  int defaultHeight_ = 0;
  bool useSkinFont_ = true;
  bool buttonMode_ = false;
  int skinIndex_ = -1;
  const gdi::Bitmap* skinPicture_ = nullptr;
  EditRects rects_;
  bool hasFocus_ = false;
  bool buttonHot_ = false;
  bool buttonDown_ = false;
};

class TbsSkinEdit : public TbsSkinCustomEdit {
 public:
  explicit TbsSkinEdit(classlib::TComponent* owner) : TbsSkinCustomEdit(owner) {}
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
};

}  // namespace skin
