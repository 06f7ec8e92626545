// The look of a gauge (a progress bar), drawn from a gauge record ("gauge", "statusgauge"), and
// the plain look answering the same call without a record. fraction (0 to 1) is how much of
// the bar is filled: from the left, or from the bottom for a vertical gauge.
//
// Skinned: the record's image over the control (picture says how it lies there), then the
// "progressrect" image in "progressarea" (mapped onto the control), cut to the filled length
// with its first "beginoffset" and last "endoffset" pixels kept and stretched across the
// area's thickness. Plain: a face in a shadow frame, the filled part a pressed part inside it.
#pragma once

#include "platform/gdi/dc.h"
#include "skin/data/skin_control_records.h"
#include "skin/look/look_state.h"
#include "skin/look/record_picture.h"

namespace skin {

// The part of area the bar fills at fraction (clamped to 0..1), from the left or the bottom.
Rect GaugeFilledRect(const Rect& area, double fraction, bool vertical);

void DrawGaugeLook(gdi::DeviceContext& dc, const TbsDataSkinGaugeControl& record,
                   const RecordPicture& picture, const Rect& rect, LookState state, double fraction);
void DrawGaugeLook(gdi::DeviceContext& dc, const Rect& rect, LookState state, double fraction, bool vertical);
// Where the plain look's bar lies on a gauge of rect at fraction (empty when nothing is filled).
Rect PlainGaugeBar(const Rect& rect, double fraction, bool vertical);

}  // namespace skin
