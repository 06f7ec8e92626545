// Regions: sets of pixels made of rectangles, kept in a canonical banded form (rows of equal
// vertical extent, each a sorted list of disjoint spans), so that equal sets compare equal.
// They shape windows and clip painting.
#pragma once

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
  // little-endian 32-bit values. Throws std::invalid_argument on malformed data.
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

  template <typename Combine>
  static Region combine(const Region& a, const Region& b, Combine op);
  void coalesce();
};

}  // namespace gdi
