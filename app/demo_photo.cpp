/*
 * Draws the demo photos. Each is a diagonal two-colour gradient, with colours taken from a hash of
 * the seed and the number, and the number stamped on it in white blocks. The picture is encoded as
 * JPEG and can be padded with comment segments to an exact byte size. The same seed, number and
 * size give the same bytes.
 */
#include "app/demo_photo.h"

#include <algorithm>
#include <string>

#include "platform/gdi/jpeg_codec.h"

namespace app {
namespace {

// Digits as 3 x 5 block patterns, one row per 3 bits (top row first, high bit left).
constexpr std::uint16_t kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// 32-bit FNV-1a over the seed's bytes, so the colours do not depend on std::hash or on the build.
std::uint32_t hashSeed(std::string_view seed) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : seed) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// 7 bits of the hash plus 64 give 64 to 191, so a channel is never dark or bright enough to hide
// the white digits.
std::uint8_t channel(std::uint32_t hash, int shift) { return static_cast<std::uint8_t>(64 + ((hash >> shift) & 0x7F)); }

// Blocks that reach past the bitmap's edge are clipped pixel by pixel.
void fillBlock(gdi::Bitmap& bitmap, int left, int top, int size, gdi::Pixel pixel) {
  for (int y = top; y < top + size; ++y) {
    for (int x = left; x < left + size; ++x) {
      if (bitmap.contains(x, y)) bitmap.setPixelAt(x, y, pixel);
    }
  }
}

}  // namespace

gdi::Bitmap drawDemoPhoto(std::string_view seed, int number, int width, int height) {
  // The number is mixed in, so photos of one seed get colours that depend on the number as well as
  // the seed.
  const std::uint32_t hash = hashSeed(seed) ^ (static_cast<std::uint32_t>(number) * 2654435761u);
  const std::uint8_t r0 = channel(hash, 0), g0 = channel(hash, 7), b0 = channel(hash, 14);
  const std::uint8_t r1 = channel(hash, 21), g1 = channel(hash, 3), b1 = channel(hash, 10);
  gdi::Bitmap bitmap(width, height);
  const int span = width + height;
  for (int y = 0; y < height; ++y) {
    gdi::Pixel* row = bitmap.row(y);
    for (int x = 0; x < width; ++x) {
      const int t = x + y;
      // Weights the two end colours by t = x + y. The top-left pixel (t = 0) is exactly (r0, g0,
      // b0), and the far corner of a 320 x 240 picture (t = 558 of span 560) is almost (r1, g1,
      // b1).
      const auto mix = [&](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * (span - t) + b * t) / span); };
      row[x] = gdi::makePixel(mix(r0, r1), mix(g0, g1), mix(b0, b1));
    }
  }
  // A negative number is drawn without its sign.
  const std::string digits = std::to_string(number < 0 ? -number : number);
  // Each digit takes 3 cells plus a 1-cell gap, with no gap after the last digit: "42" needs 2 * 4
  // - 1 = 7 cells.
  const int cells = static_cast<int>(digits.size()) * 4 - 1;
  // For "7" on 320 x 240, cells is 3. The block is min(240 / 3, 120 / 5) = min(80, 24) = 24. The
  // digit is then 72 x 120 pixels, placed at left 124 and top 60.
  const int block = std::max(1, std::min(width * 3 / 4 / cells, height / 2 / 5));
  int left = (width - cells * block) / 2;
  const int top = (height - 5 * block) / 2;
  for (const char digit : digits) {
    const auto& rows = kDigitRows[digit - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        // 4 >> column tests bits 2, 1 and 0, so the high bit is the leftmost column.
        if (rows[row] & (4 >> column)) fillBlock(bitmap, left + column * block, top + row * block, block, 0xFFFFFF);
      }
    }
    left += 4 * block;
  }
  return bitmap;
}

std::vector<std::uint8_t> makeDemoPhotoJpeg(std::string_view seed, int number, std::size_t size) {
  std::vector<std::uint8_t> jpeg = gdi::encodeJpeg(drawDemoPhoto(seed, number), 85);
  // A comment segment is its marker (2 bytes), its length (2 bytes, counting itself) and at
  // most 65533 bytes of text; a gap smaller than a whole segment header cannot be filled.
  constexpr std::size_t kHeader = 4;
  constexpr std::size_t kMaxText = 65533;
  // A gap of 1 to 3 bytes cannot hold a segment header, so the file is left at its natural size.
  if (size < jpeg.size() + kHeader) return jpeg;
  std::vector<std::uint8_t> padding;
  std::size_t gap = size - jpeg.size();
  while (gap > 0) {
    // For a gap of 65539, text would be 65533, leaving 2 bytes that cannot hold a header. So text
    // drops to 65529, and the next pass fills the remaining 6 bytes with a segment of 2 text
    // bytes.
    std::size_t text = std::min(gap - kHeader, kMaxText);
    // Leave a remainder that can still take a header of its own.
    if (gap - kHeader - text > 0 && gap - kHeader - text < kHeader) text -= kHeader;
    // The length field counts its own 2 bytes plus the text, but not the marker.
    const std::size_t length = text + 2;
    padding.insert(padding.end(), {0xFF, 0xFE, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)});
    padding.insert(padding.end(), text, ' ');
    gap -= kHeader + text;
  }
  // Inserted right after the 2-byte start-of-image marker, ahead of every other segment.
  jpeg.insert(jpeg.begin() + 2, padding.begin(), padding.end());
  return jpeg;
}

}  // namespace app
