/*
 * Checks the lossless PNG codec. A patterned bitmap must come back equal after encoding and
 * decoding, both in memory and through a temporary file, and the bytes must open with the
 * eight-byte PNG signature. Empty, garbled and truncated input, an empty bitmap, a missing file
 * and a picture over the caller's pixel limit must each raise PngError.
 */
#include "platform/gdi/png_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace gdi {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bitmap pattern(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Values wrap when cast to 8 bits (36 * 13 + 22 = 490), so channels vary irregularly and any
      // lost or shifted pixel shows.
      b.setPixelAt(x, y, makePixel(std::uint8_t(x * 13 + y), std::uint8_t(y * 29), std::uint8_t((x ^ y) * 7)));
    }
  }
  return b;
}

TEST(Png, WritesAPngThatReadsBackExactly) {
  const Bitmap original = pattern(37, 23);
  const Bytes bytes = encodePng(original);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
  EXPECT_EQ(decodePng(bytes), original);
}

TEST(Png, WritesAndReadsFiles) {
  const auto path = std::filesystem::temp_directory_path() / ("albumora_png_codec_test_" + std::to_string(getpid()) + ".png");
  const Bitmap original = pattern(5, 9);
  writePngFile(original, path);
  const Bitmap back = readPngFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(back, original);
  EXPECT_THROW(readPngFile(path), PngError);
}

TEST(Png, RejectsGarbageEmptyBitmapsAndPicturesBeyondTheLimit) {
  EXPECT_THROW(decodePng(Bytes{}), PngError);
  EXPECT_THROW(decodePng(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), PngError);
  Bytes truncated = encodePng(pattern(30, 30));
  truncated.resize(truncated.size() / 2);
  EXPECT_THROW(decodePng(truncated), PngError);
  EXPECT_THROW(encodePng(Bitmap()), PngError);
  // The 10 x 10 picture has 100 pixels, one more than the limit of 99.
  EXPECT_THROW(decodePng(encodePng(pattern(10, 10)), 99), PngError);
}

}  // namespace
}  // namespace gdi
