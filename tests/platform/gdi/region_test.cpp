/*
 * Checks Region, a pixel set kept as rectangles, against a brute-force boolean grid.
 * expectRegionMatches rebuilds the set both from contains() and from rects(), and requires the
 * rectangles to be non-empty, disjoint, ordered, canonical and tightly bounded. Table cases and
 * seeded random cases compare union, intersection and difference with the cellwise boolean
 * operations. Further tests cover equality however a region was built, edge inclusion, intersects,
 * offset, operations on itself, and the region data format: little-endian words with a 32-byte
 * header, and rejection of malformed data.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <cstdint>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

namespace gdi {
namespace {

// A brute-force pixel set over a small window of the plane, the model the regions are checked
// against.
constexpr int kMin = -4;
constexpr int kMax = 28;
// kSide is 32. The window covers x and y from -4 up to but not including 28, and every rectangle
// fed to a model must stay inside it.
constexpr int kSide = kMax - kMin;

struct PixelSet {
  std::array<bool, kSide * kSide> in{};
  // Row-major index from the window's corner: (-4, -4) maps to 0 and (27, 27) to 31 * 32 + 31 =
  // 1023, the last of the 1024 cells.
  bool& at(int x, int y) { return in[std::size_t((y - kMin) * kSide + (x - kMin))]; }
  bool at(int x, int y) const { return in[std::size_t((y - kMin) * kSide + (x - kMin))]; }
  // Right and bottom are exclusive. A rectangle with right <= left or bottom <= top adds nothing,
  // because its loops never run, which is how the model treats empty rectangles.
  void add(const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) at(x, y) = true;
  }
  friend bool operator==(const PixelSet&, const PixelSet&) = default;
};

PixelSet modelOf(std::initializer_list<Rect> rects) {
  PixelSet set;
  for (const Rect& r : rects) set.add(r);
  return set;
}

template <typename Op>
PixelSet combineModels(const PixelSet& a, const PixelSet& b, Op op) {
  PixelSet out;
  // Both sets index the same window, so combining cell by cell gives the model of any set
  // operation.
  for (std::size_t i = 0; i < out.in.size(); ++i) out.in[i] = op(a.in[i], b.in[i]);
  return out;
}

// Checks that the region holds exactly the model's pixels, both through contains() and
// through its rectangles, and that the rectangles are disjoint, sorted and canonical.
void expectRegionMatches(const Region& region, const PixelSet& model) {
  PixelSet byContains;
  for (int y = kMin; y < kMax; ++y)
    for (int x = kMin; x < kMax; ++x) byContains.at(x, y) = region.contains(x, y);
  EXPECT_EQ(byContains, model);

  PixelSet byRects;
  const std::vector<Rect> rects = region.rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    ASSERT_FALSE(r.isEmpty());
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        // An overlap stops the check at the first shared pixel, since a pixel counted twice could
        // otherwise hide a missing one.
        ASSERT_FALSE(byRects.at(x, y)) << "rectangles overlap at " << x << "," << y;
        byRects.at(x, y) = true;
      }
    }
    if (i > 0) {
      const Rect& p = rects[i - 1];
      // Rectangles go top to bottom, and within a band of equal tops from left to right with a
      // gap. Because the test is p.right < r.left rather than <=, two rectangles that merely touch
      // in the same band count as unmerged.
      EXPECT_TRUE(p.top < r.top || (p.top == r.top && p.right < r.left)) << "rectangles out of order at " << i;
    }
  }
  EXPECT_EQ(byRects, model);
  // Canonical: rebuilding from its own rectangles gives the same bands.
  EXPECT_EQ(Region::fromRects(rects), region);

  Rect box{};
  // Folding boundingUnion from Rect{} means an empty region must report Rect{} as its bounds.
  for (const Rect& r : rects) box = box.boundingUnion(r);
  EXPECT_EQ(region.bounds(), box);
  EXPECT_EQ(region.empty(), rects.empty());
}

struct SetCase {
  const char* name;
  std::vector<Rect> a;
  std::vector<Rect> b;
};

// Each case names two rectangle lists inside the model window. The last case mixes in a rectangle
// of zero width and one with bottom above top, which must add no pixels.
const std::vector<SetCase> kSetCases = {
    {"overlapping squares", {{0, 0, 10, 10}}, {{5, 5, 15, 15}}},
    {"disjoint", {{0, 0, 3, 3}}, {{10, 10, 12, 14}}},
    {"touching side by side", {{0, 0, 5, 5}}, {{5, 0, 9, 5}}},
    {"touching above and below", {{0, 0, 5, 5}}, {{0, 5, 5, 8}}},
    {"hole in the middle", {{0, 0, 20, 20}}, {{5, 5, 10, 10}}},
    {"cross", {{8, 0, 12, 20}}, {{0, 8, 20, 12}}},
    {"identical", {{2, 3, 7, 9}}, {{2, 3, 7, 9}}},
    {"one empty", {{2, 3, 7, 9}}, {}},
    {"comb against bar", {{0, 0, 2, 10}, {4, 0, 6, 10}, {8, 0, 10, 10}}, {{1, 4, 9, 6}}},
    {"staircase", {{0, 0, 4, 4}, {2, 2, 6, 6}, {4, 4, 8, 8}}, {{3, 0, 5, 8}}},
    {"negative coordinates", {{-4, -4, 2, 2}}, {{-1, -3, 5, 0}}},
    {"empty rectangles ignored", {{5, 5, 5, 9}, {3, 3, 8, 1}, {1, 1, 4, 4}}, {{0, 0, 2, 2}}},
};

// gtest calls this to print a parameter, so failures show the case's name.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class RegionSetOperations : public testing::TestWithParam<SetCase> {};

TEST_P(RegionSetOperations, MatchPixelModel) {
  const SetCase& c = GetParam();
  PixelSet ma;
  PixelSet mb;
  for (const Rect& r : c.a) ma.add(r);
  for (const Rect& r : c.b) mb.add(r);
  const Region a = Region::fromRects(c.a);
  const Region b = Region::fromRects(c.b);
  expectRegionMatches(a, ma);
  expectRegionMatches(b, mb);
  expectRegionMatches(a | b, combineModels(ma, mb, [](bool x, bool y) { return x || y; }));
  expectRegionMatches(a & b, combineModels(ma, mb, [](bool x, bool y) { return x && y; }));
  expectRegionMatches(a - b, combineModels(ma, mb, [](bool x, bool y) { return x && !y; }));
  expectRegionMatches(b - a, combineModels(ma, mb, [](bool x, bool y) { return y && !x; }));
  // Equality is compared directly, which holds only because both results are canonical.
  EXPECT_EQ(a | b, b | a);
  EXPECT_EQ(a & b, b & a);
}

INSTANTIATE_TEST_SUITE_P(Table, RegionSetOperations, testing::ValuesIn(kSetCases),
                         [](const testing::TestParamInfo<SetCase>& param) {
                           std::string name = param.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(Region, RandomCombinationsMatchPixelModel) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coord(kMin, kMax - 1);
  auto randomRects = [&](int n) {
    std::vector<Rect> rects;
    for (int i = 0; i < n; ++i) {
      const int x0 = coord(random);
      const int y0 = coord(random);
      const int x1 = coord(random);
      const int y1 = coord(random);
      // Sorting each pair keeps the rectangle the right way round. Equal draws give zero width or
      // height, so some rectangles are empty.
      rects.push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    }
    return rects;
  };
  for (int round = 0; round < 200; ++round) {
    // Between one and seven, and between one and five, rectangles, cycling with the round.
    const std::vector<Rect> ra = randomRects(1 + round % 7);
    const std::vector<Rect> rb = randomRects(1 + round % 5);
    PixelSet ma;
    PixelSet mb;
    for (const Rect& r : ra) ma.add(r);
    for (const Rect& r : rb) mb.add(r);
    const Region a = Region::fromRects(ra);
    Region b;
    for (const Rect& r : rb) b.unite(Region(r));  // built another way than a
    SCOPED_TRACE(round);
    expectRegionMatches(a, ma);
    expectRegionMatches(b, mb);
    expectRegionMatches(a | b, combineModels(ma, mb, [](bool x, bool y) { return x || y; }));
    expectRegionMatches(a & b, combineModels(ma, mb, [](bool x, bool y) { return x && y; }));
    expectRegionMatches(a - b, combineModels(ma, mb, [](bool x, bool y) { return x && !y; }));
    // After the first failing round the loop stops, keeping the output to one traced round.
    if (HasFailure()) return;
  }
}

TEST(Region, EqualPixelSetsCompareEqualWhateverTheirMaking) {
  // A 4 x 3 block made as one rectangle, as single pixels, as columns, and as the difference
  // of a bigger block and its border.
  const Region whole(Rect{2, 2, 6, 5});
  std::vector<Rect> pixels;
  for (int y = 2; y < 5; ++y)
    for (int x = 2; x < 6; ++x) pixels.push_back(Rect{x, y, x + 1, y + 1});
  Region columns;
  // Columns are united from right to left, against the usual order, and must still merge into one
  // rectangle.
  for (int x = 5; x >= 2; --x) columns.unite(Region(Rect{x, 2, x + 1, 5}));
  Region carved(Rect{0, 0, 8, 7});
  // Taking away the top two rows, the bottom two rows, the left two columns and the right two
  // columns of the 8 x 7 block leaves x 2 to 6 and y 2 to 5, the same block.
  carved.subtract(Region::fromRects(std::vector<Rect>{{0, 0, 8, 2}, {0, 5, 8, 7}, {0, 0, 2, 7}, {6, 0, 8, 7}}));
  EXPECT_EQ(Region::fromRects(pixels), whole);
  EXPECT_EQ(columns, whole);
  EXPECT_EQ(carved, whole);
  EXPECT_EQ(whole.rects(), std::vector<Rect>({{2, 2, 6, 5}}));
  EXPECT_FALSE(whole == Region(Rect{2, 2, 6, 6}));
}

TEST(Region, ContainsTakesLeftAndTopEdgesOnly) {
  const Region r(Rect{10, 20, 30, 40});
  EXPECT_TRUE(r.contains(10, 20));
  // (29, 39) is the last pixel inside; x 30 and y 40 lie on the exclusive edges.
  EXPECT_TRUE(r.contains(29, 39));
  EXPECT_FALSE(r.contains(30, 20));
  EXPECT_FALSE(r.contains(10, 40));
  EXPECT_FALSE(r.contains(9, 25));
  EXPECT_FALSE(Region().contains(0, 0));
}

TEST(Region, IntersectsRect) {
  // A ten-pixel square with its middle 6 x 6 removed, leaving a frame two pixels wide.
  const Region ring = Region(Rect{0, 0, 10, 10}) - Region(Rect{2, 2, 8, 8});
  EXPECT_TRUE(ring.intersects({0, 0, 1, 1}));
  EXPECT_TRUE(ring.intersects({7, 7, 9, 9}));
  EXPECT_FALSE(ring.intersects({2, 2, 8, 8}));  // the hole
  EXPECT_FALSE(ring.intersects({10, 0, 12, 10}));  // right edge is out
  EXPECT_FALSE(ring.intersects({3, 3, 3, 20}));  // empty rectangle
  EXPECT_FALSE(Region().intersects({0, 0, 5, 5}));
}

TEST(Region, OffsetMovesEveryPixel) {
  Region r = Region::fromRects(std::vector<Rect>{{0, 0, 4, 2}, {2, 2, 6, 4}});
  // Moving by (-3, 5) turns {0,0,4,2} into {-3,5,1,7} and {2,2,6,4} into {-1,7,3,9}.
  r.offset(-3, 5);
  expectRegionMatches(r, modelOf({{-3, 5, 1, 7}, {-1, 7, 3, 9}}));
  EXPECT_EQ(r.bounds(), (Rect{-3, 5, 3, 9}));
}

TEST(Region, SelfOperations) {
  Region r = Region::fromRects(std::vector<Rect>{{0, 0, 4, 4}, {6, 0, 9, 3}});
  const Region copy = r;
  // Each operation gets its own object as argument, so it must cope with both operands being the
  // same region. Subtracting the region from itself empties it and resets the bounds to Rect{}.
  r.unite(r);
  EXPECT_EQ(r, copy);
  r.intersect(r);
  EXPECT_EQ(r, copy);
  r.subtract(r);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(r.bounds(), Rect{});
}

TEST(Region, UnionOfManyRectanglesEqualsSuccessiveUnites) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pos(0, 400);
  std::uniform_int_distribution<int> len(1, 40);
  std::vector<Rect> rects;
  // Rectangles reach beyond the pixel model's window, up to 400 + 40, so membership is checked
  // against the rectangle list directly.
  for (int i = 0; i < 2000; ++i) rects.push_back(Rect::fromSize(pos(random), pos(random), len(random), len(random)));
  Region successive;
  for (const Rect& r : rects) successive.unite(Region(r));
  const Region swept = Region::fromRects(rects);
  EXPECT_EQ(swept, successive);
  for (int probe = 0; probe < 2000; ++probe) {
    const Point p{pos(random), pos(random)};
    bool inAny = false;
    for (const Rect& r : rects) inAny = inAny || r.contains(p);
    ASSERT_EQ(swept.contains(p), inAny) << p.x << "," << p.y;
  }
}

// ---- region data ----------------------------------------------------------------------------

std::vector<std::uint8_t> regionData(std::uint32_t headerSize, std::uint32_t type, std::uint32_t count,
                                     const std::vector<Rect>& rects) {
  // Lays out region data as little-endian 32-bit words. The 32-byte header holds header size,
  // type, count and five more words, all written as zero; each rectangle follows as left, top,
  // right and bottom.
  std::vector<std::uint8_t> out;
  auto put = [&out](std::int64_t v) {
    // Taking an int64 lets unsigned header words and negative coordinates share one writer. The
    // cast keeps the low 32 bits, so -5 is written as 0xFFFFFFFB.
    const auto u = std::uint32_t(v);
    for (int s = 0; s < 32; s += 8) out.push_back(std::uint8_t(u >> s));
  };
  put(headerSize);
  put(type);
  put(count);
  put(0);
  for (int i = 0; i < 4; ++i) put(0);
  for (const Rect& r : rects) {
    put(r.left);
    put(r.top);
    put(r.right);
    put(r.bottom);
  }
  return out;
}

TEST(RegionData, ReadsRectanglesOfBlackRuns) {
  // The runs of a 3 x 1 mask black, white, black placed at 10, 20.
  const auto data = regionData(32, 1, 2, {{10, 20, 11, 21}, {12, 20, 13, 21}});
  const Region r = Region::fromRegionData(data);
  EXPECT_EQ(r.rects(), std::vector<Rect>({{10, 20, 11, 21}, {12, 20, 13, 21}}));
  EXPECT_EQ(r.bounds(), (Rect{10, 20, 13, 21}));
  EXPECT_TRUE(Region::fromRegionData(regionData(32, 1, 0, {})).empty());
}

TEST(RegionData, RoundTrip) {
  const Region original = Region::fromRects(std::vector<Rect>{{0, 0, 10, 3}, {-5, 2, 4, 8}, {20, 20, 21, 30}});
  const std::vector<std::uint8_t> data = original.toRegionData();
  const std::vector<Rect> rects = original.rects();
  // 32 header bytes plus 16 per rectangle.
  ASSERT_EQ(data.size(), 32 + 16 * rects.size());
  // The rectangles follow the header, 16 little-endian bytes each.
  const auto expected = regionData(32, 1, std::uint32_t(rects.size()), rects);
  // The helper writes zeros where the real header has its byte count and bounds, so only the bytes
  // after the header are compared.
  EXPECT_TRUE(std::equal(data.begin() + 32, data.end(), expected.begin() + 32, expected.end()));
  // Header fields: size 32, type 1, count, rectangle bytes, bounding rectangle.
  auto u32 = [&data](std::size_t at) {
    return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 | std::uint32_t(data[at + 2]) << 16 |
           std::uint32_t(data[at + 3]) << 24;
  };
  EXPECT_EQ(u32(0), 32u);
  EXPECT_EQ(u32(4), 1u);
  EXPECT_EQ(u32(8), rects.size());
  EXPECT_EQ(u32(12), rects.size() * 16);
  // The bounds of the three rectangles: left -5 comes from the second rectangle, top 0 from the
  // first, and right 21 and bottom 30 from the third.
  EXPECT_EQ(std::int32_t(u32(16)), -5);
  EXPECT_EQ(std::int32_t(u32(20)), 0);
  EXPECT_EQ(std::int32_t(u32(24)), 21);
  EXPECT_EQ(std::int32_t(u32(28)), 30);
  EXPECT_EQ(Region::fromRegionData(data), original);
  // An empty region still writes the whole header.
  EXPECT_EQ(Region().toRegionData().size(), 32u);
}

TEST(RegionData, OverlappingAndEmptyRectanglesAreUnited) {
  const auto data = regionData(32, 1, 3, {{0, 0, 4, 4}, {2, 2, 6, 6}, {9, 9, 8, 12}});
  // {9,9,8,12} has right below left, so it adds nothing, and the overlap of the other two is
  // merged.
  EXPECT_EQ(Region::fromRegionData(data), Region(Rect{0, 0, 4, 4}) | Region(Rect{2, 2, 6, 6}));
}

TEST(RegionData, TrailingBytesAfterTheRectanglesAreAllowed) {
  // Count is 1, so the second rectangle and the extra byte are both trailing data and are ignored.
  auto data = regionData(32, 1, 1, {{1, 1, 2, 2}, {5, 5, 9, 9}});
  data.push_back(0xAB);
  EXPECT_EQ(Region::fromRegionData(data), Region(Rect{1, 1, 2, 2}));
}

struct MalformedCase {
  const char* name;
  std::vector<std::uint8_t> data;
};

TEST(RegionData, MalformedDataIsRejected) {
  auto truncated = regionData(32, 1, 2, {{0, 0, 1, 1}, {2, 2, 3, 3}});
  // Dropping one byte leaves the second rectangle 15 bytes long.
  truncated.pop_back();
  // The header size must be 32, the type 1, and the counted rectangles must fit in the bytes
  // given. 0x10000001 * 16 is 0x100000010, which wraps in 32 bits to 16, exactly the one rectangle
  // present, so only a length check made without that wrap refuses it.
  const std::vector<MalformedCase> cases = {
      {"no bytes", {}},
      {"half a header", std::vector<std::uint8_t>(16, 0)},
      {"header size 40", regionData(40, 1, 0, {})},
      {"header size 0", regionData(0, 1, 0, {})},
      {"type 2", regionData(32, 2, 0, {})},
      {"count beyond the data", regionData(32, 1, 3, {{0, 0, 1, 1}, {2, 2, 3, 3}})},
      {"last rectangle cut short", truncated},
      {"count near 2^32", regionData(32, 1, 0xFFFFFFFFu, {{0, 0, 1, 1}})},
      {"count that wraps when multiplied", regionData(32, 1, 0x10000001u, {{0, 0, 1, 1}})},
  };
  for (const MalformedCase& c : cases) {
    EXPECT_THROW(Region::fromRegionData(c.data), std::invalid_argument) << c.name;
  }
}

}  // namespace
}  // namespace gdi
