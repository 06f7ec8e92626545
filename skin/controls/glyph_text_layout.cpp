/*
 * Places a button's glyph and caption and draws them. PlaceGlyphAndText works only on sizes. With
 * margin -1 it centres the pair as one block on the rectangle's centre; otherwise it pins the
 * glyph at margin from the chosen edge and puts the text spacing beyond it. Pressed moves both one
 * pixel right and down. DrawGlyphAndText measures the caption as one line, takes one image's width
 * from the strip, places both, and draws the text before the glyph.
 */
#include "skin/controls/glyph_text_layout.h"

#include "skin/data/glyphs.h"

namespace skin {

GlyphTextPlacement PlaceGlyphAndText(const gdi::Rect& r, int margin, TbsButtonLayout layout, int spacing,
                                     gdi::Size glyph, gdi::Size text, bool pressed) {
  const int gw = glyph.cx, gh = glyph.cy, tw = text.cx, th = text.cy;
  const int cx = r.left + r.width() / 2, cy = r.top + r.height() / 2;
  GlyphTextPlacement p;
  if (margin == -1) {
    // These are half the combined extents. With tw 40, gw 16, spacing 4 and cx 50, hw is 30: the
    // glyph starts at 20 and ends at 36, and the text starts at 50 + 30 - 40 = 40, which leaves
    // the 4-pixel gap.
    const int hw = (tw + gw + spacing) / 2, hh = (th + gh + spacing) / 2;
    switch (layout) {
      case blGlyphLeft: p = {{cx - hw, cy - gh / 2}, {cx + hw - tw, cy - th / 2}}; break;
      case blGlyphRight: p = {{cx + hw - gw, cy - gh / 2}, {cx - hw, cy - th / 2}}; break;
      case blGlyphTop: p = {{cx - gw / 2, cy - hh}, {cx - tw / 2, cy + hh - th}}; break;
      case blGlyphBottom: p = {{cx - gw / 2, cy + hh - gh}, {cx - tw / 2, cy - hh}}; break;
    }
  } else {
    switch (layout) {
      case blGlyphLeft:
        p.glyph = {r.left + margin, cy - gh / 2};
        p.text = {p.glyph.x + gw + spacing, cy - th / 2};
        break;
      case blGlyphRight:
        p.glyph = {r.right - gw - margin, cy - gh / 2};
        p.text = {p.glyph.x - spacing - tw, cy - th / 2};
        break;
      case blGlyphTop:
        p.glyph = {cx - gw / 2, r.top + margin};
        p.text = {cx - tw / 2, p.glyph.y + gh + spacing};
        break;
      case blGlyphBottom:
        p.glyph = {cx - gw / 2, r.bottom - gh - margin};
        p.text = {cx - tw / 2, p.glyph.y - spacing - th};
        break;
    }
  }
  if (pressed) {
    p.glyph = {p.glyph.x + 1, p.glyph.y + 1};
    p.text = {p.text.x + 1, p.text.y + 1};
  }
  return p;
}

namespace {
gdi::Size MeasureLine(gdi::DeviceContext& dc, std::string_view text) {
  if (text.empty()) return {0, 0};
  gdi::Rect r{0, 0, 0, 0};
  dc.drawText(text, r, gdi::DT_SINGLELINE | gdi::DT_CALCRECT);
  return {r.width(), r.height()};
}
}  // namespace

void DrawGlyphAndText(gdi::DeviceContext& dc, const gdi::Rect& r, int margin, bool pressed, int index,
                      int numGlyphs, const gdi::Bitmap& glyph, std::string_view text, TbsButtonLayout layout,
                      int spacing) {
  // A count below one is treated as a single image, which keeps the width division away from zero.
  const int count = numGlyphs < 1 ? 1 : numGlyphs;
  const gdi::Size glyphSize = glyph.empty() ? gdi::Size{0, 0} : gdi::Size{glyph.width() / count, glyph.height()};
  const gdi::Size textSize = MeasureLine(dc, text);
  const GlyphTextPlacement at = PlaceGlyphAndText(r, margin, layout, spacing, glyphSize, textSize, pressed);
  if (!text.empty()) {
    dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
    // The box is two pixels wider than the measured text, and the text is centred inside it.
    gdi::Rect box{at.text.x, at.text.y, at.text.x + textSize.cx + 2, at.text.y + textSize.cy};
    dc.drawText(text, box, gdi::DT_SINGLELINE | gdi::DT_CENTER | gdi::DT_VCENTER);
  }
  if (!glyph.empty()) DrawStripGlyph(dc, at.glyph.x, at.glyph.y, index, count, glyph);
}

}  // namespace skin
