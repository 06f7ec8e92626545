// Where the parts of a scroll bar lie: the track, the thumb and the two arrow buttons for a bar
// of a given size, orientation, range and (when skinned) record geometry, the clamping of a
// position to the range, and the position a thumb offset stands for. Pure functions, so the
// rules are tested as tables; the scroll bar control runs them before every paint and press.
#pragma once

#include "platform/gdi/geometry.h"
#include "skin/data/raster_geometry.h"

namespace skin {

struct ScrollBarRange {
  int min = 0;
  int max = 100;
  int pageSize = 0;
  int position = 0;
};

// What a scroll bar record gives the layout, in the record's coordinates (relative to
// "skinrect"): the track and the two button rectangles, the picture's size, the corner points
// that say where the stretched middle starts, and the thumb picture's size.
struct ScrollBarSkinGeometry {
  Rect trackArea, upButton, downButton;
  int skinWidth = 0, skinHeight = 0;
  Point rightTop, leftBottom;
  int thumbWidth = 0, thumbHeight = 0;
};

struct ScrollBarLayoutInput {
  bool horizontal = true;
  int width = 0, height = 0;
  ScrollBarRange range;
  // Unskinned: the corner a horizontal bar leaves free for a vertical one (0 when not Both).
  int bothMarkerWidth = 0;
  // Null: the unskinned layout (17-pixel buttons, thumb at least 16 long).
  const ScrollBarSkinGeometry* skin = nullptr;
};

struct ScrollBarLayout {
  Rect trackRect;
  // Pieces by index: 0 thumb, 1 up button, 2 down button. The thumb is empty when the track is
  // shorter than the thumb's least length (the arrow buttons stay usable); a page thumb is at
  // most as long as the track.
  Rect parts[3];
  int thumbLength = 0;
  int thumbTravelStart = 0, thumbTravelEnd = 0;
  int thumbPos = 0;
};

inline constexpr int kScrollBarButtonSize = 17;
inline constexpr int kScrollBarMinThumb = 16;

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(double value);

// v clamped to [min, max - pageSize + 1] with a page, else to [min, max]; never below min.
int ClampScrollPosition(const ScrollBarRange& range, int value);

ScrollBarLayout CalcScrollBarLayout(const ScrollBarLayoutInput& in);

// The position a thumb offset d (pixels from the travel's start) stands for.
int ScrollPositionFromOffset(const ScrollBarLayout& layout, const ScrollBarRange& range, int offset);

}  // namespace skin
