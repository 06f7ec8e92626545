/*
 * Two base layers for skinned controls. TbsSkinControl holds a pointer to a skin data component,
 * clears it when that component is removed, resolves its record by name to an index into the
 * data's control list, and paints through an off-screen bitmap copied in one blit.
 * TbsSkinCustomControl adds the custom-control geometry: each lookup copies the record's
 * rectangles and points, fetches picture and mask, picks a stretch mode and recomputes the current
 * geometry from the control's size. SetBounds and ApplySkin pass sizes through that geometry and
 * turn the mask into the window region; paint, SetBounds and ApplySkin all look the record up
 * again first.
 */
#include "skin/controls/skin_control.h"

#include "platform/classlib/canvas.h"
#include "platform/classlib/class_builder.h"
#include "platform/system/scope_exit.h"
#include "platform/user/desktop.h"
#include "platform/user/messages.h"
#include "skin/data/mask_region.h"
#include "skin/data/plain_look.h"
#include "skin/data/skin_fonts.h"
#include "skin/data/raster_images.h"

namespace skin {

using classlib::TMessage;

// ---- TbsSkinControl ----

const classlib::ClassInfo& TbsSkinControl::ClassType() {
  // Publishes the skin data as a component reference and the record name as a string.
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<TbsSkinControl>("TbsSkinControl", classlib::TCustomControl::ClassType())
          .Reference<TbsSkinData>("SkinData", &TbsSkinControl::SkinData, &TbsSkinControl::SetSkinData)
          .String("SkinDataName", &TbsSkinControl::SkinDataName, &TbsSkinControl::SetSkinDataName)
          .Build();
  return info;
}

TbsSkinControl::TbsSkinControl(classlib::TComponent* owner) : classlib::TCustomControl(owner) {}

TbsSkinControl::~TbsSkinControl() = default;

void TbsSkinControl::SetSkinData(TbsSkinData* value) {
  if (value != skinData_) {
    // Free notifications follow the pointer, so Notification hears when the data is removed.
    if (skinData_ != nullptr) RemoveFreeNotification(skinData_);
    skinData_ = value;
    if (skinData_ != nullptr) FreeNotification(skinData_);
  }
  // The skin is applied even when the same data is set again, provided it holds a skin and the
  // control is not being designed.
  if (skinData_ != nullptr && !skinData_->SkinEmpty && !IsDesigning()) ApplySkin();
}

// Only stored; the next lookup (paint, SetBounds or ApplySkin) uses the new name.
void TbsSkinControl::SetSkinDataName(const std::string& value) { skinDataName_ = value; }

void TbsSkinControl::Notification(classlib::TComponent* component, classlib::TOperation operation) {
  classlib::TCustomControl::Notification(component, operation);
  if (operation == classlib::opRemove && component == skinData_) {
    // The skin data is going: nothing may read its records any more.
    skinData_ = nullptr;
    skinIndex_ = -1;
  }
}

void TbsSkinControl::LookupSkinRecord() {
  // -1 without data or with an empty skin; otherwise the index found for the name.
  skinIndex_ = skinData_ != nullptr && !skinData_->SkinEmpty ? skinData_->FindSkinControl(skinDataName_) : -1;
}

const TbsDataSkinControl* TbsSkinControl::SkinRecord() const {
  // Checked against the list so a stale or negative index gives null instead of an element read.
  if (skinIndex_ < 0 || skinData_ == nullptr || std::size_t(skinIndex_) >= skinData_->SkinControls.size()) {
    return nullptr;
  }
  return skinData_->SkinControls[std::size_t(skinIndex_)].get();
}

void TbsSkinControl::ApplySkin() {
  LookupSkinRecord();
  Invalidate();
}

void TbsSkinControl::ReleaseSkin() { skinIndex_ = -1; }

void TbsSkinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case user::WM_ERASEBKGND:
      // The off-screen copy covers every pixel: erasing would only flicker.
      message.Result = 1;
      return;
    case user::WM_PAINT: {
      // Set for the length of the paint message and cleared by the scope guard however painting
      // ends; PaintOnErase reads it to leave erases inside a paint to the normal handling.
      inPaintMessage_ = true;
      const sys::ScopeExit endPaintMessage([&] { inPaintMessage_ = false; });
      classlib::TCustomControl::WndProc(message);
      return;
    }
    default:
      break;
  }
  classlib::TCustomControl::WndProc(message);
}

void TbsSkinControl::Paint() {
  // Nothing is painted without a canvas handle.
  if (gdi::DeviceContext* dc = Canvas().Handle()) PaintOffscreen(*dc);
}

