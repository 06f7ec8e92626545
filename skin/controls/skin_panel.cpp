/*
 * A panel control, drawn from the skin record named by SkinDataName or, without one, as a plain
 * bevelled face, with an optional caption band that can carry a check box, a glyph strip and a
 * roll-up arrow. Clicking the band toggles the check (optionally enabling or disabling the
 * children) and the roll-up state. Rolling up remembers the full height in realHeight_ (-1 while
 * unrolled), hides the children, stops alignment and shrinks the panel to the caption band;
 * unrolling reverses each step. Paint tiles a skin background picture directly and otherwise hands
 * over to PaintOffscreen, for which DrawSkinImage and DrawDefaultImage supply the skinned and
 * plain images. The group box and status bar are panels with other record names and defaults.
 */
#include "skin/controls/skin_panel.h"

#include "platform/classlib/canvas.h"
#include "platform/classlib/class_builder.h"
#include "platform/user/messages.h"
#include "skin/controls/skin_text.h"
#include "skin/data/glyphs.h"
#include "skin/data/plain_look.h"
#include "skin/look/check_look.h"

namespace skin {

// Name table for the BorderStyle property registered in ClassType.
const classlib::EnumInfo& SkinBorderStyleInfo() {
  static const classlib::EnumInfo info{"TbsSkinBorderStyle",
                                       {{"bvFrame", 0}, {"bvRaised", 1}, {"bvLowered", 2}, {"bvNone", 3}}};
  return info;
}

// Returns false for bvNone and any other value, and the caller then draws no frame; bvFrame uses
// the shadow colour on all four sides.
bool BorderColours(TbsSkinBorderStyle style, gdi::Color& topLeft, gdi::Color& bottomRight) {
  const gdi::Color shadow = plain::ShadowColor(), light = plain::HighlightColor();
  switch (style) {
    case bvFrame: topLeft = shadow, bottomRight = shadow; return true;
    case bvRaised: topLeft = light, bottomRight = shadow; return true;
    case bvLowered: topLeft = shadow, bottomRight = light; return true;
    default: return false;
  }
}

// Built once, on the first call, from the base class's info plus each published property's getter
// and setter.
const classlib::ClassInfo& TbsSkinPanel::ClassType() {
  using C = TbsSkinPanel;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinPanel", TbsSkinCustomControl::ClassType())
          .String("Caption", &C::Caption, &C::SetCaption)
          .Boolean("CaptionMode", &C::CaptionMode, &C::SetCaptionMode)
          .Length("DefaultCaptionHeight", &C::DefaultCaptionHeight, &C::SetDefaultCaptionHeight)
          .Enumeration("DefaultAlignment", classlib::AlignmentInfo(), &C::DefaultAlignment, &C::SetDefaultAlignment)
          .Enumeration("BorderStyle", SkinBorderStyleInfo(), &C::BorderStyle, &C::SetBorderStyle)
          .Boolean("CheckedMode", &C::CheckedMode, &C::SetCheckedMode)
          .Boolean("Checked", &C::Checked, &C::SetChecked)
          .Boolean("AutoEnabledControls", &C::AutoEnabledControls, &C::SetAutoEnabledControls)
          .Boolean("RollUpMode", &C::RollUpMode, &C::SetRollUpMode)
          .Boolean("RollUpState", &C::RollUpState, &C::SetRollUpState)
          .Integer("RealHeight", &C::RealHeight, &C::SetRealHeight)
          .Object("Glyph", [](C& c) -> classlib::TBitmap& { return c.Glyph(); })
          .Integer("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs)
          .Length("Spacing", &C::Spacing, &C::SetSpacing)
          .Event("OnChecked", &C::OnChecked)
          .Event("OnChangeRollUpState", &C::OnChangeRollUpState)
          .Creatable()
          .Build();
  return info;
}

TbsSkinPanel::TbsSkinPanel(classlib::TComponent* owner) : TbsSkinCustomControl(owner) {
  SetSkinDataName("panel");
  SetBounds(0, 0, 150, 150);
  // Any change to the glyph bitmap repaints the panel.
  glyph_.OnChange = [this](classlib::TObject*) { Invalidate(); };
}

// Cleared so a change raised while glyph_ is torn down after this body cannot reach Invalidate on
// the panel being destroyed.
TbsSkinPanel::~TbsSkinPanel() { glyph_.OnChange = nullptr; }

// ---- properties ----

void TbsSkinPanel::RepaintAndRealign() {
  Invalidate();
  Realign();
}

void TbsSkinPanel::SetCaptionMode(bool value) {
  captionMode_ = value;
  // Caption mode changes the area children align in (see AlignRect), so both a repaint and a
  // realign are needed.
  RepaintAndRealign();
}

void TbsSkinPanel::SetDefaultCaptionHeight(int value) {
  defaultCaptionHeight_ = value;
  // The default caption height only shapes the plain look; a skinned panel takes its geometry from
  // the record.
  if (SkinIndex() == -1 && captionMode_) RepaintAndRealign();
}

void TbsSkinPanel::SetDefaultAlignment(TAlignment value) {
  defaultAlignment_ = value;
  if (SkinIndex() == -1 && captionMode_) Invalidate();
}

void TbsSkinPanel::SetBorderStyle(TbsSkinBorderStyle value) {
  borderStyle_ = value;
  if (SkinIndex() == -1) RepaintAndRealign();
}

void TbsSkinPanel::SetCheckedMode(bool value) {
  checkedMode_ = value;
  Invalidate();
}

void TbsSkinPanel::SetChecked(bool value) {
  checked_ = value;
  if (checkedMode_) {
    Invalidate();
    if (autoEnabledControls_) {
      // Children follow the check only in checked mode with AutoEnabledControls set; each direct
      // child is enabled or disabled.
      for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetEnabled(value);
    }
  }
  // OnChecked fires on every call, even when the value did not change or checked mode is off.
  if (OnChecked) OnChecked(this);
}

void TbsSkinPanel::SetRollUpMode(bool value) {
  rollUpMode_ = value;
  if (SkinIndex() == -1 && captionMode_) Invalidate();
}

void TbsSkinPanel::SetRollUpState(bool value) {
  // Setting the current value does nothing; with roll-up mode off the state is forced to false
  // without calling RollUp or firing the event.
  if (value == rollUpState_) return;
  if (!rollUpMode_) {
    rollUpState_ = false;
    return;
  }
  rollUpState_ = value;
  RollUp(value);
  if (OnChangeRollUpState) OnChangeRollUpState(this);
}

void TbsSkinPanel::SetNumGlyphs(int value) {
  // Clamped to 1..2, so 0 becomes 1 and 5 becomes 2: the strip holds the normal image and at most
  // one disabled image.
  numGlyphs_ = value < 1 ? 1 : value > 2 ? 2 : value;
  Invalidate();
}

void TbsSkinPanel::SetSpacing(int value) {
  spacing_ = value;
  Invalidate();
}

// ---- record and geometry ----

void TbsSkinPanel::LookupSkinRecord() {
  TbsSkinCustomControl::LookupSkinRecord();
  const auto* r = SkinRecordAs<TbsDataSkinPanelControl>();
  // The record is copied, so clearing bgpictureindex below leaves the skin data untouched; it is
  // reset first so a failed lookup leaves no stale record.
  record_.reset();
  if (r == nullptr) return;
  record_ = *r;
  // A background picture the skin data does not hold is ignored.
  if (SkinData()->ActivePicture(r->bgpictureindex) == nullptr) record_->bgpictureindex = -1;
}

// In the plain look children sit inside the 1-pixel border (none for bvNone) and below the
// caption: 150x150, bvLowered, caption 20 gives {1,21,149,149}. Skinned panels use the whole
// client for a background picture or the borderless tiled look, else the skin's client rectangle.
gdi::Rect TbsSkinPanel::AlignRect() const {
  const gdi::Rect client = ClientRect();
  if (SkinIndex() == -1 || IsDesigning()) {
    gdi::Rect r = borderStyle_ == bvNone ? client : client.inflatedBy(-1, -1);
    if (captionMode_) r.top += defaultCaptionHeight_;
    return r;
  }
  if (BGPictureIndex() != -1 || (borderStyle_ == bvNone && !captionMode_ && StretchMode() == smCorners)) return client;
  return CurClientRect();
}

void TbsSkinPanel::SetBounds(int left, int top, int width, int height) {
  TbsSkinCustomControl::SetBounds(left, top, width, height);
  // The plain look is drawn from the control's size, so any bounds change repaints it.
  if (SkinIndex() == -1) Invalidate();
}

void TbsSkinPanel::ApplySkin() {
  TbsSkinCustomControl::ApplySkin();
  if (realHeight_ == -1) {
    Realign();
    return;
  }
  // Rolled up: the band height of the new skin.
  const int saved = realHeight_;
  // RollUp(true) acts only while realHeight_ is -1, so it is cleared briefly to let RollUp
  // recompute the band for the new skin, then restored so unrolling returns to the full height
  // rather than the band.
  realHeight_ = -1;
  RollUp(true);
  realHeight_ = saved;
}

void TbsSkinPanel::RollUp(bool state) {
  if (state && realHeight_ == -1) {
    realHeight_ = Height();
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Hide();
    // Plain look: caption height plus one. Skinned: everything outside the skin's client area, so
    // a 200-pixel panel with a 170-pixel client rolls up to 30.
    const int band = SkinIndex() == -1 ? defaultCaptionHeight_ + 1 : Height() - CurClientRect().height();
    SetHeight(band);
  } else if (!state && realHeight_ != -1) {
    SetHeight(realHeight_);
    realHeight_ = -1;
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Show();
    EnableAlign();
  }
}

void TbsSkinPanel::MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) {
  if (button == classlib::mbLeft && captionMode_ && (rollUpMode_ || checkedMode_)) {
    // The plain band is the caption strip inside the border; a skinned panel uses the caption
    // rectangle as last painted by DrawSkinImage.
    const Rect band = SkinIndex() == -1 ? Rect{1, 1, Width() - 1, defaultCaptionHeight_} : curCaptionRect_;
    if (PointInsideRect(band, {x, y})) {
      // The check is toggled before the roll-up, so with both modes on one click does both.
      if (checkedMode_) SetChecked(!checked_);
      if (rollUpMode_) SetRollUpState(!rollUpState_);
    }
  }
  TbsSkinCustomControl::MouseUp(button, shift, x, y);
}

void TbsSkinPanel::WndProc(classlib::TMessage& message) {
  // The base handles the message first; the caption repaints only in caption mode, the enabled
  // state repaints always.
  TbsSkinCustomControl::WndProc(message);
  if (message.Msg == classlib::CM_TEXTCHANGED && captionMode_) Invalidate();
  if (message.Msg == classlib::CM_ENABLEDCHANGED) Invalidate();
}

// ---- painting ----

void TbsSkinPanel::Paint() {
  gdi::DeviceContext* dc = Canvas().Handle();
  if (dc == nullptr) return;
  LookupSkinRecord();
  if (SkinIndex() != -1 && BGPictureIndex() != -1 && Width() >= 1 && Height() >= 1) {
    // The background picture is tiled straight onto the control.
    const gdi::Bitmap& tile = *SkinData()->ActivePicture(BGPictureIndex());
    // An empty tile returns before its zero size is used as a divisor.
    if (tile.empty()) return;
    // The loops run to the quotient inclusive so the last partial tile is covered: width 150 with
    // a 64-pixel tile draws tiles at 0, 64 and 128.
    for (int i = 0; i <= Width() / tile.width(); ++i) {
      for (int j = 0; j <= Height() / tile.height(); ++j) {
        dc->bitBlt(i * tile.width(), j * tile.height(), tile.width(), tile.height(), tile, 0, 0);
      }
    }
    return;
  }
  PaintOffscreen(*dc);
}

// One image's width in the glyph strip: a 32-pixel strip with two glyphs gives 16.
int TbsSkinPanel::GlyphWidth() const { return glyph_.Empty() ? 0 : glyph_.Width() / numGlyphs_; }

void TbsSkinPanel::DrawSkinImage(gdi::DeviceContext& dc) {
  // A record of another class, or none, falls back to the base drawing.
  if (!record_) {
    TbsSkinCustomControl::DrawSkinImage(dc);
    return;
  }
  const gdi::Bitmap* picture = SkinPicture();
  if (borderStyle_ == bvNone && StretchMode() == smCorners && !captionMode_) {
    // Borderless tiled look: the record's client part repeated over the whole control.
    const Rect piece = SkinClientRect().offsetBy(SkinRect().left, SkinRect().top);
    const int cw = WidthOfRect(piece), ch = HeightOfRect(piece);
    if (picture == nullptr || cw < 1 || ch < 1) return;
    for (int i = 0; i <= Width() / cw; ++i) {
      for (int j = 0; j <= Height() / ch; ++j) dc.bitBlt(i * cw, j * ch, cw, ch, *picture, piece.left, piece.top);
    }
    return;
  }
  DrawSkinPicture(dc, picture, SkinRect());
  const Rect& caption = record_->captionrect;
  // Fixed and unstretched modes draw the picture at its own size, so the caption rectangle is used
  // as is; otherwise it is mapped to the control's size. MouseUp hit-tests against this stored
  // value.
  curCaptionRect_ = StretchMode() == smFixed || StretchMode() == smNone ? caption : MapSkinRect(caption);
  if (!Caption().empty() && !IsEmptyRect(caption)) DrawCaption(dc, *record_);
}

LookState TbsSkinPanel::CheckState() const { return {.disabled = !Enabled(), .checked = checked_}; }

void TbsSkinPanel::DrawCaption(gdi::DeviceContext& dc, const TbsDataSkinPanelControl& look) {
  Rect r = curCaptionRect_;
  // 12 pixels on the right are kept free for the 10-pixel arrow drawn from r.right.
  if (rollUpMode_) r.right -= 12;
  const gdi::Bitmap* picture = SkinPicture();
  if (checkedMode_ && picture != nullptr) {
    const int w = WidthOfRect(look.checkimagerect), h = HeightOfRect(look.checkimagerect);
    // The check image is centred vertically at the band's left; the text then starts 2 pixels past
    // it.
    DrawCheckLook(dc, look, *picture, Rect::fromSize(r.left, r.top + r.height() / 2 - h / 2, w, h), CheckState());
    r.left += w + 2;
  }
  dc.setFont(gdi::Font(SkinFontSpec(look.fontname, look.fontheight, look.fontstyle)));
  dc.setTextColor(look.fontcolor);
  const std::string caption = Caption();
  const gdi::Size text = LineExtent(dc, caption);
  const int y = r.top + r.height() / 2 - text.cy / 2;
  const int glyphSpace = glyph_.Empty() ? 0 : GlyphWidth() + spacing_;
  // Glyph, spacing and text are aligned as one block; the glyph sits at the block's start and the
  // text follows it.
  int x = AlignedX(r, text.cx + glyphSpace, look.alignment);
  const int glyphX = x;
  x += glyphSpace;
  if (rollUpMode_) {
    const Rect arrow{r.right, r.top, r.right + 10, r.bottom};
    DrawArrowGlyph(dc, arrow, look.fontcolor, rollUpState_ ? kArrowDown : kArrowUp);
  }
  DrawClippedLine(dc, x, y, caption, r);
  if (!glyph_.Empty()) {
    // The second strip image is used only when disabled and the strip holds two images.
    const int image = !Enabled() && numGlyphs_ == 2 ? 2 : 1;
    DrawStripGlyph(dc, glyphX, r.top + r.height() / 2 - glyph_.Height() / 2, image, numGlyphs_, glyph_.Picture());
  }
}

void TbsSkinPanel::DrawDefaultImage(gdi::DeviceContext& dc) {
  const int w = Width(), h = Height();
  plain::FillFace(dc, {0, 0, w, h});
  gdi::Color top = 0, bottom = 0;
  if (BorderColours(borderStyle_, top, bottom)) DrawBevelFrame(dc, {0, 0, w, h}, top, bottom);
  if (!captionMode_) return;
  // With bvFrame the band starts at the control's edge, sharing the outer frame; other styles
  // start inside the 1-pixel border.
  Rect r = borderStyle_ == bvFrame ? Rect{0, 0, w, defaultCaptionHeight_} : Rect{1, 1, w - 1, defaultCaptionHeight_};
  const gdi::Color shadow = plain::ShadowColor(), light = plain::HighlightColor();
  if (borderStyle_ == bvFrame) {
    DrawBevelFrame(dc, r, shadow, shadow);
    r = r.inflatedBy(-1, -1);
    DrawBevelFrame(dc, r, light, plain::FaceColor());
  } else {
    DrawBevelFrame(dc, r, shadow, light);
    r = r.inflatedBy(-1, -1);
    DrawBevelFrame(dc, r, light, shadow);
  }
  r = r.inflatedBy(-1, -1);
  // 20 pixels on the left leave room for the 14x14 check box drawn at x = 5; 10 on the right are
  // for the arrow.
  if (checkedMode_) r.left += 20;
  if (rollUpMode_) r.right -= 10;
  dc.setFont(gdi::Font(DefaultFontSpec()));
  dc.setTextColor(classlib::ColorToRGB(DefaultFont().Color()));
  const std::string caption = Caption();
  const gdi::Size text = LineExtent(dc, caption);
  const int y = r.top + r.height() / 2 - text.cy / 2;
  const int glyphSpace = glyph_.Empty() ? 0 : GlyphWidth() + spacing_;
  const int full = text.cx + glyphSpace;
  // Centring example: r from 3 to 147 and a 60-pixel block give x = 3 + 2 + 72 - 30 = 47.
  int x = defaultAlignment_ == taRightJustify ? r.right - full
          : defaultAlignment_ == taCenter     ? r.left + 2 + r.width() / 2 - full / 2
                                              : r.left + 2;
  if (checkedMode_) DrawCheckLook(dc, Rect::fromSize(5, r.top + r.height() / 2 - 7, 14, 14), CheckState());
  const int glyphX = x;
  x += glyphSpace;
  DrawClippedLine(dc, x, y, caption, r);
  if (rollUpMode_) {
    DrawArrowGlyph(dc, {r.right, r.top, r.right + 10, r.bottom}, plain::TextColor(),
                   rollUpState_ ? kArrowDown : kArrowUp);
  }
  if (!glyph_.Empty()) {
    const int image = !Enabled() && numGlyphs_ == 2 ? 2 : 1;
    DrawStripGlyph(dc, glyphX, r.top + r.height() / 2 - glyph_.Height() / 2, image, numGlyphs_, glyph_.Picture());
  }
}

// ---- group box and status bar ----

const classlib::ClassInfo& TbsSkinGroupBox::ClassType() {
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<TbsSkinGroupBox>("TbsSkinGroupBox", TbsSkinPanel::ClassType()).Creatable().Build();
  return info;
}

TbsSkinGroupBox::TbsSkinGroupBox(classlib::TComponent* owner) : TbsSkinPanel(owner) {
  SetSkinDataName("groupbox");
  // A group box always shows its caption band.
  SetCaptionMode(true);
}

const classlib::ClassInfo& TbsSkinStatusBar::ClassType() {
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<TbsSkinStatusBar>("TbsSkinStatusBar", TbsSkinPanel::ClassType()).Creatable().Build();
  return info;
}

TbsSkinStatusBar::TbsSkinStatusBar(classlib::TComponent* owner) : TbsSkinPanel(owner) {
  SetSkinDataName("statusbar");
  SetBorderStyle(bvNone);
  SetAlign(classlib::alBottom);
  // Docked to the bottom, 21 pixels high, with no border.
  SetHeight(21);
}

// The new skin data is passed on to each direct child that is a TbsSkinControl; other children are
// left alone.
void TbsSkinStatusBar::SetSkinData(TbsSkinData* value) {
  TbsSkinPanel::SetSkinData(value);
  for (int i = 0; i < ControlCount(); ++i) {
    if (auto* child = dynamic_cast<TbsSkinControl*>(Controls(i))) child->SetSkinData(value);
  }
}

}  // namespace skin
