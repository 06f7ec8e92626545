// Where the frame's objects go for one window size, as a pure function of the skin's frame
// values, the frame laid out for that size (frame_geometry.h) and what each object is. Nothing
// here touches a window, a picture or an object itself.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"
#include "skin/data/skin_types.h"
#include "skin/frame/frame_geometry.h"

namespace skin {

// What the layout needs to know of one frame object.
struct FrameObjectSlot {
  gdi::Rect skinRect;  // the object's image: in the frame picture, or in a picture of its own
  // The image lies in a picture of its own ("skinrectinapicture"): the object is not part of
  // the frame picture and, if it is a visible caption button, sits in the button row.
  bool ownPicture = false;
  std::optional<TbsSkinCommand> command;  // a standard button's or an animation's command
  bool visible = true;
  bool caption = false;  // a caption object
  gdi::Rect objectRect;  // where the object is now; kept when the layout does not place it
};

// The objects' rectangles in window coordinates, one per slot, in the slots' order.
//
// An object of the frame picture keeps its place relative to the corner its image lies in: in
// the top-left part it stays, in the top-right part it moves with the right edge, in the
// bottom-left part with the bottom edge, in the bottom-right part with both; an image that
// reaches from one part into another stretches (top-left to bottom-right: both ways; to
// top-right or from bottom-left to bottom-right: in width; to bottom-left or from top-right
// to bottom-right: in height). An image in none of those places keeps its picture place.
//
// The visible own-picture buttons line up in the button row ("buttonsrect", else the caption
// rectangle) from its right edge leftwards, "buttonsoffset" apart, or from its left edge when
// the buttons are on the left: close, maximize, minimize, roll-up, minimize-to-tray (the first
// of each), then every custom button. The system-menu button takes the small icon's size when
// sysMenuIcon is given. Without a button row, the caption ends before the row's buttons; with
// the buttons on the right the system-menu button sits at the caption rectangle's left and the
// caption starts after it, on the left it follows the buttons and the caption follows it.
std::vector<gdi::Rect> FrameObjectRects(const FrameSkinInfo& skin, const FrameGeometry& geometry,
                                        std::span<const FrameObjectSlot> objects,
                                        std::optional<gdi::Size> sysMenuIcon);

}  // namespace skin