void TbsSkinControl::PaintOffscreen(gdi::DeviceContext& target) {
  // An empty control gets no bitmap.
  if (Width() < 1 || Height() < 1) return;
  LookupSkinRecord();
  gdi::Bitmap bitmap(Width(), Height());
  gdi::DeviceContext dc(bitmap);
  // The skin image needs a record CanDrawSkin accepts; otherwise the default image is drawn.
  if (CanDrawSkin()) {
    DrawSkinImage(dc);
  } else {
    DrawDefaultImage(dc);
  }
  // The finished image reaches the screen in one copy.
  target.bitBlt(0, 0, Width(), Height(), bitmap, 0, 0);
}

bool TbsSkinControl::PaintOnErase(TMessage& message) {
  // WParam carries the device context; 0 means there is none.
  if (InPaintMessage() || message.WParam == 0) return false;
  PaintOffscreen(*user::fromWParam<gdi::DeviceContext>(message.WParam));
  message.Result = 1;
  return true;
}

bool TbsSkinControl::FocusBeforePress(bool canFocus) {
  // True when the focus is not needed or was obtained; false only when it was needed and SetFocus
  // did not give it.
  if (canFocus && !Focused()) SetFocus();
  return !canFocus || Focused();
}

// ---- TbsSkinCustomControl ----

const classlib::ClassInfo& TbsSkinCustomControl::ClassType() {
  using C = TbsSkinCustomControl;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinCustomControl", TbsSkinControl::ClassType())
          .Object("DefaultFont", [](C& c) -> classlib::TFont& { return c.DefaultFont(); })
          .Length("DefaultWidth", &C::DefaultWidth, &C::SetDefaultWidth)
          .Length("DefaultHeight", &C::DefaultHeight, &C::SetDefaultHeight)
          .Boolean("UseSkinFont", &C::UseSkinFont, &C::SetUseSkinFont)
          .Build();
  return info;
}

TbsSkinCustomControl::TbsSkinCustomControl(classlib::TComponent* owner) : TbsSkinControl(owner) {
  // Default font Arial, height 14.
  defaultFont_.SetName("Arial");
  defaultFont_.SetHeight(14);
  defaultFont_.OnChange = [this](classlib::TObject*) {
    DefaultFontChanged();
    // Font changes repaint only while no record is found.
    if (skinIndex_ == -1) Invalidate();
  };
}

TbsSkinCustomControl::~TbsSkinCustomControl() {
  defaultFont_.OnChange = nullptr;
  if (skinRegion_ && HandleAllocated()) {
    // The region is removed only from the UI thread with a desktop, and without a redraw.
    if (user::Desktop* d = user::Desktop::currentOrNull(); d != nullptr && d->isUiThread()) {
      d->setWindowRgn(WindowHandle(), std::nullopt, false);
    }
  }
}

void TbsSkinCustomControl::SetDefaultWidth(int value) {
  defaultWidth_ = value;
  // The default size takes effect at once only while unskinned, and only when positive.
  if (skinIndex_ == -1 && value > 0) SetWidth(value);
}

void TbsSkinCustomControl::SetDefaultHeight(int value) {
  defaultHeight_ = value;
  if (skinIndex_ == -1 && value > 0) SetHeight(value);
}

void TbsSkinCustomControl::SetUseSkinFont(bool value) {
  useSkinFont_ = value;
  Invalidate();
}

void TbsSkinCustomControl::LookupSkinRecord() {
  TbsSkinControl::LookupSkinRecord();
  // Cleared first so a failed lookup keeps no picture or mask from a previous record.
  skinPicture_ = nullptr;
  skinMask_ = nullptr;
  if (skinIndex_ == -1) return;
  const auto* record = SkinRecordAs<TbsDataSkinCustomControl>();
  if (record == nullptr) {
    // A record of another kind falls back to the fixed mode.
    stretchMode_ = smFixed;
    return;
  }
  geometry_ = {record->skinrect, record->lefttoppoint, record->righttoppoint, record->leftbottompoint,
               record->rightbottompoint, record->clientrect};
  skinPicture_ = SkinData()->ActivePicture(record->pictureindex);
  skinMask_ = SkinData()->ActivePicture(record->maskpictureindex);
  stretchMode_ = DetectStretchMode(geometry_);
  // The current geometry follows the size the control has now (it may have been sized before
  // the record was found).
  int width = Width(), height = Height();
  CalcSkinGeometry(width, height);
}

void TbsSkinCustomControl::CalcSkinGeometry(int& width, int& height) {
  // A record without the custom-control geometry leaves the size alone (it is drawn unskinned).
  if (!CanDrawSkin()) return;
  // May change width and height to what the stretch mode allows, and fills current_ for that size.
  skin::CalcSkinGeometry(stretchMode_, geometry_, width, height, current_);
}

void TbsSkinCustomControl::SetBounds(int left, int top, int width, int height) {
  LookupSkinRecord();
  // Only a size change with a record recomputes the geometry; a move keeps it.
  const bool skinned = (width != Width() || height != Height()) && skinIndex_ != -1;
  if (skinned) {
    CalcSkinGeometry(width, height);
    // In the fixed mode the client rectangle is always the record's.
    if (stretchMode_ == smFixed) current_.clientRect = geometry_.clientRect;
  }
  TbsSkinControl::SetBounds(left, top, width, height);
  if (skinned) {
    // The region is rebuilt after the base class has taken the new size, since it reads Width and
    // Height.
    UpdateSkinRegion();
    Invalidate();
  }
}

