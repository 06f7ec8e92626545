// The base frame object and user-drawn objects: state images, blending, events.
#include <algorithm>
#include <cmath>

#include "skin/data/effect_bmp.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_data.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"

namespace skin {

// With a null record every field keeps the class default: empty rectangles, no blending, no name.
TbsActiveSkinObject::TbsActiveSkinObject(TbsSkinFrame& frame, const TbsDataSkinObject* record) : OwnerFrame(frame) {
  if (record == nullptr) return;
  IDName = record->RecordName;
  HintText = record->hint;
  SkinRect = record->skinrect;
  ActiveSkinRect = record->activeskinrect;
  InActiveSkinRect = record->inactiveskinrect;
  // ObjectRect starts at the image's place in the picture until the frame lays the object out.
  ObjectRect = record->skinrect;
  SkinRectInAPicture = record->skinrectinapicture;
  Morphing = record->morphing;
  MorphKind = record->morphkind;
  ActivePictureIndex = record->activepictureindex;
  // Without a state picture there is no hot image, and without a hot image no blend.
  if (StatePicture() == nullptr) ActiveSkinRect = ZeroRect();
  if (IsEmptyRect(ActiveSkinRect)) Morphing = false;
}

FrameInternals TbsActiveSkinObject::Internals() const { return FrameInternals(OwnerFrame); }

const gdi::Bitmap* TbsActiveSkinObject::StatePicture() const {
  const TbsSkinData* data = OwnerFrame.SkinData();
  // Without skin data the result is null, which DrawImage and DrawBlend treat as nothing to draw.
  return data != nullptr ? data->ActivePicture(ActivePictureIndex) : nullptr;
}

const gdi::Bitmap* TbsActiveSkinObject::NormalPicture() const {
  if (SkinRectInAPicture) return StatePicture();
  const TbsSkinData* data = OwnerFrame.SkinData();
  return data != nullptr ? &data->Picture.Bitmap() : nullptr;
}

// A blend is under way while MorphFactor has not reached the end that IsActive points to: 1 for
// hot, 0 for normal. E.g. an active object at 0.4 blends, and at 1 it shows the plain hot image.
bool TbsActiveSkinObject::Blending() const {
  return (IsActive && MorphFactor != 1) || (!IsActive && MorphFactor != 0);
}

// For factors within [0,1], which SetMorphFactor keeps, this gives the same answer as Blending;
// subclasses override it.
bool TbsActiveSkinObject::CanMorph() const { return (IsActive && MorphFactor < 1) || (!IsActive && MorphFactor > 0); }

void TbsActiveSkinObject::SetMorphFactor(double value) {
  // Steps of 0.2 land on 0 and 1 exactly however the sums round.
  value = std::clamp(value, 0.0, 1.0);
  // E.g. five steps of 0.2 can sum to 0.9999999999999999; the snap turns that into 1 so Blending
  // ends.
  if (value < 1e-9) value = 0;
  if (value > 1 - 1e-9) value = 1;
  MorphFactor = value;
}

void TbsActiveSkinObject::StartMorph() {
  // Only enables the frame's shared blend timer, leaving it on if another object already started
  // it; without blending the object is redrawn once at once.
  if (Morphing) {
    classlib::TTimer& blend = *Internals().State().BlendTimer;
    if (!blend.Enabled()) blend.SetEnabled(true);
  } else {
    Internals().DrawObjectOf(*this);
  }
}

void TbsActiveSkinObject::DrawImage(gdi::DeviceContext& dc, const gdi::Bitmap* picture, const gdi::Rect& rect) const {
  // An empty source rectangle draws nothing, so a state without an image leaves what lies under
  // the object.
  if (picture == nullptr || IsEmptyRect(rect)) return;
  dc.stretchBlt(ObjectRect, *picture, rect);
}

void TbsActiveSkinObject::DrawBlend(gdi::DeviceContext& dc, const gdi::Bitmap* picture, const gdi::Rect& rect,
                                    const gdi::Rect& hotRect) const {
  const gdi::Bitmap* state = StatePicture();
  if (picture == nullptr || state == nullptr || ObjectRect.isEmpty()) return;
  // Both images are stretched into bitmaps of the object's size at origin 0,0 so the morph
  // combines equal-sized images; the result goes back at ObjectRect's corner.
  const gdi::Rect whole{0, 0, ObjectRect.width(), ObjectRect.height()};
  gdi::Bitmap normal(whole.width(), whole.height(), 0);
  gdi::Bitmap hot(whole.width(), whole.height(), 0);
  gdi::DeviceContext(normal).stretchBlt(whole, *picture, rect);
  gdi::DeviceContext(hot).stretchBlt(whole, *state, hotRect);
  TbsEffectBmp from(normal);
  from.MorphWith(int(MorphKind), TbsEffectBmp(hot), MorphFactor);
  from.DrawAt(dc, ObjectRect.left, ObjectRect.top);
}

void TbsActiveSkinObject::Draw(gdi::DeviceContext& dc, bool update) {
  // Case order: an enabled object on an inactive form with an inactive image shows it before any
  // hover or blend; then a running blend; then the normal image when not hot or without a hot
  // image; else the hot image.
  if (IsEnabled && !OwnerFrame.IsFormActive() && !IsEmptyRect(InActiveSkinRect)) {
    DrawImage(dc, StatePicture(), InActiveSkinRect);
  } else if (Morphing && Blending()) {
    DrawBlend(dc, NormalPicture(), SkinRect, ActiveSkinRect);
  } else if (!IsActive || IsEmptyRect(ActiveSkinRect)) {
    // In a frame repaint the band already shows a normal image that is part of the frame.
    if (update || SkinRectInAPicture) DrawImage(dc, NormalPicture(), SkinRect);
  } else {
    DrawImage(dc, StatePicture(), ActiveSkinRect);
  }
}

void TbsActiveSkinObject::MouseEnter() {
  IsHovered = true;
  IsActive = true;
  // Without a hot image enter and leave change nothing visible, so no redraw starts; the event
  // still fires.
  if (!IsEmptyRect(ActiveSkinRect)) StartMorph();
  FireEnter();
}

void TbsActiveSkinObject::MouseLeave() {
  IsHovered = false;
  IsActive = false;
  if (!IsEmptyRect(ActiveSkinRect)) StartMorph();
  FireLeave();
}

void TbsActiveSkinObject::MouseDown(int x, int y, classlib::TMouseButton button) { FireMouseDown(x, y, button); }

void TbsActiveSkinObject::MouseUp(int x, int y, classlib::TMouseButton button) {
  // A release fires only while the pointer is still over the object, so pressing and dragging off
  // it fires no mouse-up event.
  if (IsHovered) FireMouseUp(x, y, button);
}

void TbsActiveSkinObject::MouseMove(int x, int y) {
  // The handler gets the object's name and window rectangle, so one handler can serve every
  // object.
  if (OwnerFrame.OnMouseMoveEvent) OwnerFrame.OnMouseMoveEvent(IDName, x, y, ObjectRect);
}

void TbsActiveSkinObject::FireMouseDown(int x, int y, classlib::TMouseButton button) {
  if (OwnerFrame.OnMouseDownEvent) OwnerFrame.OnMouseDownEvent(IDName, x, y, ObjectRect, button);
}

void TbsActiveSkinObject::FireMouseUp(int x, int y, classlib::TMouseButton button) {
  if (OwnerFrame.OnMouseUpEvent) OwnerFrame.OnMouseUpEvent(IDName, x, y, ObjectRect, button);
}

void TbsActiveSkinObject::FireEnter() {
  if (OwnerFrame.OnMouseEnterEvent) OwnerFrame.OnMouseEnterEvent(IDName);
}

void TbsActiveSkinObject::FireLeave() {
  if (OwnerFrame.OnMouseLeaveEvent) OwnerFrame.OnMouseLeaveEvent(IDName);
}

// The frame's paint handler draws the whole object; with no handler nothing is drawn, and the
// update flag is ignored.
void TbsUserObject::Draw(gdi::DeviceContext& dc, bool) {
  if (OwnerFrame.OnPaintEvent) OwnerFrame.OnPaintEvent(IDName, dc, ObjectRect);
}

}  // namespace skin
