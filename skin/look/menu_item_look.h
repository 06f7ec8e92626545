// The look of a popup menu's item row, drawn from a menu item record ("menuitem") and the plain
// look answering the same call without a record. The look draws the row's background over rect
// and leaves the text colour of the state on the context; the item draws its glyph, caption,
// shortcut and submenu arrow after it in that colour.
//
// The state rules live here once: a hot (highlighted) row shows "activeskinrect" and
// "activefontcolor" whether or not it is enabled; a disabled one at rest "unenabledfontcolor";
// otherwise "skinrect" and "fontcolor".
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_object_records.h"
#include "skin/look/look_state.h"

namespace skin {

gdi::Color MenuItemTextColor(const TbsDataSkinMenuItem& record, LookState state);

// The record's row image cut to the rectangle's width, its ends kept (picture: none, only the
// text colour).
void DrawMenuItemLook(gdi::DeviceContext& dc, const TbsDataSkinMenuItem& record, const gdi::Bitmap* picture,
                      const Rect& rect, LookState state);
// Plain: the hot row in the highlight; a row at rest a face strip glyphColumn wide at the left,
// then the window colour.
void DrawMenuItemLook(gdi::DeviceContext& dc, const Rect& rect, LookState state, int glyphColumn);

}  // namespace skin
