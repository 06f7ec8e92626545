// The look of a scroll bar's parts, its two arrow buttons and its thumb, drawn from a scroll-bar
// record ("hscrollbar", "vscrollbar") over the bar's own image, and the plain look answering
// the same calls without a record.
//
// The state image rules live here once: a button pressed (held under the pointer) shows its
// "down...buttonrect", else its "active...buttonrect"; a hot one its "active...buttonrect"; and
// otherwise, or when that image is missing, what the bar's own image shows there. A thumb
// pressed or focused shows "downthumbrect" and "downglyphrect", a hot one the active pair, and
// otherwise "thumbrect" and "glyphrect"; each missing image falls back to the state before
// (down to active, active to normal).
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_control_records.h"
#include "skin/look/look_state.h"

namespace skin {

enum class ScrollBarButton { Up, Down };

// The rectangle of the picture a button shows in the state; nullptr: the bar's own image.
const Rect* ScrollBarButtonStateRect(const TbsDataSkinScrollBarControl& record, ScrollBarButton button,
                                     LookState state);
// The thumb's image and the glyph centred on it, for the state.
struct ScrollBarThumbImages {
  Rect thumb, glyph;
};
ScrollBarThumbImages ScrollBarThumbStateRects(const TbsDataSkinScrollBarControl& record, LookState state);

// A button over rect (its place on the bar), 1:1 from the picture.
void DrawScrollBarButtonLook(gdi::DeviceContext& dc, const TbsDataSkinScrollBarControl& record,
                             const gdi::Bitmap& picture, const Rect& rect, LookState state, ScrollBarButton button);
void DrawScrollBarButtonLook(gdi::DeviceContext& dc, const Rect& rect, LookState state);

// The thumb over rect: its image cut to the rect's length along the bar (ends "thumboffset1"
// and "thumboffset2" kept), or at its own size when it does not scale with a page (fixedSize).
void DrawScrollBarThumbLook(gdi::DeviceContext& dc, const TbsDataSkinScrollBarControl& record,
                            const gdi::Bitmap& picture, const Rect& rect, LookState state, bool horizontal,
                            bool fixedSize);
void DrawScrollBarThumbLook(gdi::DeviceContext& dc, const Rect& rect, LookState state);

}  // namespace skin
