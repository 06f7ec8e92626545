/*
 * Turns the black pixels of mask bitmaps into platform regions. Each horizontal run of black
 * pixels is encoded as a one-row rectangle in a region-data buffer, and the platform builds the
 * region from that buffer. BuildSkinRegion makes the mask bands for the target frame, converts
 * each band, and unites the results with the client rectangle at each band's place around it.
 */
#include "skin/data/mask_region.h"

#include <cstring>

#include "skin/data/frame_bands.h"

namespace skin {

namespace {

// The header holds eight 32-bit integers and each rectangle holds four.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kRectSize = 16;

// Writes the value little-endian whatever the host byte order; negative values keep their
// two's-complement bits.
void PutInt(std::uint8_t* at, std::int32_t value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(bits >> (8 * i));
}

// The top byte is ignored, so any alpha or flag byte does not matter.
bool IsBlack(gdi::Pixel p) { return (p & 0xFFFFFFu) == 0; }

// Calls run(x1, x2, y) for each maximal run of black pixels.
template <typename Run>
void ForEachBlackRun(const gdi::Bitmap& bitmap, Run&& run) {
  for (int y = 0; y < bitmap.height(); ++y) {
    const gdi::Pixel* row = bitmap.row(y);
    int x = 0;
    while (x < bitmap.width()) {
      while (x < bitmap.width() && !IsBlack(row[x])) ++x;
      if (x == bitmap.width()) break;
      const int start = x;
      while (x < bitmap.width() && IsBlack(row[x])) ++x;
      run(start, x, y);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> MaskToRegionData(const gdi::Bitmap& bitmap, int ox, int oy) {
  if (bitmap.empty()) return {};
  // Space for the header is reserved first and filled in last, because the rectangle count is only
  // known after the scan.
  std::vector<std::uint8_t> data(kHeaderSize);
  std::uint32_t count = 0;
  ForEachBlackRun(bitmap, [&](int x1, int x2, int y) {
    const std::size_t at = data.size();
    data.resize(at + kRectSize);
    // The run [x1, x2) on row y becomes a rectangle one row high. For example, a run from 3 to 7
    // on row 2 with offset (10, 0) becomes 13, 2, 17, 3.
    PutInt(&data[at], x1 + ox);
    PutInt(&data[at + 4], y + oy);
    PutInt(&data[at + 8], x2 + ox);
    PutInt(&data[at + 12], y + oy + 1);
    ++count;
  });
  PutInt(&data[0], std::int32_t(kHeaderSize));
  PutInt(&data[4], 1);
  PutInt(&data[8], std::int32_t(count));
  PutInt(&data[12], 0);
  PutInt(&data[16], ox);
  PutInt(&data[20], oy);
  PutInt(&data[24], ox + bitmap.width());
  PutInt(&data[28], oy + bitmap.height());
  return data;
}

gdi::Region RegionFromMask(const gdi::Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  return gdi::Region::fromRegionData(MaskToRegionData(bitmap, 0, 0));
}

std::optional<gdi::Region> BuildSkinRegion(const SkinGeometry& g, const TargetGeometry& n, const gdi::Bitmap& mask) {
  if (n.rt.x < n.lt.x || n.lb.y < n.lt.y) return std::nullopt;
  if (IsEmptyRect(n.cl)) return std::nullopt;
  const FrameBands bands = BuildMaskBands(g, n, mask);
  gdi::Region shape(n.cl);
  const auto add = [&shape](const gdi::Bitmap& band, int x, int y) {
    if (band.empty()) return;
    gdi::Region part = RegionFromMask(band);
    shape.unite(part.offset(x, y));
  };
  // Bands are placed in client coordinates of the whole window: the top band at the origin, the
  // bottom band at the client bottom, and the sides at the client top, with the right band at the
  // client's right edge.
  add(bands.top, 0, 0);
  add(bands.bottom, 0, n.cl.bottom);
  add(bands.left, 0, n.cl.top);
  add(bands.right, n.cl.right, n.cl.top);
  return shape;
}

}  // namespace skin
