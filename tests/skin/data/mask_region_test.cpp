// Window regions from mask pictures: the region data of black runs, any number of them, and
// the window shape of the tool's frame.
#include "skin/data/mask_region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "skin/data/fbitmap.h"

namespace skin {
namespace {

// Pixel values are compared as whole words. kWhite sets all three colour bytes.
constexpr gdi::Pixel kBlack = 0;
constexpr gdi::Pixel kWhite = 0xFFFFFF;

// Each word is read low byte first, independent of host byte order. A last group of fewer than 4
// bytes is dropped. memcpy turns the unsigned word into int32 bit for bit.
std::vector<std::int32_t> Words(const std::vector<std::uint8_t>& data) {
  std::vector<std::int32_t> words(data.size() / 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint32_t u = std::uint32_t(data[4 * i]) | (std::uint32_t(data[4 * i + 1]) << 8) |
                            (std::uint32_t(data[4 * i + 2]) << 16) | (std::uint32_t(data[4 * i + 3]) << 24);
    std::memcpy(&words[i], &u, 4);
  }
  return words;
}

// Black-white-black gives runs x 0..1 and 2..3, shifted by 10,20 to the rectangles 10,20,11,21 and
// 12,20,13,21. The 32-byte header holds the count 2 and the bounds 10,20,13,21 of the whole mask.
// An all-white mask keeps those bounds with a count of 0.
TEST(MaskToRegionData, BlackWhiteBlackRowAndAllWhite) {
  gdi::Bitmap row(3, 1, kBlack);
  row.setPixelAt(1, 0, kWhite);
  const std::vector<std::uint8_t> data = MaskToRegionData(row, 10, 20);
  ASSERT_EQ(data.size(), 32u + 2 * 16u);
  EXPECT_EQ(Words(data), (std::vector<std::int32_t>{32, 1, 2, 0, 10, 20, 13, 21,  // header
                                                    10, 20, 11, 21, 12, 20, 13, 21}));

  const std::vector<std::uint8_t> white = MaskToRegionData(gdi::Bitmap(3, 1, kWhite), 10, 20);
  EXPECT_EQ(Words(white), (std::vector<std::int32_t>{32, 1, 0, 0, 10, 20, 13, 21}));
  // An empty bitmap gives no data at all, not a header with zero rectangles.
  EXPECT_TRUE(MaskToRegionData(gdi::Bitmap{}, 1, 1).empty());
  EXPECT_TRUE(RegionFromMask(gdi::Bitmap{}).empty());
}

TEST(MaskToRegionData, OnlyPureBlackIsInside) {
  gdi::Bitmap mask(4, 2, kBlack);
  mask.setPixelAt(1, 0, gdi::makePixel(1, 0, 0));
  mask.setPixelAt(2, 1, gdi::makePixel(0, 0, 1));
  // 0xFF000000 differs from black only in the unused top byte, so it still counts as black and
  // stays inside. One unit of red or blue puts a pixel outside.
  mask.setPixelAt(3, 1, 0xFF000000u);  // the unused byte does not count
  const gdi::Region region = RegionFromMask(mask);
  const bool inside[2][4] = {{true, false, true, true}, {true, true, false, true}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(region.contains(x, y), inside[y][x]) << x << "," << y;
}

// Far beyond 10001 runs: every black pixel of a striped mask is still inside.
TEST(MaskToRegionData, KeepsEveryRunOfAManyRunMask) {
  // Each row's black pixels start at y % 2 with a white gap between them, so each row holds 150
  // single-pixel runs: 150 x 70 = 10500 rectangles. Word 2 of the header is that count.
  gdi::Bitmap mask(300, 70, kWhite);
  for (int y = 0; y < 70; ++y)
    for (int x = (y % 2); x < 300; x += 2) mask.setPixelAt(x, y, kBlack);
  const std::vector<std::uint8_t> data = MaskToRegionData(mask, 0, 0);
  EXPECT_EQ(Words(data)[2], 150 * 70);
  EXPECT_EQ(data.size(), 32u + 16u * 150 * 70);
  const gdi::Region region = RegionFromMask(mask);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(region.contains(x, y), mask.pixelAt(x, y) == kBlack) << x << "," << y;
}

// The first rectangle matches the 162 x 140 masks used below.
const SkinGeometry kToolFrame{{0, 0, 162, 140}, {34, 26}, {80, 28}, {8, 131}, {151, 131}, {5, 24, 157, 135}};

// Stretched to 633 x 527, the corner holes move to the window's corners. The hole at 40,0 repeats
// every 46 columns up to 546, so the top band is tiled, not scaled. 86,0 is a hole and 87,0 is
// not, so each hole stays one pixel wide.
TEST(BuildSkinRegion, ToolFrameShapeAt633By527) {
  // Black everywhere except the outer corner pixels and one pixel in the top band's middle.
  gdi::Bitmap mask(162, 140, kBlack);
  for (const gdi::Point p : {gdi::Point{0, 0}, {1, 0}, {0, 1}, {161, 0}, {161, 139}, {0, 139}, {40, 0}}) {
    mask.setPixelAt(p.x, p.y, kWhite);
  }
  const std::optional<gdi::Region> shape = BuildSkinRegion(kToolFrame, TargetGeometryFor(kToolFrame, 633, 527), mask);
  ASSERT_TRUE(shape.has_value());
  gdi::Region expected(gdi::Rect{0, 0, 633, 527});
  std::vector<gdi::Point> holes{{0, 0}, {1, 0}, {0, 1}, {632, 0}, {632, 526}, {0, 526}};
  for (int x = 40; x < 551; x += 46) holes.push_back({x, 0});  // tiled from the left-top point
  for (const gdi::Point p : holes) expected.subtract(gdi::Region(gdi::Rect{p.x, p.y, p.x + 1, p.y + 1}));
  EXPECT_EQ(*shape, expected);
  EXPECT_FALSE(shape->contains(86, 0));
  EXPECT_TRUE(shape->contains(87, 0));
}

// A target too narrow or too low, or cl set to a rectangle of zero width, gives no region at all
// rather than an empty one.
TEST(BuildSkinRegion, NoRegionForImpossiblePointsOrNullClient) {
  const gdi::Bitmap mask(162, 140, kBlack);
  // Narrower than the picture by more than the top middle: the right-top point passes the left-top.
  EXPECT_FALSE(BuildSkinRegion(kToolFrame, TargetGeometryFor(kToolFrame, 100, 527), mask).has_value());
  EXPECT_FALSE(BuildSkinRegion(kToolFrame, TargetGeometryFor(kToolFrame, 633, 30), mask).has_value());
  SkinGeometry noClient = kToolFrame;
  noClient.cl = {5, 24, 5, 135};
  EXPECT_FALSE(BuildSkinRegion(noClient, TargetGeometryFor(noClient, 162, 140), mask).has_value());
  // An all-black mask gives the whole window.
  const auto whole = BuildSkinRegion(kToolFrame, TargetGeometryFor(kToolFrame, 633, 527), mask);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(*whole, gdi::Region(gdi::Rect{0, 0, 633, 527}));
}

TEST(FBitmap, RowsArePaddedBgrTriples) {
  // A row is 3w bytes plus w % 4 padding: 4, 8, 12, 12 and 16 bytes for widths 1 to 5, each a
  // multiple of 4.
  for (int w = 1; w <= 5; ++w) {
    gdi::Bitmap source(w, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) source.setPixelAt(x, y, gdi::makePixel(std::uint8_t(10 * x + 1), std::uint8_t(y), 200));
    TbsFBitmap f(source);
    EXPECT_EQ(f.Padding(), w % 4);
    EXPECT_EQ(f.Stride(), 3 * w + w % 4);
    EXPECT_EQ(f.BufferSize(), std::size_t(f.Stride()) * 3);
    ASSERT_EQ(f.Rows().size(), 3u);
    EXPECT_EQ(f.Rows()[2] - f.Rows()[0], 2 * f.Stride());
    // Blue comes first and red last in each triple.
    EXPECT_EQ(f.RowPointer(1)[3 * (w - 1)], 200);  // blue first
    EXPECT_EQ(f.RowPointer(1)[3 * (w - 1) + 2], 10 * (w - 1) + 1);
    EXPECT_EQ(f.PixelAt(w - 1, 2), gdi::rgb(std::uint8_t(10 * (w - 1) + 1), 2, 200));
    EXPECT_EQ(f.ToBitmap(), source);
    const TbsFBitmap copy = f;
    EXPECT_EQ(copy.ToBitmap(), source);
    // x == w is past the last column and throws std::out_of_range.
    EXPECT_THROW((void)f.PixelAt(w, 0), std::out_of_range);
  }
}

}  // namespace
}  // namespace skin
