// The frame's active parts, each made from one [SKINOBJECTS] record: the caption, caption
// buttons (standard ones with a command), plain buttons, animations and user-drawn objects.
// An object owns its rectangle on the frame, draws itself in its state (normal, hot, pressed,
// disabled, inactive, restore), reacts to the mouse the frame routes to it and blends between
// its normal and hot images on the frame's blend timer.
#pragma once

#include <string>
#include <vector>

#include "platform/classlib/control.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "skin/data/skin_object_records.h"
#include "skin/data/skin_types.h"

namespace classlib {
class TMenuItem;
}

namespace skin {

class FrameInternals;
class TbsSkinFrame;

class TbsActiveSkinObject {
 public:
  // record may be null (a default button of the unskinned frame).
  TbsActiveSkinObject(TbsSkinFrame& frame, const TbsDataSkinObject* record);
  virtual ~TbsActiveSkinObject() = default;
  TbsActiveSkinObject(const TbsActiveSkinObject&) = delete;
  TbsActiveSkinObject& operator=(const TbsActiveSkinObject&) = delete;

  virtual bool CanMorph() const;
  // update false: the frame is being repainted (the object is drawn into a frame band);
  // true: only this object changed and is drawn onto the window.
  virtual void Draw(gdi::DeviceContext& dc, bool update);
  virtual void DblClick() {}
  virtual void MouseDown(int x, int y, classlib::TMouseButton button);
  virtual void MouseUp(int x, int y, classlib::TMouseButton button);
  virtual void MouseMove(int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();

  void StartMorph();
  void SetMorphFactor(double value);
  // Whether a blend between the normal and the hot image is under way.
  bool Blending() const;

  TbsSkinFrame& OwnerFrame;
  std::string IDName;
  std::string HintText;
  gdi::Rect SkinRect;
  gdi::Rect ActiveSkinRect;
  gdi::Rect InActiveSkinRect;
  gdi::Rect ObjectRect;
  bool SkinRectInAPicture = false;
  bool Morphing = false;
  TbsSkinMorphKind MorphKind = mkDefault;
  int ActivePictureIndex = -1;
  double MorphFactor = 0;
  bool IsHovered = false;
  bool IsActive = false;
  bool IsEnabled = true;
  bool IsVisible = true;

 protected:
  // The picture of the normal image: the frame picture, or the state picture when the image
  // lives in its own picture.
  const gdi::Bitmap* NormalPicture() const;
  const gdi::Bitmap* StatePicture() const;
  // The frame's side the objects use: redrawing, commands, menus, timers (frame_internals.h).
  FrameInternals Internals() const;
  // Copies rect of picture stretched onto ObjectRect.
  void DrawImage(gdi::DeviceContext& dc, const gdi::Bitmap* picture, const gdi::Rect& rect) const;
  // The normal image (rect in picture) morphed toward the hot image (hotRect in the state
  // picture) by MorphFactor, drawn at ObjectRect.
  void DrawBlend(gdi::DeviceContext& dc, const gdi::Bitmap* picture, const gdi::Rect& rect, const gdi::Rect& hotRect) const;
  void FireMouseDown(int x, int y, classlib::TMouseButton button);
  void FireMouseUp(int x, int y, classlib::TMouseButton button);
  void FireEnter();
  void FireLeave();
};

// Drawn by the application (OnPaintEvent).
class TbsUserObject : public TbsActiveSkinObject {
 public:
  using TbsActiveSkinObject::TbsActiveSkinObject;
  void Draw(gdi::DeviceContext& dc, bool update) override;
};

// A button with pressed and disabled images, that can drop down a menu.
class TbsSkinButtonObject : public TbsActiveSkinObject {
 public:
  TbsSkinButtonObject(TbsSkinFrame& frame, const TbsDataSkinButton* record);
  bool CanMorph() const override;
  void Draw(gdi::DeviceContext& dc, bool update) override;
  void MouseDown(int x, int y, classlib::TMouseButton button) override;
  void MouseUp(int x, int y, classlib::TMouseButton button) override;
  void MouseEnter() override;
  void MouseLeave() override;

