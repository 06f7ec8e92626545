// The look of an edit box: its frame, with the optional button at its right end, and the band
// behind its text, drawn from an edit record ("edit") and the plain look answering the same
// calls without a record.
//
// The state image rules live here once: the box shows "activeskinrect" while it is hot or
// focused, when the record has one, else "skinrect"; its button shows "unenabledbuttonrect"
// when disabled and the record has one, "downbuttonrect" (else "activebuttonrect") when
// pressed, "activebuttonrect" when hot, and otherwise what the frame's image shows there.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "skin/data/raster_geometry.h"
#include "skin/data/skin_control_records.h"
#include "skin/look/look_state.h"

namespace skin {

// The frame's button: where it lies in the frame (empty: the box has none) and its state
// (pressed only while held under the pointer).
struct EditButtonLook {
  Rect rect;
  LookState state;
};

// The rectangle of the record's picture the box shows in the state.
Rect EditStateRect(const TbsDataSkinEditControl& record, LookState state);
// The rectangle of the picture the button shows in its state; nullptr: the frame's own.
const Rect* EditButtonStateRect(const TbsDataSkinEditControl& record, LookState button);
// The record's text colour for the box's state.
gdi::Color EditTextColor(const TbsDataSkinEditControl& record, LookState state);

// The frame over rect (at 0,0). The record's image is cut to the width, ends kept; at the
// record's own height when keepSkinHeight (a box in the record's font), else stretched to the
// rectangle's height, the button's place with it.
void DrawEditFrameLook(gdi::DeviceContext& dc, const TbsDataSkinEditControl& record, const gdi::Bitmap& picture,
                       const Rect& rect, LookState state, const EditButtonLook& button, bool keepSkinHeight);
void DrawEditFrameLook(gdi::DeviceContext& dc, const Rect& rect, LookState state, const EditButtonLook& button);

// The band behind the text over rect (at 0,0, the size of the text area): the record's client
// part of the state image, cut to the width and stretched to the height unless keepSkinHeight.
void DrawEditBackgroundLook(gdi::DeviceContext& dc, const TbsDataSkinEditControl& record,
                            const gdi::Bitmap& picture, const Rect& rect, LookState state, bool keepSkinHeight);
void DrawEditBackgroundLook(gdi::DeviceContext& dc, const Rect& rect, LookState state);

}  // namespace skin
