/*
 * Draws a panel caption's check box from the record's checked or unchecked image, keyed on its
 * bottom-left pixel, or as a plain shadow-framed box with a check mark.
 */
#include "skin/look/check_look.h"

#include "skin/data/glyphs.h"
#include "skin/data/plain_look.h"

namespace skin {

Rect CheckStateRect(const TbsDataSkinPanelControl& record, LookState state) {
  return state.checked ? record.checkimagerect : record.uncheckimagerect;
}

void DrawCheckLook(gdi::DeviceContext& dc, const TbsDataSkinPanelControl& record, const gdi::Bitmap& picture,
                   const Rect& rect, LookState state) {
  const Rect image = CheckStateRect(record, state);
  if (IsEmptyRect(image)) return;
  // The colour of the image's bottom-left pixel becomes the transparent key.
  const gdi::Color key = picture.colorAt(image.left, image.bottom - 1);
  dc.transparentBlt(Rect::fromSize(rect.left, rect.top, WidthOfRect(image), HeightOfRect(image)), picture, image,
                    key);
}

void DrawCheckLook(gdi::DeviceContext& dc, const Rect& rect, LookState state) {
  dc.frameRect(rect, plain::ShadowColor());
  // The mark sits 3 pixels in and 2 down from the box's corner.
  if (state.checked) DrawCheckGlyph(dc, rect.left + 3, rect.top + 2, plain::TextColor());
}

}  // namespace skin
