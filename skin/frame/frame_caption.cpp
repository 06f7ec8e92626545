// The caption object: its background image (cut from the caption's normal or hot image with
// fixed ends) and the window's title with the record's font, alignment, shadow and text frame.
#include <algorithm>

#include "platform/classlib/colors.h"
#include "platform/gdi/font_face.h"
#include "skin/data/effect_bmp.h"
#include "skin/data/glyphs.h"
#include "skin/data/raster_blit.h"
#include "skin/data/raster_images.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_fonts.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/frame_objects.h"
#include "skin/frame/skin_frame.h"

namespace skin {

TbsSkinCaptionObject::TbsSkinCaptionObject(TbsSkinFrame& frame, const TbsDataSkinCaption* record)
    : TbsActiveSkinObject(frame, record), Record(*record) {}

// The text rectangle keeps its distance from the skin rectangle's right edge, so it widens with
// the object: with SkinRect 200 wide, textrect.right 180 and ObjectRect 300 wide, t.right becomes
// 300 - 20 = 280. With a text frame, t is then inset by the frame's margins around frametextrect,
// so the frame image drawn around the text stays inside the original rectangle.
gdi::Rect TbsSkinCaptionObject::TextRect() const {
  gdi::Rect t = Record.textrect;
  if (!IsEmptyRect(t)) t.right = ObjectRect.width() - (SkinRect.width() - Record.textrect.right);
  if (!IsEmptyRect(Record.framerect)) {
    t.left += Record.frametextrect.left;
    t.top += Record.frametextrect.top;
    t.right -= Record.framerect.width() - Record.frametextrect.right;
  }
  return t;
}

std::string TbsSkinCaptionObject::Text() const { return OwnerFrame.OwnerForm().GetText(); }

// The font comes from the record's name, height and style; the charset comes from the skin data
// and the frame's default caption font. The colour depends on whether the caption is drawn active.
void TbsSkinCaptionObject::SelectFont(gdi::DeviceContext& dc, bool active) const {
  gdi::FontSpec font = WithSkinFont({}, Record.fontname, Record.fontheight, Record.fontstyle);
  font.charset = SkinCharset(OwnerFrame.SkinData(), OwnerFrame.DefCaptionFont().Charset());
  dc.setFont(gdi::Font(font));
  dc.setTextColor(active ? Record.activefontcolor : Record.fontcolor);
}

// ox and oy are where the object's top-left lies on dc. Returns before selecting any font when
// there is no title or no text rectangle.
void TbsSkinCaptionObject::DrawCaptionText(gdi::DeviceContext& dc, int ox, int oy, bool active) const {
  const std::string text = Text();
  if (text.empty() || IsEmptyRect(Record.textrect)) return;
  SelectFont(dc, active);
  const gdi::Rect t = TextRect();
  // Laid out once, then measured and drawn (shadow and text) from that layout.
  gdi::LineLayout shown = dc.layoutText(text);
  // A title wider than the text rectangle is laid out again, shortened with an ellipsis to fit
  // t.width().
  if (shown.width > t.width()) shown = dc.layoutText(FitTextWithEllipsis(dc, text, t.width()));
  const gdi::Size extent{shown.width, dc.textMetrics().height};
  // Vertical centring: t.top 4, height 18 and text height 14 give y = 4 + 9 - 7 = 6, plus oy.
  const int y = t.top + t.height() / 2 - extent.cy / 2 + oy;
  int x = t.left;
  // Any alignment other than right-justified or centred leaves the text at t.left.
  if (Record.alignment == taRightJustify) x = t.right - extent.cx;
  if (Record.alignment == taCenter) x = t.left + t.width() / 2 - extent.cx / 2;
  x += ox;
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  if (!IsEmptyRect(Record.framerect)) {
    const gdi::Rect source = active && !IsEmptyRect(Record.activeframerect) ? Record.activeframerect : Record.framerect;
    if (const gdi::Bitmap* state = StatePicture()) {
      gdi::Bitmap frameImage;
      // The frame grows with the text while its margins stay fixed: framerect 40 wide,
      // frametextrect 30 wide and text 100 wide give 110. Its ends are kept by
      // frameleftoffset/framerightoffset, and it is placed so frametextrect's corner falls on the
      // text origin.
      const int width = Record.framerect.width() + extent.cx - Record.frametextrect.width();
      CutHorizontal(Record.frameleftoffset, Record.framerightoffset, frameImage, width, source, *state);
      dc.bitBlt(x - Record.frametextrect.left, y - Record.frametextrect.top, frameImage.width(), frameImage.height(),
                frameImage, 0, 0);
    }
  }
  // The current text colour is saved so the shadow, drawn one pixel down and right and first,
  // leaves the title on top in its own colour.
  const gdi::Color colour = dc.textColor();
  if (Record.shadow) {
    dc.setTextColor(active ? Record.activeshadowcolor : Record.shadowcolor);
    dc.textOut(x + 1, y + 1, shown);
    dc.setTextColor(colour);
  }
  dc.textOut(x, y, shown);
}

// l and r are the fixed end widths: the skin's left-top point from SkinRect's left, and its
// right-top point from SkinRect's right. With both zero, the whole source piece s is stretched
// over the object. Otherwise the middle of s is tiled and each positive end is copied unscaled.
// The title is then drawn clipped to the object's area.
void TbsSkinCaptionObject::PaintCaptionImage(gdi::Bitmap& target, int x, int y, const gdi::Rect& s,
                                             const gdi::Bitmap& picture, bool active) const {
  const int w = ObjectRect.width(), h = ObjectRect.height();
  if (w <= 0 || h <= 0) return;
  const FrameSkinInfo& info = Internals().SkinInfo();
  const int l = info.lefttoppoint.x - SkinRect.left;
  const int r = SkinRect.right - info.righttoppoint.x;
  const gdi::Rect area = gdi::Rect::fromSize(x, y, w, h);
  if (l == 0 && r == 0) {
    raster::StretchPiece(target, area, picture, s);
  } else {
    // The middle tiled from the caption's first column, then the fixed ends over it.
    raster::TilePiece(target, area, picture, gdi::Rect{s.left + l, s.top, s.right - r, s.top + h});
    if (l > 0) raster::CopyPiece(target, x, y, picture, gdi::Rect{s.left, s.top, s.left + l, s.top + h});
    if (r > 0) raster::CopyPiece(target, x + w - r, y, picture, gdi::Rect{s.right - r, s.top, s.right, s.top + h});
  }
  gdi::DeviceContext dc(target);
  dc.intersectClipRect(area);
  DrawCaptionText(dc, x, y, active);
}

gdi::Bitmap TbsSkinCaptionObject::BuildCaptionImage(const gdi::Rect& s, const gdi::Bitmap& picture, bool active) const {
  // Negative object sizes become an empty bitmap; PaintCaptionImage then returns at once.
  gdi::Bitmap image(std::max(0, ObjectRect.width()), std::max(0, ObjectRect.height()), 0);
  PaintCaptionImage(image, 0, 0, s, picture, active);
  return image;
}

void TbsSkinCaptionObject::Draw(gdi::DeviceContext& dc, bool update) {
  const TbsSkinData* data = OwnerFrame.SkinData();
  const gdi::Bitmap* state = StatePicture();
  // The inactive effect applies only with a loaded, non-empty skin that asks for automatic
  // inactive rendering, and only while the object is not active.
  const bool effect = data != nullptr && !data->SkinEmpty && data->autorenderinginactiveimage && !IsActive;
  // Builds the normal image from the skin's main picture, optionally morphs it toward the active
  // image by the fraction toward, applies any inactive effect, and draws it at the object's
  // position. Draws nothing without skin data.
  const auto drawNormal = [&](double toward) {
    if (data == nullptr) return;
    TbsEffectBmp normal(BuildCaptionImage(SkinRect, data->Picture, false));
    if (toward > 0 && state != nullptr) {
      normal.MorphWith(int(MorphKind), TbsEffectBmp(BuildCaptionImage(ActiveSkinRect, *state, true)), toward);
    }
    if (effect) normal.ApplyInactiveEffect(int(data->inactiveeffect));
    normal.DrawAt(dc, ObjectRect.left, ObjectRect.top);
  };
  // A morph is still under way while the factor has not reached the end of the current state: 0
  // when inactive, 1 when active.
  const bool blending = (MorphFactor > 0 && !IsActive) || (MorphFactor < 1 && IsActive);
  if (Morphing && blending) {
    drawNormal(MorphFactor);
  } else if (IsEmptyRect(ActiveSkinRect) || (!IsActive && !Morphing)) {
    DrawCaptionText(dc, ObjectRect.left, ObjectRect.top, IsActive);
  } else if (!IsActive) {
    // Reached when inactive and morphing, with the factor already at 0: the plain normal image.
    drawNormal(0);
  } else if (state != nullptr && !update) {
    // Repainting the frame: the caption goes straight into the band being drawn.
    const gdi::Point o = dc.origin();
    // The object position is shifted by the dc's origin because painting goes into the dc's target
    // bitmap directly.
    PaintCaptionImage(dc.target(), ObjectRect.left + o.x, ObjectRect.top + o.y, ActiveSkinRect, *state, true);
  } else if (state != nullptr) {
    // On an update the active image is built separately and blitted. With no state picture,
    // nothing is drawn.
    const gdi::Bitmap active = BuildCaptionImage(ActiveSkinRect, *state, true);
    dc.bitBlt(ObjectRect.left, ObjectRect.top, active.width(), active.height(), active, 0, 0);
  }
}

void TbsSkinCaptionObject::MouseEnter() {
  IsHovered = true;
  FireEnter();
}

void TbsSkinCaptionObject::MouseLeave() {
  IsHovered = false;
  FireLeave();
}

void TbsSkinCaptionObject::MouseDown(int x, int y, classlib::TMouseButton button) { FireMouseDown(x, y, button); }

void TbsSkinCaptionObject::MouseUp(int x, int y, classlib::TMouseButton button) { FireMouseUp(x, y, button); }

// ---- animations ------------------------------------------------------------------------------

TbsSkinAnimateObject::TbsSkinAnimateObject(TbsSkinFrame& frame, const TbsDataSkinAnimate* record)
    : TbsActiveSkinObject(frame, record) {
  // Animations never morph. With a null record the other settings keep their defaults.
  Morphing = false;
  if (record == nullptr) return;
  // Tick counts time in 25 ms steps, so the interval is at least one step and at least one frame
  // exists.
  FrameInterval = std::max(25, record->timerinterval);
  FrameCount = std::max(1, record->countframes);
  Cyclic = record->cycle;
  ButtonLike = record->buttonstyle;
  ButtonCommand = record->command;
}

// Frames lie side by side in the active picture, each SkinRect wide; CurrentFrame is 1-based, so
// frame 3 of 16-pixel frames starts 32 pixels right of ActiveSkinRect.left.
void TbsSkinAnimateObject::Draw(gdi::DeviceContext& dc, bool) {
  const int w = SkinRect.width();
  const gdi::Rect frame = gdi::Rect::fromSize(ActiveSkinRect.left + (CurrentFrame - 1) * w, ActiveSkinRect.top, w,
                                              SkinRect.height());
  DrawImage(dc, StatePicture(), frame);
}

// Returns true only when the frame changed. With interval 100, FrameTicks runs 25, 50, 75, 100 and
// the fourth call advances, so one frame per 100 ms.
bool TbsSkinAnimateObject::Tick() {
  if (!IsActive) return false;
  if (FrameTicks < FrameInterval) {
    FrameTicks += 25;
    return false;
  }
  if (Forward) {
    CurrentFrame = CurrentFrame >= FrameCount ? 1 : CurrentFrame + 1;
    // Forward play wraps from the last frame to 1. A non-cyclic animation stops on the last frame.
    if (!Cyclic && CurrentFrame == FrameCount) IsActive = false;
  } else {
    CurrentFrame = CurrentFrame <= 1 ? FrameCount : CurrentFrame - 1;
    // Backward play always stops at frame 1, cyclic or not.
    if (CurrentFrame == 1) IsActive = false;
  }
  FrameTicks = 25;
  return true;
}

void TbsSkinAnimateObject::MouseEnter() {
  IsHovered = true;
  // A button-like animation plays forward while the pointer is over it, and backward when it
  // leaves.
  if (ButtonLike) {
    IsActive = true;
    Forward = true;
    Internals().StartAnimationTimer();
  }
  FireEnter();
}

void TbsSkinAnimateObject::MouseLeave() {
  // A leave without a preceding enter is ignored, so it cannot restart the backward play.
  if (!IsHovered) return;
  IsHovered = false;
  if (ButtonLike) {
    IsActive = true;
    Forward = false;
    Internals().StartAnimationTimer();
  }
  FireLeave();
}

void TbsSkinAnimateObject::MouseUp(int x, int y, classlib::TMouseButton button) {
  TbsActiveSkinObject::MouseUp(x, y, button);
  // Only a left-button release over a button-like animation acts, after the base class has handled
  // the release.
  if (!IsHovered || !ButtonLike || button != classlib::mbLeft) return;
  if (ButtonCommand == cmSysMenu) {
    // For the system menu, the items are fetched again before each drop-down; cmDefault drops down
    // whatever PopupItems already holds.
    PopupItems = Internals().Commands().SystemMenuItems();
    Internals().TrackObjectMenu(*this, PopupItems, PopupUpward);
  } else if (ButtonCommand == cmDefault) {
    Internals().TrackObjectMenu(*this, PopupItems, PopupUpward);
  } else {
    Internals().RunCommand(ButtonCommand);
  }
}

void TbsSkinAnimateObject::DblClick() {
  // Double-clicking a system-menu animation closes the window.
  if (ButtonCommand == cmSysMenu) Internals().Commands().Close();
}

}  // namespace skin
