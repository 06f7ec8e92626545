// How a control record's picture is laid onto a control of any size: the record's geometry,
// the stretch mode its corner points give, and the control's current corner points and size.
// One state image of the record (skinrect, or a state rectangle of the same size) is drawn with
// DrawRecordPicture: corners and ends unscaled, the runs between tiled or stretched as the mode
// says. The look functions draw every state image through it.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "skin/look/skin_control_geometry.h"

namespace skin {

struct RecordPicture {
  const gdi::Bitmap* picture = nullptr;  // the skin's picture the record draws from; none: nothing
  TbsStretchMode mode = smNone;
  ControlSkinGeometry skin;
  ControlCurrentGeometry current;
  int width = 0, height = 0;  // the control's size

  // A rectangle in the record's coordinates, as it lands on the control.
  Rect Map(const Rect& r) const { return MapSkinRect(mode, skin, r, width, height); }
};

// Draws source (a rectangle of place.picture) onto dc at 0,0 over the control's size.
void DrawRecordPicture(gdi::DeviceContext& dc, const RecordPicture& place, const Rect& source);

}  // namespace skin