void TbsSkinCustomControl::ApplySkin() {
  LookupSkinRecord();
  // Without a record: the default size if set, and UpdateSkinRegion removes any region because the
  // index is -1.
  if (skinIndex_ == -1) {
    if (defaultWidth_ > 0) SetWidth(defaultWidth_);
    if (defaultHeight_ > 0) SetHeight(defaultHeight_);
    UpdateSkinRegion();
    Invalidate();
    return;
  }
  int width = Width(), height = Height();
  CalcSkinGeometry(width, height);
  bool resized = false;
  if (width != Width()) {
    SetWidth(width);
    resized = true;
  }
  if (height != Height()) {
    SetHeight(height);
    resized = true;
  }
  // With the size unchanged, the region and the repaint are done here directly.
  if (!resized) {
    UpdateSkinRegion();
    Invalidate();
  }
}

void TbsSkinCustomControl::UpdateSkinRegion() {
  user::Desktop* desktop = user::Desktop::currentOrNull();
  const bool skinned = skinIndex_ != -1;
  // No mask or no record: a region set before is taken away, with a redraw.
  if (SkinMask() == nullptr || !skinned) {
    if (skinRegion_) {
      if (HandleAllocated() && desktop != nullptr) desktop->setWindowRgn(WindowHandle(), std::nullopt, true);
      skinRegion_.reset();
    }
    return;
  }
  // In the none mode the current region is left as it is.
  if (stretchMode_ == smNone) return;
  std::optional<gdi::Region> region;
  if (stretchMode_ == smFixed) {
    region = RegionFromMask(*skinMask_);
  } else {
    // dw and dh are what the control is larger than the picture: a picture 80 wide on a control
    // 100 wide gives dw 20, and the horizontal mode moves the right-top point 20 to the right.
    const int dw = Width() - geometry_.SkinWidth(), dh = Height() - geometry_.SkinHeight();
    TargetGeometry target{geometry_.leftTop,    geometry_.rightTop,    geometry_.leftBottom,
                          geometry_.rightBottom, current_.clientRect, Width(), Height()};
    if (stretchMode_ == smCorners) {
      // The corners mode works out all target points from the skin rectangle and the new size.
      target = TargetGeometryFor(geometry_.At(geometry_.skinRect), Width(), Height());
    } else if (stretchMode_ == smHorizontal) {
      target.rt.x += dw;
    } else {
      target.lb.y += dh;
    }
    region = BuildSkinRegion(geometry_.At(geometry_.skinRect), target, *skinMask_);
  }
  // The region is kept so a later update, or the destructor, knows one is set.
  skinRegion_ = region;
  if (HandleAllocated() && desktop != nullptr) desktop->setWindowRgn(WindowHandle(), region, true);
}

// Only custom-control records can be drawn skinned; other kinds get the default image.
bool TbsSkinCustomControl::CanDrawSkin() const { return SkinRecordAs<TbsDataSkinCustomControl>() != nullptr; }

void TbsSkinCustomControl::DrawDefaultImage(gdi::DeviceContext& dc) {
  plain::FillFace(dc, {0, 0, Width(), Height()});
}

void TbsSkinCustomControl::DrawSkinImage(gdi::DeviceContext& dc) { DrawSkinPicture(dc, SkinPicture(), SkinRect()); }

RecordPicture TbsSkinCustomControl::LookPicture() const {
  return {SkinPicture(), stretchMode_, geometry_, current_, Width(), Height()};
}

// The same placement as LookPicture, with another picture.
void TbsSkinCustomControl::DrawSkinPicture(gdi::DeviceContext& dc, const gdi::Bitmap* picture, const Rect& r) const {
  RecordPicture place = LookPicture();
  place.picture = picture;
  DrawRecordPicture(dc, place, r);
}

Rect TbsSkinCustomControl::MapSkinRect(const Rect& r) const {
  return skin::MapSkinRect(stretchMode_, geometry_, r, Width(), Height());
}

gdi::FontSpec TbsSkinCustomControl::SkinFontSpec(const std::string& name, int height, TFontStyles style) const {
  gdi::FontSpec font = DefaultFontSpec();
  // With UseSkinFont the record's name, height and style go into the default font's spec.
  return useSkinFont_ ? WithSkinFont(font, name, height, style) : font;
}

gdi::FontSpec TbsSkinCustomControl::DefaultFontSpec() const {
  gdi::FontSpec font = defaultFont_.LogicalFont();
  // The charset is the one SkinCharset gives for the skin data.
  font.charset = SkinCharset(SkinData(), font.charset);
  return font;
}

}  // namespace skin
