/*
 * Draws push buttons and column-header sections from a button record's picture, with plain-look
 * overloads answering the same calls. ButtonStateRect and ButtonTextColor pick the picture
 * rectangle and text colour for a state. Header sections and the area past the last section build
 * an image either around the record's four corner points or as a horizontal strip cut to the
 * width, and then copy or stretch it onto rect.
 */
#include "skin/look/button_look.h"

#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"

namespace skin {

namespace {
// Whether the record's corner points ask for an image built at the corners (a bottom point
// set) rather than a strip cut across.
bool CornerBuilt(const TbsDataSkinButtonControl& r) {
  // A left-bottom point of (0,0) selects the strip cut.
  return r.leftbottompoint.x != 0 || r.leftbottompoint.y != 0;
}

SkinGeometry HeaderGeometry(const TbsDataSkinButtonControl& r, const Rect& source) {
  return {source, r.lefttoppoint, r.righttoppoint, r.leftbottompoint, r.rightbottompoint, r.clientrect};
}
}  // namespace

Rect ButtonStateRect(const TbsDataSkinButtonControl& record, LookState state) {
  // Disabled wins only when the record has its image; otherwise the hot and pressed rules apply.
  // So a disabled but hot button without disabledskinrect shows the active image.
  if (state.disabled && !IsEmptyRect(record.disabledskinrect)) return record.disabledskinrect;
  // The active image falls back to the normal one, so the pressed state ends at skinrect when
  // neither the down nor the active image is set.
  const Rect& active = IsEmptyRect(record.activeskinrect) ? record.skinrect : record.activeskinrect;
  if (state.pressed) return IsEmptyRect(record.downskinrect) ? active : record.downskinrect;
  return state.hot ? active : record.skinrect;
}

gdi::Color ButtonTextColor(const TbsDataSkinButtonControl& record, LookState state) {
  // The colours follow the state order alone, without checking which images the record has.
  if (state.disabled) return record.disabledfontcolor;
  if (state.pressed) return record.downfontcolor;
  return state.hot ? record.activefontcolor : record.fontcolor;
}

void DrawButtonLook(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& record,
                    const RecordPicture& picture, const Rect&, LookState state) {
  DrawRecordPicture(dc, picture, ButtonStateRect(record, state));
  dc.setTextColor(ButtonTextColor(record, state));
}

void DrawButtonLook(gdi::DeviceContext& dc, const Rect& rect, LookState state) {
  plain::DrawPart(dc, rect, plain::StateOf(state.pressed, state.hot));
  if (state.disabled) dc.setTextColor(plain::DisabledTextColor());
}

void DrawHeaderSectionLook(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& record,
                           const gdi::Bitmap* picture, const Rect& rect, LookState state) {
  // A header section is only pressed or at rest, so hot and disabled are dropped here.
  dc.setTextColor(ButtonTextColor(record, {.pressed = state.pressed}));
  if (picture == nullptr) return;
  const int w = rect.width(), h = rect.height();
  const Rect source = ButtonStateRect(record, {.pressed = state.pressed});
  if (CornerBuilt(record)) {
    // The target comes from the normal image's geometry while the source is the state's rectangle,
    // so both are taken at the skinrect size.
    const TargetGeometry target = TargetGeometryFor(HeaderGeometry(record, record.skinrect), w, h);
    gdi::Bitmap image;
    BuildSkinImageTiled(HeaderGeometry(record, source), *picture, target, image, true);
    dc.bitBlt(rect.left, rect.top, w, h, image, 0, 0);
    return;
  }
  gdi::Bitmap strip;
  // The end widths are the left point's x and the distance from the right point to the source's
  // right edge; the strip is cut to w keeping those ends.
  CutHorizontal(record.lefttoppoint.x, WidthOfRect(source) - record.righttoppoint.x, strip, w, source,
                *picture);
  // The strip has the width of rect but the record's height, so stretching fits it to the
  // section's height.
  dc.stretchBlt(rect, strip, {0, 0, strip.width(), strip.height()});
}

void DrawHeaderSectionLook(gdi::DeviceContext& dc, const Rect& rect, LookState state) {
  if (state.pressed) {
    plain::DrawPressed(dc, rect, plain::kPressedCaptionFill);
  } else {
    plain::DrawFace(dc, rect);
  }
  dc.setTextColor(plain::TextColor());
}

void DrawHeaderRestLook(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& record,
                        const gdi::Bitmap* picture, const Rect& rect) {
  if (picture == nullptr) return;
  const int w = rect.width(), h = rect.height();
  gdi::Bitmap image;
  if (CornerBuilt(record)) {
    const SkinGeometry g = HeaderGeometry(record, record.skinrect);
    BuildSkinImageOpenRight(g, *picture, TargetGeometryFor(g, w, h), image, true);
    dc.bitBlt(rect.left, rect.top, w, h, image, 0, 0);
    return;
  }
  // Same ends as a section, but always from the normal image, left open on the right.
  CutHorizontalOpenRight(record.lefttoppoint.x, WidthOfRect(record.skinrect) - record.righttoppoint.x, image,
                         w, record.skinrect, *picture);
  dc.stretchBlt(rect, image, {0, 0, image.width(), image.height()});
}

void DrawHeaderRestLook(gdi::DeviceContext& dc, const Rect& rect) {
  plain::DrawFace(dc, rect);
}

}  // namespace skin
