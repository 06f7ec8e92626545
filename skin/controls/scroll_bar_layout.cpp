/*
 * Lays out a scroll bar's arrow buttons, track and thumb, and maps a thumb offset back to a
 * position. Without skin geometry the parts come from fixed sizes. With it, the skin's track
 * stretches by the difference between the bar's size and the skin's, and buttons lying beyond the
 * skin's corner mark move by that difference. The thumb's length is page over span of the track,
 * never below a fixed length; its centre travels between points half a thumb in from each track
 * end. Both directions round halves to even.
 */
#include "skin/controls/scroll_bar_layout.h"

#include <algorithm>
#include <cmath>

namespace skin {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0.
int RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest > 0.5) return int(down) + 1;
  if (rest < 0.5) return int(down);
  return int(std::fmod(down, 2.0) == 0 ? down : down + 1);
}

int ClampScrollPosition(const ScrollBarRange& range, int value) {
  // With a page, the last position is max - pageSize + 1; with min 0, max 99 and page 10, that is
  // 90.
  const int upper = range.pageSize != 0 ? range.max - range.pageSize + 1 : range.max;
  return std::max(range.min, std::min(value, upper));
}

namespace {

Rect Offset(Rect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The thumb's share of the travel: how far the position stands in the range.
double ThumbFraction(const ScrollBarRange& r, bool horizontal) {
  // A divisor of zero or less means the page covers the range; the thumb then sits at the end for
  // a horizontal bar and at the start for a vertical one.
  if (r.pageSize == 0) return r.max == r.min ? 0.0 : double(r.position - r.min) / double(r.max - r.min);
  const int divisor = r.max - r.pageSize + 1 - r.min;
  if (divisor > 0) return double(r.position - r.min) / double(divisor);
  return horizontal ? 1.0 : 0.0;
}

int ThumbLength(const ScrollBarRange& r, int trackLength, int fixedLength) {
  if (r.pageSize == 0) return fixedLength;
  const int span = r.max - r.min + 1;
  // A track of 100 with page 10 over a span of 100 gives 10, which is raised to the fixed length
  // if that is larger.
  const int proportional = span == 0 ? 0 : RoundHalfEven(double(trackLength) * r.pageSize / span);
  return std::max(fixedLength, proportional);
}

}  // namespace

ScrollBarLayout CalcScrollBarLayout(const ScrollBarLayoutInput& in) {
  ScrollBarLayout out;
  const bool h = in.horizontal;
  Rect& up = out.parts[1];
  Rect& down = out.parts[2];
  int fixedThumb = kScrollBarMinThumb;
  int thumbBreadth = 0;
  if (in.skin == nullptr) {
    constexpr int b = kScrollBarButtonSize;
    if (h) {
      const int w = in.width - in.bothMarkerWidth;
      down = {1, 1, b, in.height - 1};
      up = {w - b, 1, w - 1, in.height - 1};
      out.trackRect = {b, 1, w - b, in.height - 1};
    } else {
      down = {1, 1, in.width - 1, b};
      up = {1, in.height - b, in.width - 1, in.height - 1};
      out.trackRect = {1, b, in.width - 1, in.height - b};
    }
  } else {
    const ScrollBarSkinGeometry& s = *in.skin;
    if (h) {
      const int dw = in.width - s.skinWidth;
      out.trackRect = s.trackArea;
      out.trackRect.right += dw;
      up = s.upButton.left > s.rightTop.x ? Offset(s.upButton, dw, 0) : s.upButton;
      down = s.downButton.left > s.rightTop.x ? Offset(s.downButton, dw, 0) : s.downButton;
      fixedThumb = s.thumbWidth;
      thumbBreadth = s.thumbHeight;
    } else {
      const int dh = in.height - s.skinHeight;
      out.trackRect = s.trackArea;
      out.trackRect.bottom += dh;
      up = s.upButton.top > s.leftBottom.y ? Offset(s.upButton, 0, dh) : s.upButton;
      down = s.downButton.top > s.leftBottom.y ? Offset(s.downButton, 0, dh) : s.downButton;
      fixedThumb = s.thumbHeight;
      thumbBreadth = s.thumbWidth;
    }
  }
  const Rect& t = out.trackRect;
  const int trackStart = h ? t.left : t.top;
  const int trackEnd = h ? t.right : t.bottom;
  const int trackLength = trackEnd - trackStart;
  // A page thumb never grows past its track (a page larger than the range fills the track).
  const int length = std::min(ThumbLength(in.range, trackLength, fixedThumb), std::max(trackLength, fixedThumb));
  const int half = length / 2;
  out.thumbLength = length;
  out.thumbTravelStart = trackStart + half;
  out.thumbTravelEnd = trackEnd - half;
  // thumbPos is an offset from thumbTravelStart, not a track coordinate.
  out.thumbPos = RoundHalfEven((out.thumbTravelEnd - out.thumbTravelStart) * ThumbFraction(in.range, h));
  // A thumb longer than its track would cover the arrow buttons and take their presses.
  if (length > trackLength) return out;
  const int from = out.thumbTravelStart + out.thumbPos - half;
  const int to = out.thumbTravelStart + out.thumbPos + half;
  Rect& thumb = out.parts[0];
  if (in.skin == nullptr) {
    thumb = h ? Rect{from, t.top, to, t.bottom} : Rect{t.left, from, t.right, to};
  } else if (h) {
    // A skinned thumb keeps the skin's breadth and is centred across the track.
    const int top = t.top + HeightOfRect(t) / 2 - thumbBreadth / 2;
    thumb = {from, top, to, top + thumbBreadth};
  } else {
    const int left = t.left + WidthOfRect(t) / 2 - thumbBreadth / 2;
    thumb = {left, from, left + thumbBreadth, to};
  }
  return out;
}

int ScrollPositionFromOffset(const ScrollBarLayout& layout, const ScrollBarRange& range, int offset) {
  const int travel = layout.thumbTravelEnd - layout.thumbTravelStart;
  const double f = travel <= 0 ? 0.0 : std::clamp(double(offset) / travel, 0.0, 1.0);
  // The span matches ClampScrollPosition's upper bound, so the end of the travel maps to max -
  // page + 1; with 0, 99 and page 10, that is 90.
  const int span = range.pageSize != 0 ? range.max - range.min - range.pageSize + 1 : range.max - range.min;
  return range.min + RoundHalfEven(span * f);
}

}  // namespace skin
