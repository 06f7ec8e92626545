// How a control record's picture follows the control's size: which way it stretches (the
// stretch mode read from its corner points), where its corner points and client rectangle lie
// for a given size, and where a rectangle given in the record's coordinates lands on the
// control. Pure functions, so the rules are tested as tables.
#pragma once

#include "platform/gdi/geometry.h"
#include "skin/data/raster_geometry.h"

namespace skin {

enum TbsStretchMode : int { smNone = -1, smFixed = 0, smCorners = 1, smHorizontal = 2, smVertical = 3 };

// The resizing geometry a custom-control record gives: "skinrect" (absolute in the picture),
// the four corner points and "clientrect" (relative to skinrect's top-left corner).
struct ControlSkinGeometry {
  Rect skinRect;
  Point leftTop, rightTop, leftBottom, rightBottom;
  Rect clientRect;

  int SkinWidth() const { return WidthOfRect(skinRect); }
  int SkinHeight() const { return HeightOfRect(skinRect); }
  // The same geometry with the picture taken from another rectangle of the same size.
  SkinGeometry At(const Rect& sourceRect) const {
    return {sourceRect, leftTop, rightTop, leftBottom, rightBottom, clientRect};
  }
};

// The corner points and client rectangle for the control's current size.
struct ControlCurrentGeometry {
  Point leftTop, rightTop, leftBottom, rightBottom;
  Rect clientRect;
};

// Empty skinrect: smNone; both coordinates of the right-bottom point set: smCorners; either
// coordinate of the right-top point set: smHorizontal; of the left-bottom point: smVertical;
// otherwise smFixed.
TbsStretchMode DetectStretchMode(const ControlSkinGeometry& g);

// Adjusts a requested size to what the mode allows (a horizontally stretched control keeps the
// picture's height, a vertically stretched one its width, a fixed one both) and moves the
// current geometry with it. smNone leaves size and current geometry as they are.
void CalcSkinGeometry(TbsStretchMode mode, const ControlSkinGeometry& g, int& width, int& height,
                      ControlCurrentGeometry& current);

// A rectangle in the record's coordinates (relative to skinrect) mapped to a control of
// width x height: parts in the corner areas stay with their corner, parts spanning the
// stretched middle grow with it.
Rect MapSkinRect(TbsStretchMode mode, const ControlSkinGeometry& g, const Rect& r, int width, int height);

}  // namespace skin
