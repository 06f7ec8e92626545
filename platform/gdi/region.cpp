/*
 * Keeps a set of pixels as bands ordered top to bottom, each covering rows [top, bottom) with
 * sorted, disjoint, non-touching spans [left, right), and no two touching bands with equal spans.
 * fromRects builds that form by a sweep, fromRegionData decodes little-endian rectangle records
 * for it, and toRegionData writes it back out. Set operations go through combineBands, which cuts
 * both band lists into row intervals and merges their spans with combineSpans. unite and subtract
 * splice the result into place and coalesce its ends, while intersect rebuilds all bands. Queries
 * binary-search bands by bottom and spans by right.
 */
#include "platform/gdi/region.h"

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gdi {

namespace {

// Sizes of the header and of one rectangle record (four 32-bit values), and the one data type read
// and written.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kRectSize = 16;
constexpr std::uint32_t kRectanglesType = 1;

// Little-endian, low byte first: bytes 04 03 02 01 give 0x01020304. The caller keeps at + 3 inside
// data.
std::uint32_t readU32(std::span<const std::uint8_t> data, std::size_t at) {
  return std::uint32_t(data[at]) | (std::uint32_t(data[at + 1]) << 8) | (std::uint32_t(data[at + 2]) << 16) |
         (std::uint32_t(data[at + 3]) << 24);
}

// Copies the bits into a signed value, so 0xFFFFFFFF reads as -1.
int readI32(std::span<const std::uint8_t> data, std::size_t at) {
  const std::uint32_t u = readU32(data, at);
  std::int32_t value;
  std::memcpy(&value, &u, sizeof value);
  return value;
}

void writeU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t((v >> shift) & 0xFF));
}

void writeI32(std::vector<std::uint8_t>& out, int v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  writeU32(out, u);
}

// Merges two sorted lists of disjoint, non-touching spans by walking their edges in order;
// a span of the result starts where op(inA, inB) becomes true and ends where it becomes false,
// so touching pieces come out joined.
template <typename SpanT, typename Combine>
void combineSpans(const std::vector<SpanT>& a, const std::vector<SpanT>& b, Combine op, std::vector<SpanT>& out) {
  out.clear();
  const std::size_t edgesA = a.size() * 2;
  const std::size_t edgesB = b.size() * 2;
  // Edge k is the left of span k/2 when k is even and its right when odd, which ascends for a
  // sorted disjoint list.
  auto edgeOf = [](const std::vector<SpanT>& spans, std::size_t k) {
    return (k & 1) ? spans[k / 2].right : spans[k / 2].left;
  };
  std::size_t ia = 0;
  std::size_t ib = 0;
  bool inA = false;
  bool inB = false;
  bool inside = false;
  int start = 0;
  while (ia < edgesA || ib < edgesB) {
    const int nextA = ia < edgesA ? edgeOf(a, ia) : INT_MAX;
    const int nextB = ib < edgesB ? edgeOf(b, ib) : INT_MAX;
    const int x = std::min(nextA, nextB);
    // Edges of both lists at the same x are taken in one step before op is asked: uniting {0,5}
    // with {5,9} turns inA off and inB on together at 5, op stays true, and one span {0,9} comes
    // out.
    if (ia < edgesA && nextA == x) {
      inA = !inA;
      ++ia;
    }
    if (ib < edgesB && nextB == x) {
      inB = !inB;
      ++ib;
    }
    const bool now = op(inA, inB);
    if (now != inside) {
      if (now) {
        start = x;
      } else {
        out.push_back({start, x});
      }
      inside = now;
    }
  }
}

}  // namespace

Region::Region(const Rect& rect) {
  if (!rect.isEmpty()) bands_.push_back(Band{rect.top, rect.bottom, {Span{rect.left, rect.right}}});
}

