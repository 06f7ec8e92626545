/*
 * Implements the label and the status panel. At skin index -1 the label draws a plain, bevelled
 * look; with a label record it draws the skin, either through the base class's geometry or by
 * stretching only the right-hand parts with the width. With AutoSize it widens itself by
 * CaptionOverflow when its text changes or its skin geometry is computed. adjusting_ keeps that
 * measurement from running again while AdjustWidth is changing the width. The status panel adds a
 * one- or two-image glyph left of the text and counts the glyph's width in the overflow.
 */
#include "skin/controls/skin_label.h"

#include "platform/classlib/canvas.h"
#include "platform/classlib/class_builder.h"
#include "platform/user/messages.h"
#include "skin/controls/skin_text.h"
#include "skin/data/glyphs.h"
#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"

namespace skin {

const classlib::ClassInfo& TbsSkinLabel::ClassType() {
  using C = TbsSkinLabel;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinLabel", TbsSkinCustomControl::ClassType())
          .String("Caption", &C::Caption, &C::SetCaption)
          .Enumeration("Alignment", classlib::AlignmentInfo(), &C::Alignment, &C::SetAlignment)
          .Boolean("AutoSize", &C::AutoSize, &C::SetAutoSize)
          .Boolean("UseSkinSize", &C::UseSkinSize, &C::SetUseSkinSize)
          .Enumeration("BorderStyle", SkinBorderStyleInfo(), &C::BorderStyle, &C::SetBorderStyle)
          .Creatable()
          .Build();
  return info;
}

TbsSkinLabel::TbsSkinLabel(classlib::TComponent* owner) : TbsSkinCustomControl(owner) {
  SetSkinDataName("label");
  SetBounds(0, 0, 75, 21);
}

void TbsSkinLabel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TbsSkinLabel::SetAutoSize(bool value) {
  autoSize_ = value;
  if (value) AdjustWidth();
}

void TbsSkinLabel::SetBorderStyle(TbsSkinBorderStyle value) {
  borderStyle_ = value;
  // The border style only shows in the plain look, so a repaint and realign happen only at skin
  // index -1.
  if (SkinIndex() == -1) {
    Invalidate();
    Realign();
  }
}

void TbsSkinLabel::LookupSkinRecord() {
  TbsSkinCustomControl::LookupSkinRecord();
  const auto* r = SkinRecordAs<TbsDataSkinLabelControl>();
  if (r == nullptr) return;
  record_ = *r;
  // A fixed-stretch skin cannot grow with its text, so finding one switches AutoSize off.
  if (StretchMode() == smFixed) autoSize_ = false;
}

void TbsSkinLabel::CalcSkinGeometry(int& width, int& height) {
  if (!CanDrawSkin()) return;
  if (useSkinSize_ || StretchMode() == smCorners) {
    TbsSkinCustomControl::CalcSkinGeometry(width, height);
  } else {
    // The height is free: only the right-hand parts follow the width.
    const ControlSkinGeometry& g = SkinGeometry();
    // E.g. skin 80 wide, width 120: dw is 40, so a right-top x of 70 becomes 110 and a client
    // right of 60 becomes 100.
    const int dw = width - g.SkinWidth();
    current_.leftTop = g.leftTop;
    current_.rightTop = {g.rightTop.x + dw, g.rightTop.y};
    current_.clientRect = {g.clientRect.left, g.clientRect.top, g.clientRect.right + dw, g.clientRect.bottom};
  }
  // This only ever widens (overflow above 0), and is skipped while AdjustWidth is already sizing
  // the control.
  if (autoSize_ && !adjusting_) {
    adjusting_ = true;
    const int overflow = CaptionOverflow();
    adjusting_ = false;
    if (overflow > 0) width += overflow;
  }
}

void TbsSkinLabel::UpdateSkinRegion() {
  // Without UseSkinSize the control's shape follows its own bounds, so no skin region is applied.
  if (useSkinSize_) TbsSkinCustomControl::UpdateSkinRegion();
}

gdi::FontSpec TbsSkinLabel::TextFont() const {
  return SkinIndex() == -1 ? DefaultFontSpec() : SkinFontSpec(record_.fontname, record_.fontheight, record_.fontstyle);
}

int TbsSkinLabel::CaptionOverflow() {
  const gdi::Font font(TextFont());
  const int textWidth = Caption().empty() ? 0 : font.measure(Caption()).cx;
  // Plain look: the text plus a 4-pixel margin is measured against the whole width; e.g. text 90
  // wide in a 75-wide label gives 19.
  if (SkinIndex() == -1) return textWidth + 4 - Width();
  // A fixed-stretch skin never asks for more width.
  if (StretchMode() == smFixed) return 0;
  // Skinned, the text is measured against the current client rect, which already follows the
  // width.
  return textWidth - CurClientRect().width();
}

void TbsSkinLabel::AdjustWidth() {
  const classlib::TAlign align = Align();
  // With these alignments the parent sets the width, so nothing is adjusted.
  if (align == classlib::alTop || align == classlib::alBottom || align == classlib::alClient) return;
  // The record is looked up first so the overflow is measured with the current record's font and
  // stretch mode.
  LookupSkinRecord();
  adjusting_ = true;
  const int overflow = CaptionOverflow();
  // A negative overflow shrinks the label, so here the width fits the caption in both directions.
  if (overflow != 0) SetWidth(Width() + overflow);
  adjusting_ = false;
}

void TbsSkinLabel::WndProc(classlib::TMessage& message) {
  // An erase request carrying another context outside the label's own paint gets the full look
  // painted into that context and is reported as handled.
  if (message.Msg == user::WM_ERASEBKGND && !InPaintMessage() && message.WParam != 0) {
    // Asked to draw on someone else's context outside its own paint: the whole look.
    PaintOffscreen(*user::fromWParam<gdi::DeviceContext>(message.WParam));
    message.Result = 1;
    return;
  }
  // With AutoSize, a text change refits the width before the message is passed on.
  if (message.Msg == classlib::CM_TEXTCHANGED && autoSize_) AdjustWidth();
  TbsSkinCustomControl::WndProc(message);
}

void TbsSkinLabel::DrawLabelText(gdi::DeviceContext& dc, const Rect& r) {
  gdi::Color colour = record_.fontcolor;
  // Unskinned, the default font's colour replaces the record's.
  if (SkinIndex() == -1) colour = classlib::ColorToRGB(DefaultFont().Color());
  dc.setFont(gdi::Font(TextFont()));
  dc.setTextColor(colour);
  const std::string caption = Caption();
  const gdi::Size text = LineExtent(dc, caption);
  // The line is centred vertically in r, with the same integer halving as elsewhere.
  const int y = r.top + r.height() / 2 - text.cy / 2;
  DrawClippedLine(dc, AlignedX(r, text.cx, alignment_), y, caption, r);
}

void TbsSkinLabel::DrawSkinImage(gdi::DeviceContext& dc) {
  if (SkinRecordAs<TbsDataSkinLabelControl>() == nullptr) {
    TbsSkinCustomControl::DrawSkinImage(dc);
    return;
  }
  // The skin picture is drawn whole, and the text goes in the current client rect.
  if (useSkinSize_ || StretchMode() == smCorners) {
    DrawSkinPicture(dc, SkinPicture(), SkinRect());
    DrawLabelText(dc, CurClientRect());
    return;
  }
  const ControlSkinGeometry& g = SkinGeometry();
  if (SkinPicture() != nullptr) {
    gdi::Bitmap strip;
    // Otherwise the skin's left and right parts are cut into a strip as wide as the control, and
    // that strip is stretched to the full height.
    CutHorizontal(g.leftTop.x, g.SkinWidth() - g.rightTop.x, strip, Width(), SkinRect(), *SkinPicture());
    dc.stretchBlt({0, 0, Width(), Height()}, strip, strip.bounds());
  }
  Rect r = CurClientRect();
  // The height is free in this mode, so the text area grows by however much the control exceeds
  // the skin's height.
  r.bottom += Height() - g.SkinHeight();
  DrawLabelText(dc, r);
}

void TbsSkinLabel::DrawDefaultImage(gdi::DeviceContext& dc) {
  const Rect all{0, 0, Width(), Height()};
  plain::FillFace(dc, all);
  gdi::Color top = 0, bottom = 0;
  if (BorderColours(borderStyle_, top, bottom)) DrawBevelFrame(dc, all, top, bottom);
  // The text keeps a 3-pixel inset inside the bevel frame.
  DrawLabelText(dc, {3, 3, Width() - 3, Height() - 3});
}

// ---- TbsSkinStatusPanel ----

const classlib::ClassInfo& TbsSkinStatusPanel::ClassType() {
  using C = TbsSkinStatusPanel;
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<C>("TbsSkinStatusPanel", TbsSkinLabel::ClassType())
          .Object("Glyph", [](C& c) -> classlib::TBitmap& { return c.Glyph(); })
          .Integer("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs)
          .Creatable()
          .Build();
  return info;
}

TbsSkinStatusPanel::TbsSkinStatusPanel(classlib::TComponent* owner) : TbsSkinLabel(owner) {
  SetSkinDataName("statuspanel");
  SetWidth(120);
  // Any change to the glyph repaints the panel; the destructor clears this callback again.
  glyph_.OnChange = [this](classlib::TObject*) { Invalidate(); };
}

TbsSkinStatusPanel::~TbsSkinStatusPanel() { glyph_.OnChange = nullptr; }

void TbsSkinStatusPanel::SetNumGlyphs(int value) {
  // The count is held to 1 or 2; e.g. 5 becomes 2 and 0 becomes 1.
  numGlyphs_ = value < 1 ? 1 : value > 2 ? 2 : value;
  Invalidate();
}

int TbsSkinStatusPanel::CaptionOverflow() {
  int overflow = TbsSkinLabel::CaptionOverflow();
  // The glyph adds one cell plus a 3-pixel gap; e.g. a 32-wide strip of 2 images adds 16 + 3 = 19.
  if (!glyph_.Empty()) overflow += glyph_.Width() / numGlyphs_ + 3;
  return overflow;
}

void TbsSkinStatusPanel::WndProc(classlib::TMessage& message) {
  TbsSkinLabel::WndProc(message);
  // Enabling or disabling repaints the panel, because a two-image strip shows a different picture
  // when disabled.
  if (message.Msg == classlib::CM_ENABLEDCHANGED) Invalidate();
}

Rect TbsSkinStatusPanel::DrawGlyph(gdi::DeviceContext& dc, Rect r) {
  if (glyph_.Empty()) return r;
  // The second image is used only when the panel is disabled and the strip holds two.
  const int image = !Enabled() && numGlyphs_ == 2 ? 2 : 1;
  DrawStripGlyph(dc, r.left, r.top + r.height() / 2 - glyph_.Height() / 2, image, numGlyphs_, glyph_.Picture());
  // The text starts after one glyph cell plus a 2-pixel gap.
  r.left += glyph_.Width() / numGlyphs_ + 2;
  return r;
}

void TbsSkinStatusPanel::DrawSkinImage(gdi::DeviceContext& dc) {
  if (SkinRecordAs<TbsDataSkinLabelControl>() == nullptr) {
    TbsSkinCustomControl::DrawSkinImage(dc);
    return;
  }
  // Unlike the label, the panel always draws the skin picture whole, with no stretched strip.
  DrawSkinPicture(dc, SkinPicture(), SkinRect());
  DrawLabelText(dc, DrawGlyph(dc, CurClientRect()));
}

void TbsSkinStatusPanel::DrawDefaultImage(gdi::DeviceContext& dc) {
  const Rect all{0, 0, Width(), Height()};
  plain::FillFace(dc, all);
  gdi::Color top = 0, bottom = 0;
  if (BorderColours(BorderStyle(), top, bottom)) DrawBevelFrame(dc, all, top, bottom);
  Rect r{3, 3, Width() - 3, Height() - 3};
  if (!Glyph().Empty()) {
    // The glyph sits 3 pixels from the left, centred on the control's height.
    const int image = !Enabled() && numGlyphs_ == 2 ? 2 : 1;
    DrawStripGlyph(dc, 3, Height() / 2 - glyph_.Height() / 2, image, numGlyphs_, glyph_.Picture());
    r.left += glyph_.Width() / numGlyphs_ + 2;
  }
  DrawLabelText(dc, r);
}

}  // namespace skin
