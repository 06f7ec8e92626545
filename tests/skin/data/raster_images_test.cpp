// Skin images cut, tiled and stretched to other sizes, checked pixel by pixel: pictures whose
// pixels name their own place, so each target pixel shows where it was copied from.
#include "skin/data/raster_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "skin/data/frame_bands.h"
#include "skin/data/mask_region.h"
#include "skin/data/raster_blit.h"
#include "skin/data/raster_geometry.h"

namespace skin {
namespace {

// A picture whose pixel (x, y) holds red x, green y and blue 7 (never black).
gdi::Bitmap PlacePicture(int w, int h) {
  gdi::Bitmap picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.setPixelAt(x, y, gdi::makePixel(std::uint8_t(x), std::uint8_t(y), 7));
  return picture;
}

// Where a run of target columns (or rows) comes from: target [from, to) shows source
// start + (t - origin) mod period when period > 0, else start + (t - from).
struct Segment {
  int from, to, start, period, origin;
};

int SourceOf(const std::vector<Segment>& segments, int t) {
  for (const Segment& s : segments) {
    if (t >= s.from && t < s.to) return s.period > 0 ? s.start + (t - s.origin) % s.period : s.start + (t - s.from);
  }
  return -1;
}

// Every pixel of image must be the place picture's pixel (column map, row map).
void ExpectPlaces(const gdi::Bitmap& image, int w, int h, const std::vector<Segment>& columns,
                  const std::vector<Segment>& rows, const std::string& what) {
  ASSERT_EQ(image.width(), w) << what;
  ASSERT_EQ(image.height(), h) << what;
  int wrong = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const gdi::Pixel expected = gdi::makePixel(std::uint8_t(SourceOf(columns, x)), std::uint8_t(SourceOf(rows, y)), 7);
      if (image.pixelAt(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << image.pixelAt(x, y)
                      << " expected " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

TEST(CutHorizontal, ButtonAt73Columns) {
  // The tool's button: SR 1,1,36,26, left end 10 columns, right end 35 - 24 = 11 columns.
  const gdi::Bitmap picture = PlacePicture(40, 30);
  gdi::Bitmap target;
  CutHorizontal(10, 11, target, 73, {1, 1, 36, 26}, picture);
  // Middle of 14 columns tiled from column 10; the fourth copy is cut at column 62.
  ExpectPlaces(target, 73, 25, {{0, 10, 1, 0, 0}, {10, 62, 11, 14, 10}, {62, 73, 25, 0, 0}}, {{0, 25, 1, 0, 0}},
               "button");
}

TEST(CutHorizontal, TwoWholeCopiesFillA28ColumnGap) {
  const gdi::Bitmap picture = PlacePicture(40, 30);
  gdi::Bitmap target;
  CutHorizontal(10, 11, target, 10 + 28 + 11, {1, 1, 36, 26}, picture);
  ExpectPlaces(target, 49, 25, {{0, 10, 1, 0, 0}, {10, 38, 11, 14, 10}, {38, 49, 25, 0, 0}}, {{0, 25, 1, 0, 0}},
               "28-column gap");
}

TEST(CutHorizontal, OpenRightAndVertical) {
  const gdi::Bitmap picture = PlacePicture(40, 30);
  gdi::Bitmap target;
  CutHorizontalOpenRight(10, 11, target, 50, {1, 1, 36, 26}, picture);
  ExpectPlaces(target, 50, 25, {{0, 10, 1, 0, 0}, {10, 50, 11, 14, 10}}, {{0, 25, 1, 0, 0}}, "open right");
  CutVertical(4, 6, target, 40, {2, 3, 12, 23}, picture);
  // Rows: 4 from the top, the 10-row middle (rows 7 ... 16) tiled, the last 6 rows.
  ExpectPlaces(target, 10, 40, {{0, 10, 2, 0, 0}}, {{0, 4, 3, 0, 0}, {4, 34, 7, 10, 4}, {34, 40, 17, 0, 0}},
               "vertical");
  // A middle of length 0 draws nothing between the ends.
  CutHorizontal(5, 5, target, 20, {0, 0, 10, 2}, picture);
  for (int x = 5; x < 15; ++x) EXPECT_EQ(target.pixelAt(x, 0), 0u) << x;
}

// A 6 x 6 picture of letters, one per pixel; black shows as '.'.
const char* const kLetters[6] = {"abcdef", "ghijkl", "mnopqr", "stuvwx", "yzABCD", "EFGHIJ"};

gdi::Bitmap LetterPicture() {
  gdi::Bitmap picture(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) picture.setPixelAt(x, y, gdi::makePixel(std::uint8_t(kLetters[y][x]), 0, 1));
  return picture;
}

std::vector<std::string> Letters(const gdi::Bitmap& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const gdi::Pixel p = image.pixelAt(x, y);
      row += p == 0 ? '.' : char(gdi::pixelRed(p));
    }
    rows.push_back(row);
  }
  return rows;
}

enum class Builder { Stretchable, Tiled, OpenRight };

struct NineZoneCase {
  std::string name;
  Builder builder;
  Point rt;  // the other points: lt 2,2, lb 2,4, rb 4,4; client 2,2,4,4
  Point rb;
  StretchFlags stretch;
  bool fillClient;
  std::vector<std::string> expected;  // 9 x 8
};

class NineZoneImages : public ::testing::TestWithParam<NineZoneCase> {};

TEST_P(NineZoneImages, EveryPixelComesFromItsZone) {
  const NineZoneCase& c = GetParam();
  const SkinGeometry g{{0, 0, 6, 6}, {2, 2}, c.rt, {2, 4}, c.rb, {2, 2, 4, 4}};
  const TargetGeometry n = TargetGeometryFor(g, 9, 8);
  gdi::Bitmap target;
  switch (c.builder) {
    case Builder::Stretchable: BuildSkinImage(g, LetterPicture(), n, target, c.stretch, c.fillClient); break;
    case Builder::Tiled: BuildSkinImageTiled(g, LetterPicture(), n, target, c.fillClient); break;
    case Builder::OpenRight: BuildSkinImageOpenRight(g, LetterPicture(), n, target, c.fillClient); break;
  }
  EXPECT_EQ(Letters(target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Builders, NineZoneImages,
    ::testing::Values(
        NineZoneCase{"tiled",
                     Builder::Tiled,
                     {4, 2},
                     {4, 4},
                     {},
                     true,
                     {"abcdcdcef", "ghijijikl", "mnopopoqr", "stuvuvuwx", "mnopopoqr", "stuvuvuwx", "yzABABACD",
                      "EFGHGHGIJ"}},
        NineZoneCase{"tiled, client left blank",
                     Builder::Tiled,
                     {4, 2},
                     {4, 4},
                     {},
                     false,
                     {"abcdcdcef", "ghijijikl", "mn.....qr", "st.....wx", "mn.....qr", "st.....wx", "yzABABACD",
                      "EFGHGHGIJ"}},
        // Stretching: target pixel i of a middle takes source pixel i * 2 / 5 (i * 2 / 4 for rows).
        NineZoneCase{"stretched",
                     Builder::Stretchable,
                     {4, 2},
                     {4, 4},
                     {true, true, true, true},
                     true,
                     {"abcccddef", "ghiiijjkl", "mnopopoqr", "mnuvuvuqr", "stopopowx", "stuvuvuwx", "yzAAABBCD",
                      "EFGGGHHIJ"}},
        NineZoneCase{"top stretched only",
                     Builder::Stretchable,
                     {4, 2},
                     {4, 4},
                     {false, false, true, false},
                     false,
                     {"abcccddef", "ghiiijjkl", "mn.....qr", "st.....wx", "mn.....qr", "st.....wx", "yzABABACD",
                      "EFGHGHGIJ"}},
        // The right-bottom point on the left-top point's column: a blank target.
        NineZoneCase{"blank",
                     Builder::Tiled,
                     {4, 2},
                     {2, 4},
                     {},
                     true,
                     {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                      "........."}},
        NineZoneCase{"open right",
                     Builder::OpenRight,
                     {4, 2},
                     {4, 4},
                     {},
                     true,
                     {"abcdcdcdc", "ghijijiji", "mnopopopo", "stuvuvuvu", "mnopopopo", "stuvuvuvu", "yzABABABA",
                      "EFGHGHGHG"}},
        // Right-top and right-bottom points differ: the top band repeats its own one-column
        // middle, the bottom band its two-column middle.
        NineZoneCase{"open right, narrower top middle",
                     Builder::OpenRight,
                     {3, 2},
                     {4, 4},
                     {},
                     false,
                     {"abccccccc", "ghiiiiiii", "mn.......", "st.......", "mn.......", "st.......", "yzABABABA",
                      "EFGHGHGHG"}}),
    [](const ::testing::TestParamInfo<NineZoneCase>& param) {
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(NineZoneImages, EmptyPictureGivesABlankTargetOfTheSize) {
  const SkinGeometry g{{0, 0, 6, 6}, {2, 2}, {4, 2}, {2, 4}, {4, 4}, {2, 2, 4, 4}};
  gdi::Bitmap target(3, 3, 0x123456);
  BuildSkinImage(g, gdi::Bitmap{}, TargetGeometryFor(g, 11, 7), target, {}, true);
  EXPECT_EQ(target, gdi::Bitmap(11, 7));
}

// The tool's frame: picture 162 x 140, client 5,24,157,135, corner points 34,26 / 80,28 /
// 8,131 / 151,131, no stretching; the window 633 x 527.
const SkinGeometry kToolFrame{{0, 0, 162, 140}, {34, 26}, {80, 28}, {8, 131}, {151, 131}, {5, 24, 157, 135}};

TEST(FrameBands, ToolFrameAt633By527) {
  const gdi::Bitmap picture = PlacePicture(162, 140);
  const TargetGeometry n = TargetGeometryFor(kToolFrame, 633, 527);
  ASSERT_EQ(n.cl, (Rect{5, 24, 628, 522}));
  const FrameBands bands = BuildFrameBands(kToolFrame, picture, n, {});
  // Top: the 46-column middle tiled from column 0 of the band, the ends over it.
  ExpectPlaces(bands.top, 633, 24, {{0, 34, 0, 0, 0}, {34, 551, 34, 46, 0}, {551, 633, 80, 0, 0}},
               {{0, 24, 0, 0, 0}}, "top band");
  // Bottom: the picture's last 5 rows; the 143-column middle tiled from column 0.
  ExpectPlaces(bands.bottom, 633, 5, {{0, 8, 0, 0, 0}, {8, 622, 8, 143, 0}, {622, 633, 151, 0, 0}},
               {{0, 5, 135, 0, 0}}, "bottom band");
  // Sides: 498 rows; middles tiled from row 0, then the top end (2 and 4 rows) and the bottom
  // end (4 rows) copied over it.
  ExpectPlaces(bands.left, 5, 498, {{0, 5, 0, 0, 0}}, {{0, 2, 24, 0, 0}, {2, 494, 26, 105, 0}, {494, 498, 131, 0, 0}},
               "left band");
  ExpectPlaces(bands.right, 5, 498, {{0, 5, 157, 0, 0}},
               {{0, 4, 24, 0, 0}, {4, 494, 28, 103, 0}, {494, 498, 131, 0, 0}}, "right band");
}

TEST(FrameBands, MaskBandsOfTheToolFrameAt633By527) {
  const gdi::Bitmap mask = PlacePicture(162, 140);
  const TargetGeometry n = TargetGeometryFor(kToolFrame, 633, 527);
  const FrameBands bands = BuildMaskBands(kToolFrame, n, mask);
  // Top and bottom middles are tiled from the left points, not from column 0.
  ExpectPlaces(bands.top, 633, 24, {{0, 34, 0, 0, 0}, {34, 551, 34, 46, 34}, {551, 633, 80, 0, 0}},
               {{0, 24, 0, 0, 0}}, "mask top band");
  ExpectPlaces(bands.bottom, 633, 5, {{0, 8, 0, 0, 0}, {8, 622, 8, 143, 8}, {622, 633, 151, 0, 0}},
               {{0, 5, 135, 0, 0}}, "mask bottom band");
  ExpectPlaces(bands.left, 5, 498, {{0, 5, 0, 0, 0}}, {{0, 2, 24, 0, 0}, {2, 494, 26, 105, 0}, {494, 498, 131, 0, 0}},
               "mask left band");
  ExpectPlaces(bands.right, 5, 498, {{0, 5, 157, 0, 0}},
               {{0, 4, 24, 0, 0}, {4, 494, 28, 103, 0}, {494, 498, 131, 0, 0}}, "mask right band");
}

TEST(FrameBands, StretchedMiddlesAndBandsNotMade) {
  const gdi::Bitmap picture = PlacePicture(162, 140);
  // Every middle stretched, the frame 200 x 160.
  const TargetGeometry n = TargetGeometryFor(kToolFrame, 200, 160);
  const FrameBands bands = BuildFrameBands(kToolFrame, picture, n, {true, true, true, true});
  // Top: middle 34 ... 80 (46 columns) stretched over 34 ... 118 (84 columns).
  std::vector<Segment> topColumns{{0, 34, 0, 0, 0}, {118, 200, 80, 0, 0}};
  for (int x = 34; x < 118; ++x) topColumns.push_back({x, x + 1, 34 + (x - 34) * 46 / 84, 0, 0});
  ExpectPlaces(bands.top, 200, 24, topColumns, {{0, 24, 0, 0, 0}}, "stretched top band");
  // Left: rows 26 ... 131 (105 rows) stretched over band rows 2 ... 127 (125 rows) of 131.
  std::vector<Segment> leftRows{{0, 2, 24, 0, 0}, {127, 131, 131, 0, 0}};
  for (int y = 2; y < 127; ++y) leftRows.push_back({y, y + 1, 26 + (y - 2) * 105 / 125, 0, 0});
  ExpectPlaces(bands.left, 5, 131, {{0, 5, 0, 0, 0}}, leftRows, "stretched left band");

  // Corner points that leave no middle: the band is not made and stays empty.
  SkinGeometry flat = kToolFrame;
  flat.rt.x = flat.lt.x;
  flat.rb.y = flat.rt.y;
  const FrameBands some = BuildFrameBands(flat, picture, TargetGeometryFor(flat, 300, 200), {});
  EXPECT_TRUE(some.top.empty());
  EXPECT_TRUE(some.right.empty());
  EXPECT_FALSE(some.bottom.empty());
  EXPECT_FALSE(some.left.empty());
}

// The top and bottom bands tile their middle only where the corners leave it showing. For any
// geometry, tiled or not, they must hold exactly what tiling the middle over the whole band and
// copying both corners over it gives.
TEST(FrameBands, MiddleTiledOnlyBetweenTheCornersLooksTheSame) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-4, 30);
  std::uniform_int_distribution<int> size(0, 70);
  const gdi::Bitmap picture = PlacePicture(24, 20);
  const auto whole = [&picture](int w, int h, const Rect& area, const Rect& piece, const Rect& left,
                                const Rect& right, int rightX) {
    gdi::Bitmap band(w, h);
    raster::TilePiece(band, area, picture, piece);
    raster::CopyPiece(band, 0, 0, picture, left);
    raster::CopyPiece(band, rightX, 0, picture, right);
    return band;
  };
  int compared = 0;
  for (int i = 0; i < 4000; ++i) {
    const auto point = [&] { return Point{coordinate(random), coordinate(random)}; };
    const Rect sr = i % 2 == 0 ? Rect{0, 0, 24, 20} : Rect{coordinate(random), coordinate(random), 24, 20};
    const SkinGeometry g{sr, point(), point(), point(), point(),
                         Rect{coordinate(random), coordinate(random), coordinate(random), coordinate(random)}};
    const TargetGeometry n = TargetGeometryFor(g, size(random), size(random));
    const FrameBands bands = BuildFrameBands(g, picture, n, {});
    const int sw = sr.width();
    const int sh = sr.height();
    if (!bands.top.empty()) {
      const int h = bands.top.height();
      const gdi::Bitmap expected =
          whole(n.width, h, {0, 0, n.width, h}, {sr.left + g.lt.x, sr.top, sr.left + g.rt.x, sr.top + h},
                {sr.left, sr.top, sr.left + g.lt.x, sr.top + h}, {sr.left + g.rt.x, sr.top, sr.left + sw, sr.top + h},
                n.rt.x);
      EXPECT_TRUE(std::ranges::equal(bands.top.pixels(), expected.pixels())) << "top band, case " << i;
      ++compared;
    }
    if (!bands.bottom.empty()) {
      const int h = bands.bottom.height();
      const int top = sr.top + sh - h;
      const gdi::Bitmap expected =
          whole(n.width, h, {0, 0, n.width, h}, {sr.left + g.lb.x, top, sr.left + g.rb.x, top + h},
                {sr.left, top, sr.left + g.lb.x, top + h}, {sr.left + g.rb.x, top, sr.left + sw, top + h}, n.rb.x);
      EXPECT_TRUE(std::ranges::equal(bands.bottom.pixels(), expected.pixels())) << "bottom band, case " << i;
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
}

// A painter rebuilds its bands on every paint in the memory of the last ones, whose pixels are
// not cleared when tiling writes them all. Whatever the bands held before (other sizes, other
// pixels), the result must be exactly that of new bands: for tiled and stretched middles, and
// for pieces that reach outside the picture, which leave parts of a band unwritten.
TEST(FrameBands, BuiltInUsedBandsEqualNewBands) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> coordinate(-4, 30);
  std::uniform_int_distribution<int> size(0, 70);
  const gdi::Bitmap picture = PlacePicture(24, 20);
  const auto same = [](const gdi::Bitmap& a, const gdi::Bitmap& b) {
    return a.size() == b.size() && std::ranges::equal(a.pixels(), b.pixels());
  };
  FrameBands used;
  int reusedWhole = 0;
  for (int i = 0; i < 4000; ++i) {
    const auto point = [&] { return Point{coordinate(random), coordinate(random)}; };
    // Mostly the stored skin's kind of geometry, where every band is tiled from inside the
    // picture; the rest arbitrary.
    const SkinGeometry g = i % 3 == 0 ? SkinGeometry{Rect{0, 0, 24, 20}, Point{6, 5}, Point{15, 6}, Point{3, 16},
                                                     Point{20, 16}, Rect{2, 4, 21, 17}}
                                      : SkinGeometry{i % 2 == 0 ? Rect{0, 0, 24, 20}
                                                                : Rect{coordinate(random), coordinate(random), 24, 20},
                                                     point(), point(), point(), point(),
                                                     Rect{coordinate(random), coordinate(random), coordinate(random),
                                                          coordinate(random)}};
    const TargetGeometry n = TargetGeometryFor(g, size(random), size(random));
    const StretchFlags stretch{i % 4 == 1, i % 5 == 1, i % 6 == 1, i % 7 == 1};
    for (gdi::Bitmap* band : {&used.top, &used.bottom, &used.left, &used.right}) {
      std::ranges::fill(band->pixels(), gdi::Pixel(0xA5C3E1F7u + std::uint32_t(i)));
    }
    const gdi::Pixel* before = used.top.pixels().data();
    BuildFrameBands(g, picture, n, stretch, used);
    const FrameBands fresh = BuildFrameBands(g, picture, n, stretch);
    EXPECT_TRUE(same(used.top, fresh.top)) << "top band, case " << i;
    EXPECT_TRUE(same(used.bottom, fresh.bottom)) << "bottom band, case " << i;
    EXPECT_TRUE(same(used.left, fresh.left)) << "left band, case " << i;
    EXPECT_TRUE(same(used.right, fresh.right)) << "right band, case " << i;
    if (!used.top.empty() && used.top.pixels().data() == before) ++reusedWhole;
  }
  // The memory was in fact reused, so stale pixels were there to be left behind.
  EXPECT_GT(reusedWhole, 500);
}

// Skin descriptions come from outside: geometry that contradicts itself or leaves the picture
// must still only read and write inside the bitmaps (the sanitizer build checks every access).
TEST(RasterRobustness, ArbitraryGeometryStaysInsideTheBitmaps) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-8, 30);
  std::uniform_int_distribution<int> size(0, 40);
  const gdi::Bitmap picture = PlacePicture(24, 20);
  gdi::Bitmap mask(24, 20, 0xFFFFFF);
  for (int y = 0; y < 20; ++y)
    for (int x = (y * 7) % 5; x < 24; x += 2) mask.setPixelAt(x, y, 0);
  for (int i = 0; i < 3000; ++i) {
    const auto point = [&] { return Point{coordinate(random), coordinate(random)}; };
    const auto rect = [&] {
      return Rect{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
    };
    const SkinGeometry g{rect(), point(), point(), point(), point(), rect()};
    const TargetGeometry n = TargetGeometryFor(g, size(random), size(random));
    const StretchFlags stretch{i % 2 == 0, i % 3 == 0, i % 5 == 0, i % 7 == 0};
    gdi::Bitmap target;
    BuildSkinImage(g, picture, n, target, stretch, true);
    const gdi::Size expected = n.width == 0 || n.height == 0 ? gdi::Size{} : gdi::Size{n.width, n.height};
    EXPECT_EQ(target.size(), expected);
    BuildSkinImageOpenRight(g, picture, n, target, true);
    CutHorizontal(coordinate(random), coordinate(random), target, size(random), g.sr, picture);
    CutHorizontalOpenRight(coordinate(random), coordinate(random), target, size(random), g.sr, picture);
    CutVertical(coordinate(random), coordinate(random), target, size(random), g.sr, picture);
    const FrameBands bands = BuildFrameBands(g, picture, n, stretch);
    const FrameBands maskBands = BuildMaskBands(g, n, picture);
    (void)bands;
    (void)maskBands;
    (void)BuildSkinRegion(g, n, mask);
  }
}

TEST(RasterGeometry, NullPointsRectsAndInsideTests) {
  EXPECT_TRUE(IsZeroPoint({0, 5}));
  EXPECT_TRUE(IsZeroPoint({5, 0}));
  EXPECT_FALSE(IsZeroPoint({5, 5}));
  EXPECT_TRUE(IsEmptyRect({5, 5, 5, 9}));
  EXPECT_TRUE(IsEmptyRect({5, 5, 9, 5}));
  EXPECT_FALSE(IsEmptyRect({5, 5, 6, 6}));
  EXPECT_EQ(WidthOfRect({3, 4, 10, 20}), 7);
  EXPECT_EQ(HeightOfRect({3, 4, 10, 20}), 16);
  EXPECT_TRUE(RectsEqual(ZeroRect(), Rect{}));
  // Edges count on all four sides for a point...
  EXPECT_TRUE(PointInsideRect({0, 0, 10, 10}, {10, 10}));
  EXPECT_FALSE(PointInsideRect({0, 0, 10, 10}, {11, 10}));
  // ... but a rectangle's bottom-right corner must pass the platform's test.
  EXPECT_TRUE(RectInsideRect({1, 1, 9, 9}, {0, 0, 10, 10}));
  EXPECT_FALSE(RectInsideRect({1, 1, 10, 9}, {0, 0, 10, 10}));
}

}  // namespace
}  // namespace skin