Region Region::fromRects(std::span<const Rect> rects) {
  // A sweep from top to bottom. The rectangles active between two successive top or bottom
  // edges make one band: their x extents, kept sorted by left, merge into its spans; bands
  // with equal spans that touch are joined.
  std::vector<Rect> sorted;
  sorted.reserve(rects.size());
  // Empty rectangles are dropped, so every active rectangle gives a real span.
  for (const Rect& r : rects) {
    if (!r.isEmpty()) sorted.push_back(r);
  }
  Region region;
  if (sorted.empty()) return region;
  auto byTop = [](const Rect& a, const Rect& b) { return a.top < b.top; };
  // Rectangles in scan order (as a mask gives them) need no sorting.
  if (!std::is_sorted(sorted.begin(), sorted.end(), byTop)) std::stable_sort(sorted.begin(), sorted.end(), byTop);

  struct Active {
    int left;
    int right;
    int bottom;
  };
  std::vector<Active> active;  // sorted by left
  std::vector<Span> spans;
  std::size_t next = 0;
  int top = sorted.front().top;
  // Example with Rect{left, top, right, bottom} {0,0,10,10} and {5,5,15,15}: at top 0 the next top
  // 5 ends band [0,5) with {0,10}; at 5 both are active and merge to {0,15}, and the first bottom
  // ends [5,10); the first leaves and [10,15) gets {5,15}; then nothing is active or coming and
  // the sweep stops.
  while (true) {
    for (; next < sorted.size() && sorted[next].top == top; ++next) {
      const Rect& r = sorted[next];
      // Inserting after equal lefts keeps active sorted by left, which the merge below relies on.
      auto at = std::upper_bound(active.begin(), active.end(), r.left,
                                 [](int left, const Active& a) { return left < a.left; });
      active.insert(at, Active{r.left, r.right, r.bottom});
    }
    // The band ends at the nearest bottom of an active rectangle or top of a coming one.
    int bottom = next < sorted.size() ? sorted[next].top : INT_MAX;
    spans.clear();
    Span current{active.front().left, active.front().right};
    for (const Active& a : active) {
      bottom = std::min(bottom, a.bottom);
      // Touching extents join too: {0,5} and {5,9} make {0,9}.
      if (a.left <= current.right) {
        current.right = std::max(current.right, a.right);
      } else {
        spans.push_back(current);
        current = {a.left, a.right};
      }
    }
    spans.push_back(current);
    auto& bands = region.bands_;
    // After a gap the new top differs from the last bottom, so a new band starts.
    if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans) {
      bands.back().bottom = bottom;
    } else {
      bands.push_back(Band{top, bottom, spans});
    }
    std::erase_if(active, [bottom](const Active& a) { return a.bottom <= bottom; });
    if (active.empty()) {
      if (next == sorted.size()) break;
      top = sorted[next].top;  // a gap between rectangles
    } else {
      top = bottom;
    }
  }
  return region;
}

Region Region::fromRegionData(std::span<const std::uint8_t> data) {
  if (data.size() < kHeaderSize) {
    throw std::invalid_argument("region data of " + std::to_string(data.size()) +
                                " bytes is shorter than its 32-byte header");
  }
  const std::uint32_t headerSize = readU32(data, 0);
  if (headerSize != kHeaderSize) {
    throw std::invalid_argument("region data header size is " + std::to_string(headerSize) + ", not 32");
  }
  const std::uint32_t type = readU32(data, 4);
  if (type != kRectanglesType) {
    throw std::invalid_argument("region data type is " + std::to_string(type) + ", not 1 (rectangles)");
  }
  // Held in 64 bits and checked against what fits after the header without multiplying; 64 bytes
  // hold (64 - 32) / 16 = 2 rectangles. Past this check each read stays inside data.
  const std::uint64_t count = readU32(data, 8);
  if (count > (data.size() - kHeaderSize) / kRectSize) {
    throw std::invalid_argument("region data names " + std::to_string(count) + " rectangles but holds " +
                                std::to_string((data.size() - kHeaderSize) / kRectSize));
  }
  std::vector<Rect> rects;
  rects.reserve(std::size_t(count));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kRectSize;
    rects.push_back(Rect{readI32(data, at), readI32(data, at + 4), readI32(data, at + 8), readI32(data, at + 12)});
  }
  return fromRects(rects);
}

