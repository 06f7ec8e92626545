// The skinned edit box's geometry as pure functions: how far the frame reaches into the
// window on each side, where the text area and the frame button lie, and the height a size
// change is held to.
#pragma once

#include "skin/data/raster_geometry.h"

namespace skin {

// What the geometry needs of the box and its "edit" record (skinned is false while unskinned).
struct EditGeometryInput {
  bool skinned = false;
  bool useSkinFont = true;
  bool buttonMode = false;
  int width = 0;
  int height = 0;
  Rect skinRect;        // "skinrect"
  Rect skinClientRect;  // "clientrect"
  Rect buttonRect;      // "buttonrect"
  int rightPartWidth = 0;  // width of "skinrect" - "righttoppoint".x
};

struct EditRects {
  Rect editArea;    // the text area in window coordinates
  Rect buttonRect;  // the frame button in window coordinates (empty without button mode)
};

// The client area inside a window of the input's size.
Rect EditClientArea(const EditGeometryInput& in);
EditRects CalcEditRects(const EditGeometryInput& in);
// The height a requested size is held to: fontHeight (the font-based height) without
// UseSkinFont, the skin's height when skinned with it, the request otherwise.
int EditBoundsHeight(const EditGeometryInput& in, int requested, int fontHeight);

}  // namespace skin
