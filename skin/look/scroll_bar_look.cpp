/*
 * Picks the picture rectangles a scroll bar's arrow buttons and thumb show for a LookState, and
 * draws them; the plain overloads draw pressed or hot parts instead. The state-rect functions
 * apply the fallbacks. The skinned button draw blits its source 1:1, and the thumb draw builds the
 * thumb in its own bitmap with the glyph centred before copying it to rect. A button with no state
 * image draws nothing, so the bar's own image shows there.
 */
#include "skin/look/scroll_bar_look.h"

#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"

namespace skin {

namespace {
// A thumb shows pressed while held and while the bar has the focus.
bool ThumbDown(LookState state) { return state.pressed || state.focused; }

// The first rectangle that is not empty.
const Rect& Or(const Rect& r, const Rect& fallback) { return IsEmptyRect(r) ? fallback : r; }
}  // namespace

const Rect* ScrollBarButtonStateRect(const TbsDataSkinScrollBarControl& record, ScrollBarButton button,
                                     LookState state) {
  const bool up = button == ScrollBarButton::Up;
  const Rect* source = nullptr;
  const Rect& active = up ? record.activeupbuttonrect : record.activedownbuttonrect;
  if (state.pressed) {
    // A pressed button without a down image uses the active image; if that is empty too, the check
    // below returns nullptr.
    source = &Or(up ? record.downupbuttonrect : record.downdownbuttonrect, active);
  } else if (state.hot) {
    source = &active;
  }
  // A hot button whose active rectangle is empty also ends here as nullptr.
  return source == nullptr || IsEmptyRect(*source) ? nullptr : source;
}

ScrollBarThumbImages ScrollBarThumbStateRects(const TbsDataSkinScrollBarControl& record, LookState state) {
  const ScrollBarThumbImages active{Or(record.activethumbrect, record.thumbrect),
                                    Or(record.activeglyphrect, record.glyphrect)};
  // The thumb and the glyph fall back separately, so a down thumb image can pair with an active or
  // a normal glyph.
  if (ThumbDown(state)) return {Or(record.downthumbrect, active.thumb), Or(record.downglyphrect, active.glyph)};
  return state.hot ? active : ScrollBarThumbImages{record.thumbrect, record.glyphrect};
}

void DrawScrollBarButtonLook(gdi::DeviceContext& dc, const TbsDataSkinScrollBarControl& record,
                             const gdi::Bitmap& picture, const Rect& rect, LookState state, ScrollBarButton button) {
  const Rect* source = ScrollBarButtonStateRect(record, button, state);
  if (source == nullptr) return;
  dc.bitBlt(rect.left, rect.top, WidthOfRect(*source), HeightOfRect(*source), picture, source->left, source->top);
}

void DrawScrollBarButtonLook(gdi::DeviceContext& dc, const Rect& rect, LookState state) {
  plain::DrawPart(dc, rect, plain::StateOf(state.pressed, state.hot));
}

void DrawScrollBarThumbLook(gdi::DeviceContext& dc, const TbsDataSkinScrollBarControl& record,
                            const gdi::Bitmap& picture, const Rect& rect, LookState state, bool horizontal,
                            bool fixedSize) {
  const auto [source, glyph] = ScrollBarThumbStateRects(record, state);
  gdi::Bitmap thumb;
  if (fixedSize) {
    // At fixed size the bitmap takes the rect's size and the source is copied into its top-left
    // corner, unscaled.
    thumb = gdi::Bitmap(WidthOfRect(rect), HeightOfRect(rect));
    gdi::DeviceContext(thumb).bitBlt(0, 0, WidthOfRect(source), HeightOfRect(source), picture, source.left, source.top);
  } else if (horizontal) {
    CutHorizontal(record.thumboffset1, record.thumboffset2, thumb, WidthOfRect(rect), source, picture);
  } else {
    CutVertical(record.thumboffset1, record.thumboffset2, thumb, HeightOfRect(rect), source, picture);
  }
  if (!IsEmptyRect(glyph)) {
    // Integer centring: a thumb 15 wide with a glyph 7 wide puts the glyph at x=4.
    gdi::DeviceContext(thumb).bitBlt((thumb.width() - WidthOfRect(glyph)) / 2, (thumb.height() - HeightOfRect(glyph)) / 2,
                                     WidthOfRect(glyph), HeightOfRect(glyph), picture, glyph.left, glyph.top);
  }
  // The thumb reaches dc in one copy, after the glyph has been drawn onto it.
  dc.bitBlt(rect.left, rect.top, thumb.width(), thumb.height(), thumb, 0, 0);
}

void DrawScrollBarThumbLook(gdi::DeviceContext& dc, const Rect& rect, LookState state) {
  plain::DrawPart(dc, rect, plain::StateOf(ThumbDown(state), state.hot));
}

}  // namespace skin