// Top and bottom come from the first and last band since bands are ordered; left and right from
// each band's first and last span since spans are sorted.
Rect Region::bounds() const {
  if (bands_.empty()) return Rect{};
  Rect r{INT_MAX, bands_.front().top, INT_MIN, bands_.back().bottom};
  for (const Band& band : bands_) {
    r.left = std::min(r.left, band.spans.front().left);
    r.right = std::max(r.right, band.spans.back().right);
  }
  return r;
}

bool Region::contains(Point p) const {
  // The first band whose bottom is below y: with bands [0,5) and [5,10), y = 5 lands in the
  // second, as bottoms are out.
  auto band = std::lower_bound(bands_.begin(), bands_.end(), p.y,
                               [](const Band& b, int y) { return b.bottom <= y; });
  if (band == bands_.end() || band->top > p.y) return false;
  auto span = std::lower_bound(band->spans.begin(), band->spans.end(), p.x,
                               [](const Span& s, int x) { return s.right <= x; });
  return span != band->spans.end() && span->left <= p.x;
}

bool Region::intersects(const Rect& rect) const {
  if (rect.isEmpty()) return false;
  // Walks from the first band reaching below rect.top until one starts at rect.bottom; in each,
  // the first span ending right of rect.left overlaps if it starts left of rect.right.
  auto band = std::lower_bound(bands_.begin(), bands_.end(), rect.top,
                               [](const Band& b, int y) { return b.bottom <= y; });
  for (; band != bands_.end() && band->top < rect.bottom; ++band) {
    auto span = std::lower_bound(band->spans.begin(), band->spans.end(), rect.left,
                                 [](const Span& s, int x) { return s.right <= x; });
    if (span != band->spans.end() && span->left < rect.right) return true;
  }
  return false;
}

template <typename Combine>
void Region::combineBands(std::span<const Band> a, std::span<const Band> b, Combine op, std::vector<Band>& out) {
  static const std::vector<Span> kNone;
  std::vector<Span> spans;
  std::size_t i = 0;
  std::size_t j = 0;
  int y = INT_MIN;
  while (i < a.size() || j < b.size()) {
    const int topA = i < a.size() ? a[i].top : INT_MAX;
    const int topB = j < b.size() ? b[j].top : INT_MAX;
    // y never moves back: once an a band ends at 10 inside a b band [5,15), the tops' minimum is 5
    // but y stays 10, so the rest of that b band starts there.
    y = std::max(y, std::min(topA, topB));
    const bool inA = i < a.size() && a[i].top <= y;
    const bool inB = j < b.size() && b[j].top <= y;
    // The piece ends at the nearest edge ahead in either list, the bottom of a band covering y or
    // a top still to come: bands [0,10) and [5,15) give pieces [0,5), [5,10) and [10,15).
    int end = INT_MAX;
    if (i < a.size()) end = std::min(end, inA ? a[i].bottom : a[i].top);
    if (j < b.size()) end = std::min(end, inB ? b[j].bottom : b[j].top);
    combineSpans(inA ? a[i].spans : kNone, inB ? b[j].spans : kNone, op, spans);
    // Empty pieces are left out, which can leave vertical gaps; a piece touching the last band
    // with equal spans extends it.
    if (!spans.empty()) {
      if (!out.empty() && out.back().bottom == y && out.back().spans == spans) {
        out.back().bottom = end;
      } else {
        out.push_back(Band{y, end, spans});
      }
    }
    y = end;
    if (inA && a[i].bottom == y) ++i;
    if (inB && b[j].bottom == y) ++j;
  }
}

