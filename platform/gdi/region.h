// Regions: sets of pixels made of rectangles, kept in a canonical banded form (rows of equal
// vertical extent, each a sorted list of disjoint spans), so that equal sets compare equal.
// They shape windows and clip painting.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"

namespace gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& rect);
  // The union of the rectangles (empty ones are ignored).
  static Region fromRects(std::span<const Rect> rects);
  // From platform region data: a 32-byte header (header size 32, type 1, rectangle count,
  // region size, bounding rectangle) followed by the rectangles of 16 bytes each, all
  // little-endian 32-bit values. Throws std::invalid_argument on malformed data (short data,
  // another header size or type, more rectangles than the data holds). Bytes after the last
  // rectangle are allowed; the header's region size and bounding rectangle are not used.
  static Region fromRegionData(std::span<const std::uint8_t> data);

  bool empty() const { return bands_.empty(); }
  Rect bounds() const;
  // Left and top edges of each rectangle are in, right and bottom edges out.
  bool contains(Point p) const;
  bool contains(int x, int y) const { return contains(Point{x, y}); }
  // Whether any pixel of the rectangle is in the region.
  bool intersects(const Rect& rect) const;

  Region& unite(const Region& other);
  Region& intersect(const Region& other);
  Region& subtract(const Region& other);
  Region& offset(int dx, int dy);

  friend Region operator|(Region a, const Region& b) { return a.unite(b); }
  friend Region operator&(Region a, const Region& b) { return a.intersect(b); }
  friend Region operator-(Region a, const Region& b) { return a.subtract(b); }
  friend bool operator==(const Region& a, const Region& b);

  // The rectangles back out, top to bottom and left to right, disjoint.
  std::vector<Rect> rects() const;
  // The same rectangles as platform region data (see fromRegionData).
  std::vector<std::uint8_t> toRegionData() const;

  // Calls visit(const Rect&) for each part of the region inside area, top to bottom and left
  // to right, without allocating: the drawing calls walk their clip this way.
  template <typename Visit>
  void forEachRectIn(const Rect& area, Visit&& visit) const;

 private:
  struct Span {
    int left;
    int right;
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int top;
    int bottom;
    std::vector<Span> spans;
    friend bool operator==(const Band&, const Band&) = default;
  };
  std::vector<Band> bands_;

  // Combines bands a and b with the set operation op(inA, inB) into out (canonical bands).
  template <typename Combine>
  static void combineBands(std::span<const Band> a, std::span<const Band> b, Combine op,
                           std::vector<Band>& out);
  // Replaces the bands that other's vertical extent touches by their combination with other;
  // the bands above and below are kept as they are (unite and subtract leave them alone).
  template <typename Combine>
  void combineInPlace(const Region& other, Combine op);
  // Joins neighbouring bands with equal spans between band indexes first and last (inclusive).
  void coalesce(std::size_t first, std::size_t last);
};

template <typename Visit>
void Region::forEachRectIn(const Rect& area, Visit&& visit) const {
  if (area.isEmpty()) return;
  auto band = std::lower_bound(bands_.begin(), bands_.end(), area.top,
                               [](const Band& b, int y) { return b.bottom <= y; });
  for (; band != bands_.end() && band->top < area.bottom; ++band) {
    const int top = std::max(band->top, area.top);
    const int bottom = std::min(band->bottom, area.bottom);
    auto span = std::lower_bound(band->spans.begin(), band->spans.end(), area.left,
                                 [](const Span& s, int x) { return s.right <= x; });
    for (; span != band->spans.end() && span->left < area.right; ++span) {
      visit(Rect{std::max(span->left, area.left), top, std::min(span->right, area.right), bottom});
    }
  }
}

}  // namespace gdi
