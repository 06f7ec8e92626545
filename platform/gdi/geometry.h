// Points, sizes and rectangles of the drawing layer. Rectangles are left, top, right, bottom
// with the right and bottom edges excluded, as every drawing call of the platform treats them.
#pragma once

#include <algorithm>

namespace gdi {

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect fromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }
  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr Point topLeft() const { return {left, top}; }
  constexpr Point bottomRight() const { return {right, bottom}; }
  // Empty when it covers no pixel.
  constexpr bool isEmpty() const { return right <= left || bottom <= top; }
  // The platform's point-in-rectangle test: left and top edges in, right and bottom out.
  constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr Rect offsetBy(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Rect inflatedBy(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  // The common part; an empty rectangle (all zero) when they do not overlap.
  constexpr Rect intersection(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.isEmpty() ? Rect{} : r;
  }
  // The smallest rectangle holding both; empty rectangles do not count.
  constexpr Rect boundingUnion(const Rect& o) const {
    if (isEmpty()) return o.isEmpty() ? Rect{} : o;
    if (o.isEmpty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gdi