template <typename Combine>
void Region::combineInPlace(const Region& other, Combine op) {
  // Callers pass a non-empty other. Bands outside its vertical extent meet only empty rows of
  // other, where a || false and a && !false both equal a, so they stay and only the bands between
  // first and last are recombined; intersect would clear them, so it does not come here.
  const int top = other.bands_.front().top;
  const int bottom = other.bands_.back().bottom;
  const auto first = std::lower_bound(bands_.begin(), bands_.end(), top,
                                      [](const Band& b, int y) { return b.bottom <= y; });
  const auto last = std::lower_bound(first, bands_.end(), bottom,
                                     [](const Band& b, int y) { return b.top < y; });
  const std::size_t firstIndex = std::size_t(first - bands_.begin());
  std::vector<Band> combined;
  combineBands(std::span<const Band>(first, last), other.bands_, op, combined);
  const std::size_t count = combined.size();
  const auto at = bands_.erase(first, last);
  bands_.insert(at, std::make_move_iterator(combined.begin()), std::make_move_iterator(combined.end()));
  // Only the joins at either end of the replaced bands can need coalescing.
  const std::size_t from = firstIndex > 0 ? firstIndex - 1 : 0;
  coalesce(from, firstIndex + count);
}

// write is the last kept band; each read band either extends it, when they touch with equal spans,
// or moves into the next slot, and the slots left over up to last are erased.
void Region::coalesce(std::size_t first, std::size_t last) {
  if (bands_.size() < 2 || first >= last) return;
  last = std::min(last, bands_.size() - 1);
  std::size_t write = first;
  for (std::size_t read = first + 1; read <= last; ++read) {
    Band& kept = bands_[write];
    if (kept.bottom == bands_[read].top && kept.spans == bands_[read].spans) {
      kept.bottom = bands_[read].bottom;
    } else if (++write != read) {
      bands_[write] = std::move(bands_[read]);
    }
  }
  bands_.erase(bands_.begin() + std::ptrdiff_t(write + 1), bands_.begin() + std::ptrdiff_t(last + 1));
}

Region& Region::unite(const Region& other) {
  if (other.bands_.empty() || this == &other) return *this;
  if (bands_.empty()) {
    bands_ = other.bands_;
    return *this;
  }
  combineInPlace(other, [](bool a, bool b) { return a || b; });
  return *this;
}

Region& Region::intersect(const Region& other) {
  if (this == &other) return *this;
  if (bands_.empty() || other.bands_.empty()) {
    bands_.clear();
    return *this;
  }
  std::vector<Band> result;
  combineBands(bands_, other.bands_, [](bool a, bool b) { return a && b; }, result);
  bands_ = std::move(result);
  return *this;
}

Region& Region::subtract(const Region& other) {
  if (this == &other) {
    bands_.clear();
    return *this;
  }
  if (bands_.empty() || other.bands_.empty()) return *this;
  combineInPlace(other, [](bool a, bool b) { return a && !b; });
  return *this;
}

// Moving every edge by the same amount keeps the form canonical, so nothing needs coalescing.
Region& Region::offset(int dx, int dy) {
  for (Band& band : bands_) {
    band.top += dy;
    band.bottom += dy;
    for (Span& span : band.spans) {
      span.left += dx;
      span.right += dx;
    }
  }
  return *this;
}

// Because the form is canonical, equal pixel sets have equal bands.
bool operator==(const Region& a, const Region& b) { return a.bands_ == b.bands_; }

std::vector<Rect> Region::rects() const {
  std::vector<Rect> out;
  for (const Band& band : bands_) {
    for (const Span& span : band.spans) out.push_back(Rect{span.left, band.top, span.right, band.bottom});
  }
  return out;
}

// Header: header size, type, rectangle count, rectangle bytes (count times 16), bounding
// rectangle; an empty region writes only the header with count 0.
std::vector<std::uint8_t> Region::toRegionData() const {
  const std::vector<Rect> list = rects();
  const Rect box = bounds();
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + list.size() * kRectSize);
  writeU32(out, std::uint32_t(kHeaderSize));
  writeU32(out, kRectanglesType);
  writeU32(out, std::uint32_t(list.size()));
  writeU32(out, std::uint32_t(list.size() * kRectSize));
  for (int v : {box.left, box.top, box.right, box.bottom}) writeI32(out, v);
  for (const Rect& r : list) {
    for (int v : {r.left, r.top, r.right, r.bottom}) writeI32(out, v);
  }
  return out;
}

}  // namespace gdi
