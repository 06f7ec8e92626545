// Geometry of skin images: the rectangle and point helpers every skin drawing uses, and the
// two geometries of one skin image, where it lies in its picture and how it maps onto a target
// of another size.
#pragma once

#include "platform/gdi/geometry.h"

namespace skin {

using gdi::Point;
using gdi::Rect;

inline constexpr int WidthOfRect(const Rect& r) { return r.right - r.left; }
inline constexpr int HeightOfRect(const Rect& r) { return r.bottom - r.top; }
// A rectangle is null when it covers no pixel.
inline constexpr bool IsEmptyRect(const Rect& r) { return WidthOfRect(r) < 1 || HeightOfRect(r) < 1; }
// A point is null when either coordinate is 0 (a skin leaves unused points at 0,0).
inline constexpr bool IsZeroPoint(const Point& p) { return p.x == 0 || p.y == 0; }
inline constexpr bool RectsEqual(const Rect& a, const Rect& b) { return a == b; }
inline constexpr Rect ZeroRect() { return Rect{0, 0, 0, 0}; }
// Edges included on all four sides.
inline constexpr bool PointInsideRect(const Rect& r, const Point& p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
// Both corners of a inside b by the platform's point test (right and bottom edges outside).
inline constexpr bool RectInsideRect(const Rect& a, const Rect& b) {
  return b.contains(a.topLeft()) && b.contains(a.bottomRight());
}

// Where one skin image lies in its picture: the source rectangle sr, and the four corner
// points and the client rectangle relative to sr's top-left corner.
struct SkinGeometry {
  Rect sr;
  Point lt, rt, lb, rb;
  Rect cl;
};

// The same image laid out on a target of width x height: the corner points and client
// rectangle moved with the growth of the target over the source rectangle.
struct TargetGeometry {
  Point lt, rt, lb, rb;
  Rect cl;
  int width = 0;
  int height = 0;
};

// The target geometry for a target of width x height: left and top parts stay where they are,
// right and bottom parts move with the size difference.
inline constexpr TargetGeometry TargetGeometryFor(const SkinGeometry& g, int width, int height) {
  const int dw = width - WidthOfRect(g.sr);
  const int dh = height - HeightOfRect(g.sr);
  return TargetGeometry{g.lt,
                        {g.rt.x + dw, g.rt.y},
                        {g.lb.x, g.lb.y + dh},
                        {g.rb.x + dw, g.rb.y + dh},
                        {g.cl.left, g.cl.top, g.cl.right + dw, g.cl.bottom + dh},
                        width,
                        height};
}

}  // namespace skin
