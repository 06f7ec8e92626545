// The look of a check box: a panel's caption check, drawn from the panel record's
// "checkimagerect" and "uncheckimagerect" (the image's bottom-left pixel is its transparent
// colour), and the plain look answering the same call: a shadow-framed box with a check mark.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_control_records.h"
#include "skin/look/look_state.h"

namespace skin {

// The rectangle of the picture that shows the check in the state (checked or not).
Rect CheckStateRect(const TbsDataSkinPanelControl& record, LookState state);

// The check image at rect's top-left corner, at its own size; nothing when the state's image
// is missing.
void DrawCheckLook(gdi::DeviceContext& dc, const TbsDataSkinPanelControl& record, const gdi::Bitmap& picture,
                   const Rect& rect, LookState state);
// Plain: rect is the box.
void DrawCheckLook(gdi::DeviceContext& dc, const Rect& rect, LookState state);

}  // namespace skin