  void SetDown(bool value);
  void TrackMenu();

  gdi::Rect DownRect;
  gdi::Rect DisableSkinRect;
  bool IsDown = false;
  // The item whose children the button drops down (none: a plain button).
  classlib::TMenuItem* PopupItems = nullptr;
  bool PopupUpward = false;

 protected:
  // The button drawing (disabled, pressed, else the base drawing).
  void DrawButton(gdi::DeviceContext& dc, bool update);
};

// A caption button with a command and the images of its restore state.
class TbsSkinStdButtonObject : public TbsSkinButtonObject {
 public:
  TbsSkinStdButtonObject(TbsSkinFrame& frame, const TbsDataSkinStdButton* record);
  // A default button of the unskinned frame.
  TbsSkinStdButtonObject(TbsSkinFrame& frame, std::string name, TbsSkinCommand command);
  bool CanMorph() const override;
  void Draw(gdi::DeviceContext& dc, bool update) override;
  void DblClick() override;
  void MouseDown(int x, int y, classlib::TMouseButton button) override;
  void MouseUp(int x, int y, classlib::TMouseButton button) override;

  void DoCommand();
  // Maximized (maximize button), minimized (minimize button) or rolled up (roll-up button).
  bool RestoreState() const;
  // A system-menu button that shows the form's icon (ShowIcon, and the form has one).
  bool ShowsIcon() const;

  TbsSkinCommand ButtonCommand = cmDefault;
  gdi::Rect RestoreRect;
  gdi::Rect RestoreActiveRect;
  gdi::Rect RestoreDownRect;
  gdi::Rect RestoreInActiveRect;
  bool SkinDrawn = true;

 private:
  void DrawDefaultLook(gdi::DeviceContext& dc);
};

// The caption: background image and the window's title.
class TbsSkinCaptionObject : public TbsActiveSkinObject {
 public:
  TbsSkinCaptionObject(TbsSkinFrame& frame, const TbsDataSkinCaption* record);
  void Draw(gdi::DeviceContext& dc, bool update) override;
  void MouseDown(int x, int y, classlib::TMouseButton button) override;
  void MouseUp(int x, int y, classlib::TMouseButton button) override;
  void MouseEnter() override;
  void MouseLeave() override;

  // The text rectangle T relative to ObjectRect's top-left.
  gdi::Rect TextRect() const;
  // Draws the title into dc at offset (ox, oy), in the active or inactive colours.
  void DrawCaptionText(gdi::DeviceContext& dc, int ox, int oy, bool active) const;
  // The caption's image at ObjectRect's size from source rectangle s of picture, text drawn.
  gdi::Bitmap BuildCaptionImage(const gdi::Rect& s, const gdi::Bitmap& picture, bool active) const;
  // The same image painted into target with its top-left corner at (x, y).
  void PaintCaptionImage(gdi::Bitmap& target, int x, int y, const gdi::Rect& s, const gdi::Bitmap& picture,
                         bool active) const;

  TbsDataSkinCaption Record;

 private:
  void SelectFont(gdi::DeviceContext& dc, bool active) const;
  std::string Text() const;
};

// An animation of equal frames, optionally acting as a button with a command.
class TbsSkinAnimateObject : public TbsActiveSkinObject {
 public:
  TbsSkinAnimateObject(TbsSkinFrame& frame, const TbsDataSkinAnimate* record);
  void Draw(gdi::DeviceContext& dc, bool update) override;
  void DblClick() override;
  void MouseUp(int x, int y, classlib::TMouseButton button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // One 25 ms tick; true when the frame changed.
  bool Tick();

  int CurrentFrame = 1;
  int FrameTicks = 25;
  int FrameInterval = 25;
  int FrameCount = 1;
  bool Cyclic = false;
  bool ButtonLike = false;
  bool Forward = true;
  TbsSkinCommand ButtonCommand = cmDefault;
  classlib::TMenuItem* PopupItems = nullptr;
  bool PopupUpward = false;
};

}  // namespace skin
