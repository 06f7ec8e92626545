/*
 * Draws a popup menu row's background, from the record's picture or in the plain look, and then
 * sets the text colour for the row's state on the context. The colour is set after the background,
 * so the caption the item draws next uses it.
 */
#include "skin/look/menu_item_look.h"

#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"

namespace skin {

gdi::Color MenuItemTextColor(const TbsDataSkinMenuItem& record, LookState state) {
  if (state.hot) return record.activefontcolor;
  return state.disabled ? record.unenabledfontcolor : record.fontcolor;
}

void DrawMenuItemLook(gdi::DeviceContext& dc, const TbsDataSkinMenuItem& record, const gdi::Bitmap* picture,
                      const Rect& rect, LookState state) {
  if (picture != nullptr) {
    gdi::Bitmap cut;
    // Only the source rectangle changes with the state; the end offsets are shared, so
    // activeskinrect is cut the same way as skinrect.
    CutHorizontal(record.itemleftoffset, record.itemrightoffset, cut, rect.width(),
                  state.hot ? record.activeskinrect : record.skinrect, *picture);
    dc.bitBlt(rect.left, rect.top, cut.width(), cut.height(), cut, 0, 0);
  }
  dc.setTextColor(MenuItemTextColor(record, state));
}

void DrawMenuItemLook(gdi::DeviceContext& dc, const Rect& rect, LookState state, int glyphColumn) {
  if (state.hot) {
    plain::DrawHot(dc, rect);
    dc.setTextColor(plain::WindowTextColor());
    return;
  }
  // The row at rest splits at glyphColumn: a row from x=0 with glyphColumn 19 gets face over 0..19
  // and the window colour from 19 to its right edge.
  plain::FillFace(dc, Rect{rect.left, rect.top, rect.left + glyphColumn, rect.bottom});
  dc.fillRect(Rect{rect.left + glyphColumn, rect.top, rect.right, rect.bottom}, plain::WindowColor());
  dc.setTextColor(state.disabled ? plain::DisabledTextColor() : plain::WindowTextColor());
}

}  // namespace skin
