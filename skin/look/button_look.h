// The look of a push button and of a column-header section, both drawn from a button record
// ("button", "resizebutton"), and the plain look answering the same calls without a record.
//
// The state image rules live here once: a disabled button shows "disabledskinrect" when the
// record has one; a pressed one "downskinrect", else the active image; a hot one
// "activeskinrect", else the normal image "skinrect".
//
// A control sets its font and its text colour on the context, then calls the look: the look
// draws the face over rect and leaves the text colour of the state on the context, for the
// caption the control draws after it. The plain look changes the text colour only to grey a
// disabled part, so an unskinned control keeps its own font's colour.
#pragma once

#include "platform/gdi/dc.h"
#include "skin/data/skin_control_records.h"
#include "skin/look/look_state.h"
#include "skin/look/record_picture.h"

namespace skin {

// The rectangle of the record's picture that shows the state.
Rect ButtonStateRect(const TbsDataSkinButtonControl& record, LookState state);
// The record's text colour for the state.
gdi::Color ButtonTextColor(const TbsDataSkinButtonControl& record, LookState state);

// A push button over the whole control (picture says where the record lies on it); rect is
// the control's client rectangle.
void DrawButtonLook(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& record,
                    const RecordPicture& picture, const Rect& rect, LookState state);
void DrawButtonLook(gdi::DeviceContext& dc, const Rect& rect, LookState state);

// One section of a column header over rect (the section's own picture, so rect starts at 0,0):
// the record's image cut to the section's width, its ends kept. A header section is pressed
// or at rest; picture is the record's picture (none: no image, only the text colour).
void DrawHeaderSectionLook(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& record,
                           const gdi::Bitmap* picture, const Rect& rect, LookState state);
void DrawHeaderSectionLook(gdi::DeviceContext& dc, const Rect& rect, LookState state);
// The header beyond its last section: the normal image left open on the right.
void DrawHeaderRestLook(gdi::DeviceContext& dc, const TbsDataSkinButtonControl& record,
                        const gdi::Bitmap* picture, const Rect& rect);
void DrawHeaderRestLook(gdi::DeviceContext& dc, const Rect& rect);

}  // namespace skin
