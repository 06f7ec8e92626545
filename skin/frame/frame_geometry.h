// Geometry of a skinned frame as pure functions of the skin's frame values and the window's
// size: where the corner points, client area, caption, button row, mask rectangle and hit-test
// points lie in window coordinates, how large the non-client area is, the minimum frame size,
// and the hit-test codes of points on the frame. Nothing here touches a window or a picture.
#pragma once

#include <functional>
#include <span>

#include "platform/gdi/geometry.h"

namespace skin {

class TbsSkinData;

// The [FORMINFO] values the frame is laid out from, with the frame picture's size.
struct FrameSkinInfo {
  int pictureWidth = 0;   // W
  int pictureHeight = 0;  // H
  gdi::Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  gdi::Rect clientrect;
  gdi::Rect maskrectarea;
  gdi::Point hittestlefttoppoint, hittestrighttoppoint, hittestleftbottompoint, hittestrightbottompoint;
  gdi::Rect buttonsrect;
  gdi::Rect captionrect;
  int buttonsoffset = 0;
  bool buttonsinleft = false;
  int borderwidth = 0;
};
FrameSkinInfo FrameSkinInfoOf(const TbsSkinData& skin);

// The frame laid out for one window size (window coordinates).
struct FrameGeometry {
  int width = 0;
  int height = 0;
  gdi::Point leftTop, rightTop, leftBottom, rightBottom;
  gdi::Rect clientRect;
  gdi::Rect captionRect;
  gdi::Rect buttonsRect;
  int buttonsOffset = 0;
  bool buttonsInLeft = false;
  gdi::Rect maskRectArea;
  gdi::Point hitLeftTop, hitRightTop, hitLeftBottom, hitRightBottom;
};

// Everything left of the right-top point and above the left-bottom point keeps its picture
// coordinates; what lies right or below moves with the window's right or bottom edge. A button
// row whose left lies beyond the picture's middle is anchored to the right edge.
FrameGeometry CalcFrameGeometry(const FrameSkinInfo& skin, int width, int height);

// The client rectangle inside a proposed window rectangle (same coordinates): the skin's frame
// widths taken off each side, or the unskinned frame's (3 around and its caption, see
// DefaultCaptionHeight). Right and bottom are never left of / above left and top.
gdi::Rect SkinnedClientRect(const FrameSkinInfo& skin, gdi::Rect proposed);
gdi::Rect DefaultClientRect(gdi::Rect proposed, bool toolWindow, int dpi);

// The caption height of the unskinned frame at a density: 19 pixels at 96 dots per inch (15 for
// tool windows), grown with the density so that the caption's text, drawn at the window's
// density, fits. Its buttons are squares two pixels less.
constexpr int DefaultCaptionHeight(bool toolWindow, int dpi) { return ((toolWindow ? 15 : 19) * dpi + 48) / 96; }
constexpr int DefaultCaptionButtonSize(bool toolWindow, int dpi) { return DefaultCaptionHeight(toolWindow, dpi) - 2; }

// The size limits of the frame. minWidth/minHeight are the frame's own MinWidth/MinHeight
// properties (0: none); rolled up or minimized frames ignore them.
struct FrameSizeRules {
  bool skinned = false;
  bool toolWindow = false;
  bool minimized = false;
  bool rolledUp = false;
  int minWidth = 0;
  int minHeight = 0;
  int dpi = 96;  // the window's density (the unskinned caption grows with it)
};
int MinFrameWidth(const FrameSkinInfo& skin, const FrameSizeRules& rules);
int MinFrameHeight(const FrameSkinInfo& skin, const FrameSizeRules& rules);

// Windows' hit-test codes the frame answers.
enum FrameHitCode : int {
  kHtClient = 1,
  kHtCaption = 2,
  kHtLeft = 10,
  kHtRight = 11,
  kHtTop = 12,
  kHtTopLeft = 13,
  kHtTopRight = 14,
  kHtBottom = 15,
  kHtBottomLeft = 16,
  kHtBottomRight = 17,
  kHtObject = 19,
};

// What a hit test needs to know of the frame's state besides its geometry.
struct FrameHitState {
  bool sizeable = false;             // BorderStyle bsSizeable or bsSizeToolWin
  bool maximized = false;
  bool rolledUpOrMinimized = false;
  bool hotObject = false;            // an object is lit (HotObject is not -1)
  bool inSizeMove = false;
  std::span<const gdi::Rect> captionRects;  // ObjectRect of every caption object
};

// Whether a window point lies inside the window's shape (the mask); used only near the edge.
using FrameShapeTest = std::function<bool(gdi::Point)>;

// The skinned hit test of point p (window coordinates) on a window of geometry.width x height.
// shapeTest is empty for a skin without a mask.
int SkinHitTest(const FrameSkinInfo& skin, const FrameGeometry& geometry, const FrameShapeTest& shapeTest,
                gdi::Point p, const FrameHitState& state);

// The hit test of the unskinned frame: 3-pixel sizing borders, the default caption rectangle
// and the client area (3, C + 3, w - 3, h - 3).
int DefaultHitTest(int width, int height, int captionHeight, const gdi::Rect& defaultCaption, gdi::Point p,
                   const FrameHitState& state);

}  // namespace skin
