#include "platform/gdi/bmp_codec.h"
#include "platform/system/files.h"
#include "platform/system/utf8_path.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace gdi {
namespace {

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitFields = 3;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kMaskOffset = kFileHeaderSize + kInfoHeaderSize;  // where the three masks begin

[[noreturn]] void fail(const std::string& what) { throw BmpError("BMP file: " + what); }

std::string str(std::size_t n) { return std::to_string(n); }

std::uint16_t u16At(std::span<const std::uint8_t> d, std::size_t at) {
  return std::uint16_t(d[at] | (d[at + 1] << 8));
}
std::uint32_t u32At(std::span<const std::uint8_t> d, std::size_t at) {
  return std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16) |
         (std::uint32_t(d[at + 3]) << 24);
}
std::int32_t i32At(std::span<const std::uint8_t> d, std::size_t at) {
  return std::bit_cast<std::int32_t>(u32At(d, at));
}

// One colour channel of a bit-field pixel: where its bits are and how to widen them to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t max = 1;

  std::uint8_t of(std::uint32_t value) const {
    const std::uint64_t v = (value & mask) >> shift;
    return std::uint8_t((v * 255 + max / 2) / max);
  }
};

Channel channelFor(std::uint32_t mask, int bitsPerPixel, const char* name) {
  if (mask == 0) fail(std::string("the ") + name + " bit-field mask is empty");
  if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0) {
    fail(std::string("the ") + name + " bit-field mask has bits beyond the " + str(std::size_t(bitsPerPixel)) +
         "-bit pixel");
  }
  const int shift = std::countr_zero(mask);
  const std::uint32_t bits = mask >> shift;
  if ((bits & (bits + 1)) != 0) fail(std::string("the ") + name + " bit-field mask is not one run of bits");
  return {mask, shift, (std::uint64_t(1) << std::popcount(mask)) - 1};
}

// What the headers say, checked for consistency.
struct Layout {
  std::size_t fileSize = 0;
  std::size_t pixelOffset = 0;
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kCompressionNone;
  std::vector<Pixel> palette;
  std::vector<Color> paletteColors;
  Channel red, green, blue;
};

// The masks of 16- and 32-bit pixels: the defaults, or with bit-field compression three 32-bit
// words right after the 40-byte part of the header, whether they belong to a longer header or
// follow a 40-byte one.
void readMasks(Layout& l, std::span<const std::uint8_t> file) {
  if (l.bitsPerPixel != 16 && l.bitsPerPixel != 32) return;
  std::uint32_t r = l.bitsPerPixel == 16 ? 0x7C00 : 0xFF0000;
  std::uint32_t g = l.bitsPerPixel == 16 ? 0x03E0 : 0x00FF00;
  std::uint32_t b = l.bitsPerPixel == 16 ? 0x001F : 0x0000FF;
  if (l.compression == kCompressionBitFields) {
    if (kMaskOffset + 12 > file.size()) fail("the bit-field masks run past the end of the file");
    r = u32At(file, kMaskOffset);
    g = u32At(file, kMaskOffset + 4);
    b = u32At(file, kMaskOffset + 8);
    if ((r & g) != 0 || (r & b) != 0 || (g & b) != 0) fail("the bit-field masks overlap");
  }
  l.red = channelFor(r, l.bitsPerPixel, "red");
  l.green = channelFor(g, l.bitsPerPixel, "green");
  l.blue = channelFor(b, l.bitsPerPixel, "blue");
}

// The colour table of pictures up to 8 bits, and the check that the pixel data begins after
// the headers and that table, inside the file.
void readPalette(Layout& l, std::span<const std::uint8_t> file, std::size_t start, std::size_t entrySize,
                 std::uint32_t colorsUsed) {
  std::size_t paletteSize = 0;
  if (l.bitsPerPixel <= 8) {
    const std::size_t maxColors = std::size_t(1) << l.bitsPerPixel;
    if (colorsUsed > maxColors) {
      fail("the colour table claims " + str(colorsUsed) + " colours, more than " +
           str(std::size_t(l.bitsPerPixel)) + " bits can address");
    }
    paletteSize = colorsUsed == 0 ? maxColors : colorsUsed;
  }
  const std::size_t paletteEnd = start + paletteSize * entrySize;
  if (paletteEnd > file.size()) fail("the colour table runs past the end of the file");
  if (l.pixelOffset < paletteEnd) {
    fail("the pixel data offset " + str(l.pixelOffset) + " points into the headers or colour table (they end at " +
         str(paletteEnd) + ")");
  }
  if (l.pixelOffset >= file.size()) fail("the pixel data offset " + str(l.pixelOffset) + " is past the end of the file");
  for (std::size_t i = 0; i < paletteSize; ++i) {
    const std::size_t at = start + i * entrySize;
    const Color c = rgb(file[at + 2], file[at + 1], file[at]);
    l.paletteColors.push_back(c);
    l.palette.push_back(toPixel(c));
  }
}

// Where the colour table begins, how large its entries are and how many it declares.
struct PaletteSpec {
  std::size_t start = 0;
  std::size_t entrySize = 4;
  std::uint32_t colorsUsed = 0;
};

// The file header and the info header, checked against each other and against the limits. head
// holds the file's first bytes and may end right after the info header: nothing of the colour
// table or the pixels is read, so a caller can check a size before reading or allocating more.
Layout readHeaders(std::span<const std::uint8_t> head, const BmpLimits& limits, PaletteSpec& palette) {
  Layout l;
  if (head.size() < kFileHeaderSize) {
    fail("only " + str(head.size()) + " bytes, less than the 14-byte file header");
  }
  if (head[0] != 'B' || head[1] != 'M') fail("the signature \"BM\" is missing");
  l.fileSize = u32At(head, 2);
  l.pixelOffset = u32At(head, 10);
  if (l.fileSize < kFileHeaderSize + 4) fail("the file-size field leaves no room for an info header");
  if (head.size() < kFileHeaderSize + 4) fail("the file ends before its info header");
  const std::size_t headerSize = u32At(head, kFileHeaderSize);
  if (headerSize != kCoreHeaderSize && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
      headerSize != 108 && headerSize != 124) {
    fail("unsupported info header size " + str(headerSize));
  }
  if (kFileHeaderSize + headerSize > std::min<std::size_t>(l.fileSize, head.size())) {
    fail("the info header runs past the end of the file");
  }

  std::int64_t width = 0;
  std::int64_t height = 0;
  int planes = 0;
  palette.start = kFileHeaderSize + headerSize;
  if (headerSize == kCoreHeaderSize) {
    width = u16At(head, 18);
    height = u16At(head, 20);
    planes = u16At(head, 22);
    l.bitsPerPixel = u16At(head, 24);
    palette.entrySize = 3;
    if (l.bitsPerPixel != 1 && l.bitsPerPixel != 4 && l.bitsPerPixel != 8 && l.bitsPerPixel != 24) {
      fail("unsupported depth " + str(std::size_t(l.bitsPerPixel)) + " in a core header");
    }
  } else {
    width = i32At(head, 18);
    height = i32At(head, 22);
    planes = u16At(head, 26);
    l.bitsPerPixel = u16At(head, 28);
    l.compression = u32At(head, 30);
    palette.colorsUsed = u32At(head, 46);
    if (headerSize == kInfoHeaderSize && l.compression == kCompressionBitFields) palette.start += 12;
  }
  if (planes != 1) fail("the plane count is " + str(std::size_t(planes)) + ", not 1");
  switch (l.bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: fail("unsupported depth of " + str(std::size_t(l.bitsPerPixel)) + " bits per pixel");
  }

  if (width <= 0) fail("the width " + std::to_string(width) + " is not positive");
  if (height == 0) fail("the height is zero");
  l.topDown = height < 0;
  if (l.topDown) height = -height;
  const std::size_t maxPixels = std::min(limits.maxPixels, Bitmap::kMaxPixels);
  if (width > Bitmap::kMaxDimension || height > Bitmap::kMaxDimension ||
      std::uint64_t(width) * std::uint64_t(height) > maxPixels) {
    fail("the size " + std::to_string(width) + " x " + std::to_string(height) + " is beyond the limit of " +
         str(maxPixels) + " pixels");
  }
  l.width = int(width);
  l.height = int(height);

  switch (l.compression) {
    case kCompressionNone: break;
    case kCompressionRle8:
    case kCompressionRle4:
      if (l.bitsPerPixel != (l.compression == kCompressionRle8 ? 8 : 4)) {
        fail("run-length compression " + str(l.compression) + " does not fit a depth of " +
             str(std::size_t(l.bitsPerPixel)) + " bits");
      }
      if (l.topDown) fail("run-length coded rows cannot be top-down");
      break;
    case kCompressionBitFields:
      if (l.bitsPerPixel != 16 && l.bitsPerPixel != 32) {
        fail("bit-field masks need 16 or 32 bits per pixel, not " + str(std::size_t(l.bitsPerPixel)));
      }
      break;
    default: fail("unsupported compression " + str(l.compression));
  }
  return l;
}

std::size_t rowStride(const Layout& l) { return (std::size_t(l.width) * std::size_t(l.bitsPerPixel) + 31) / 32 * 4; }

bool isRunLength(const Layout& l) { return l.compression == kCompressionRle8 || l.compression == kCompressionRle4; }

// Everything the headers say, checked against the whole file before any pixel memory is taken:
// a file whose rows cannot all be there fails here, not after its picture was allocated.
Layout readLayout(std::span<const std::uint8_t> data, const BmpLimits& limits) {
  PaletteSpec palette;
  Layout l = readHeaders(data, limits, palette);
  if (l.fileSize > data.size()) {
    fail("the file-size field says " + str(l.fileSize) + " bytes but only " + str(data.size()) +
         " are there");
  }
  const auto file = data.first(l.fileSize);
  readMasks(l, file);
  readPalette(l, file, palette.start, palette.entrySize, palette.colorsUsed);
  if (!isRunLength(l)) {
    const std::size_t needed = rowStride(l) * std::size_t(l.height);
    if (needed > file.size() - l.pixelOffset) {
      fail("the pixel rows need " + str(needed) + " bytes but the file holds " + str(file.size() - l.pixelOffset) +
           " after the pixel data offset");
    }
  }
  return l;
}

// Where decoded rows go: a bitmap, or one row of scratch for a check that keeps no picture.
class ScratchRows {
 public:
  explicit ScratchRows(int width) : row_(std::size_t(width)) {}
  Pixel* row(int) { return row_.data(); }
  void fill(Pixel) {}

 private:
  std::vector<Pixel> row_;
};

[[noreturn]] void badIndex(std::size_t index, int x, int y, std::size_t paletteSize) {
  fail("pixel " + std::to_string(x) + "," + std::to_string(y) + " uses colour index " + str(index) +
       " but the colour table has " + str(paletteSize) + " entries");
}

// The rows are all there: readLayout checked their size against the file.
template <class Rows>
void decodeRows(const Layout& l, std::span<const std::uint8_t> file, Rows& out) {
  const std::size_t stride = rowStride(l);
  const std::size_t paletteSize = l.palette.size();
  for (int stored = 0; stored < l.height; ++stored) {
    const std::uint8_t* src = file.data() + l.pixelOffset + std::size_t(stored) * stride;
    const int y = l.topDown ? stored : l.height - 1 - stored;
    Pixel* dst = out.row(y);
    switch (l.bitsPerPixel) {
      case 8:
        for (int x = 0; x < l.width; ++x) {
          const std::size_t index = src[x];
          if (index >= paletteSize) badIndex(index, x, y, paletteSize);
          dst[x] = l.palette[index];
        }
        break;
      case 1:
      case 4: {
        const int bits = l.bitsPerPixel;
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (int x = 0; x < l.width; ++x) {
          const int shift = 8 - bits * (x % perByte + 1);
          const std::size_t index = (src[x / perByte] >> shift) & mask;
          if (index >= paletteSize) badIndex(index, x, y, paletteSize);
          dst[x] = l.palette[index];
        }
        break;
      }
      case 16:
        for (int x = 0; x < l.width; ++x) {
          const std::uint32_t v = std::uint32_t(src[2 * x] | (src[2 * x + 1] << 8));
          dst[x] = makePixel(l.red.of(v), l.green.of(v), l.blue.of(v));
        }
        break;
      case 24:
        for (int x = 0; x < l.width; ++x, src += 3) dst[x] = makePixel(src[2], src[1], src[0]);
        break;
      case 32:
        for (int x = 0; x < l.width; ++x, src += 4) {
          const std::uint32_t v = std::uint32_t(src[0]) | (std::uint32_t(src[1]) << 8) |
                                  (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[3]) << 24);
          dst[x] = makePixel(l.red.of(v), l.green.of(v), l.blue.of(v));
        }
        break;
    }
  }
}

// Run-length coded rows, stored bottom-up. Pixels the data skips (by a delta, an early end of
// line or an early end of the picture) keep the first colour of the colour table. Pixels a run
// puts past the end of its row are dropped: common image editors code each row out to its
// padded stored width, so a 162-pixel row may end in a run that reaches column 164.
template <class Rows>
void decodeRunLength(const Layout& l, std::span<const std::uint8_t> file, Rows& out) {
  const bool rle8 = l.compression == kCompressionRle8;
  const auto d = file.subspan(l.pixelOffset);
  const std::size_t paletteSize = l.palette.size();
  out.fill(l.palette[0]);
  std::size_t pos = 0;
  int x = 0;
  int row = 0;  // stored row, counted from the bottom
  auto put = [&](int at, std::size_t index) {
    const int y = l.height - 1 - row;
    if (index >= paletteSize) badIndex(index, at, y, paletteSize);
    if (at < l.width) out.row(y)[at] = l.palette[index];
  };
  auto needRow = [&] {
    if (row >= l.height) fail("run-length data goes on past the last row");
  };
  // A row's column never passes its width, so a delta from a clipped run stays checked.
  auto advance = [&](int count) { x = std::min(l.width, x + count); };
  while (true) {
    if (d.size() - pos < 2) {
      if (row >= l.height) return;  // every row was ended; the end-of-picture mark is missing
      fail("run-length data ends before the end-of-picture mark");
    }
    const int count = d[pos];
    const int value = d[pos + 1];
    pos += 2;
    if (count > 0) {
      needRow();
      for (int i = 0; i < count; ++i) {
        const std::size_t index = rle8 ? std::size_t(value) : std::size_t(i % 2 == 0 ? value >> 4 : value & 0x0F);
        put(x + i, index);
      }
      advance(count);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        if (row >= l.height) fail("an end of line past the last row");
        x = 0;
        ++row;
        break;
      case 1:  // end of picture
        return;
      case 2: {  // delta: move right and up
        if (d.size() - pos < 2) fail("run-length data ends inside a delta");
        const int dx = d[pos];
        const int dy = d[pos + 1];
        pos += 2;
        if (dx > l.width - x || dy > l.height - row) fail("a delta moves outside the picture");
        x += dx;
        row += dy;
        break;
      }
      default: {  // absolute run of `value` pixels, padded to an even number of bytes
        const int n = value;
        const std::size_t bytes = rle8 ? std::size_t(n) : (std::size_t(n) + 1) / 2;
        if (d.size() - pos < bytes) fail("run-length data ends inside an absolute run");
        needRow();
        for (int i = 0; i < n; ++i) {
          const std::size_t index =
              rle8 ? d[pos + std::size_t(i)] : std::size_t((d[pos + std::size_t(i) / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0F);
          put(x + i, index);
        }
        advance(n);
        pos += std::min(d.size() - pos, (bytes + 1) & ~std::size_t(1));
        break;
      }
    }
  }
}

template <class Rows>
void decode(const Layout& l, std::span<const std::uint8_t> file, Rows& out) {
  if (isRunLength(l)) {
    decodeRunLength(l, file, out);
  } else {
    decodeRows(l, file, out);
  }
}

BmpHeader headerOf(const Layout& l) {
  BmpHeader header;
  header.width = l.width;
  header.height = l.height;
  header.bitsPerPixel = l.bitsPerPixel;
  header.runLength = isRunLength(l);
  header.fileSize = l.fileSize;
  return header;
}

}  // namespace

BmpHeader readBmpHeader(std::span<const std::uint8_t> head, const BmpLimits& limits) {
  PaletteSpec palette;
  return headerOf(readHeaders(head, limits, palette));
}

std::size_t largestBmpFileSize(const BmpHeader& header) {
  // Headers, the largest colour table, bit-field masks, and room for what writers put after
  // the rows (a colour profile of a 124-byte header).
  constexpr std::size_t kAround = kFileHeaderSize + 124 + 256 * 4 + 12 + (std::size_t(64) << 10);
  const std::size_t width = std::size_t(header.width);
  const std::size_t height = std::size_t(header.height);
  // Run-length data is longest when every pixel is a run of one (two bytes), each row ending
  // in an end-of-line mark; plain rows are padded to four bytes.
  const std::size_t rows = header.runLength ? (2 * width + 2) * height + 2
                                            : (width * std::size_t(header.bitsPerPixel) + 31) / 32 * 4 * height;
  return kAround + rows;
}

BmpHeader checkBmp(std::span<const std::uint8_t> data, const BmpLimits& limits) {
  const Layout l = readLayout(data, limits);
  ScratchRows rows(l.width);
  decode(l, data.first(l.fileSize), rows);
  return headerOf(l);
}

BmpReadResult readBmp(std::span<const std::uint8_t> data, const BmpLimits& limits) {
  const Layout l = readLayout(data, limits);
  const auto file = data.first(l.fileSize);
  BmpReadResult result;
  result.byteLength = l.fileSize;
  Bitmap& bitmap = result.bitmap;
  bitmap.reset(l.width, l.height);
  decode(l, file, bitmap);
  bitmap.setBitsPerPixel(l.bitsPerPixel);
  bitmap.setPalette(l.paletteColors);
  return result;
}

std::vector<std::uint8_t> readBmpFileBytes(const std::filesystem::path& path, const BmpLimits& limits) {
  const std::string name = sys::utf8FromPath(path);
  // Opened without waiting (a pipe would block) and taken only when it is a regular file: a
  // device such as /dev/zero never ends.
  const std::unique_ptr<sys::ReadableFile> file = sys::openReadableFile(path);
  if (!file) throw BmpError(name + ": cannot be read: " + sys::unreadableFileReason(path));
  constexpr std::size_t kLongestHeaders = kFileHeaderSize + 124;
  std::vector<std::uint8_t> bytes(std::size_t(std::min<std::uint64_t>(file->size(), kLongestHeaders)));
  bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
  try {
    const BmpHeader header = readBmpHeader(bytes, limits);
    // Only as much as the headers justify is read, whatever the file-size field claims.
    const std::size_t largest = largestBmpFileSize(header);
    if (header.fileSize > largest) {
      fail("the file-size field says " + str(header.fileSize) + " bytes, more than a " + str(std::size_t(header.width)) +
           " x " + str(std::size_t(header.height)) + " picture can take (" + str(largest) + ")");
    }
    const std::size_t wanted = std::size_t(std::min<std::uint64_t>(file->size(), header.fileSize));
    const std::size_t had = bytes.size();
    if (wanted > had) {
      bytes.resize(wanted);
      bytes.resize(had + file->readAt(had, bytes.data() + had, wanted - had));
    }
  } catch (const BmpError& e) {
    throw BmpError(name + ": " + e.what());
  }
  return bytes;
}

Bitmap readBmpFile(const std::filesystem::path& path, const BmpLimits& limits) {
  const std::vector<std::uint8_t> bytes = readBmpFileBytes(path, limits);
  try {
    return readBmp(bytes, limits).bitmap;
  } catch (const BmpError& e) {
    throw BmpError(sys::utf8FromPath(path) + ": " + e.what());
  }
}

namespace {

void putU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

// The colour table to write at 1 or 8 bits, and each pixel's index in it.
struct IndexedPicture {
  std::vector<Pixel> palette;
  std::vector<std::uint8_t> indexes;
};

bool indexWith(const Bitmap& bitmap, std::vector<Pixel> palette, IndexedPicture& out) {
  std::unordered_map<Pixel, std::uint8_t> lookup;
  for (std::size_t i = palette.size(); i-- > 0;) lookup[palette[i]] = std::uint8_t(i);  // first entry wins
  // A small direct-mapped cache in front of the map: pictures repeat few colours many times.
  constexpr int kCacheBits = 10;
  std::vector<std::int16_t> cache(std::size_t(1) << kCacheBits, -1);
  out.indexes.clear();
  out.indexes.resize(bitmap.pixels().size());
  std::uint8_t* dst = out.indexes.data();
  for (const Pixel p : bitmap.pixels()) {
    std::int16_t& slot = cache[(p * 2654435761u) >> (32 - kCacheBits)];
    if (slot < 0 || palette[std::size_t(slot)] != p) {
      const auto it = lookup.find(p);
      if (it == lookup.end()) return false;
      slot = it->second;
    }
    *dst++ = std::uint8_t(slot);
  }
  out.palette = std::move(palette);
  return true;
}

IndexedPicture indexPicture(const Bitmap& bitmap, int bitsPerPixel) {
  const std::size_t maxColors = std::size_t(1) << bitsPerPixel;
  IndexedPicture result;
  if (!bitmap.palette().empty() && bitmap.palette().size() <= maxColors) {
    std::vector<Pixel> own;
    for (const Color c : bitmap.palette()) own.push_back(toPixel(c));
    if (indexWith(bitmap, std::move(own), result)) return result;
  }
  std::vector<Pixel> used;
  std::unordered_map<Pixel, bool> seen;
  for (const Pixel p : bitmap.pixels()) {
    if (seen.emplace(p, true).second) {
      if (used.size() == maxColors) {
        throw BmpError("cannot write a " + std::to_string(bitsPerPixel) + "-bit BMP: the picture has more than " +
                       std::to_string(maxColors) + " colours");
      }
      used.push_back(p);
    }
  }
  indexWith(bitmap, std::move(used), result);
  return result;
}

}  // namespace

std::vector<std::uint8_t> writeBmp(const Bitmap& bitmap, int bitsPerPixel) {
  if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24) {
    throw BmpError("cannot write a BMP at " + std::to_string(bitsPerPixel) + " bits per pixel (1, 8 or 24)");
  }
  if (bitmap.empty()) throw BmpError("cannot write an empty bitmap as a BMP");
  IndexedPicture indexed;
  if (bitsPerPixel <= 8) indexed = indexPicture(bitmap, bitsPerPixel);

  const std::size_t width = std::size_t(bitmap.width());
  const std::size_t height = std::size_t(bitmap.height());
  const std::size_t stride = (width * std::size_t(bitsPerPixel) + 31) / 32 * 4;
  const std::size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + indexed.palette.size() * 4;
  const std::size_t fileSize = pixelOffset + stride * height;
  if (fileSize > std::numeric_limits<std::uint32_t>::max()) throw BmpError("the picture is too large for a BMP file");

  std::vector<std::uint8_t> out;
  out.reserve(fileSize);
  out.push_back('B');
  out.push_back('M');
  putU32(out, std::uint32_t(fileSize));
  putU32(out, 0);
  putU32(out, std::uint32_t(pixelOffset));
  putU32(out, kInfoHeaderSize);
  putU32(out, std::uint32_t(width));
  putU32(out, std::uint32_t(height));  // positive: rows bottom-up
  putU16(out, 1);
  putU16(out, std::uint32_t(bitsPerPixel));
  putU32(out, kCompressionNone);
  putU32(out, std::uint32_t(stride * height));
  putU32(out, 2835);  // 72 dots per inch, in dots per metre
  putU32(out, 2835);
  putU32(out, std::uint32_t(indexed.palette.size()));
  putU32(out, 0);
  for (const Pixel p : indexed.palette) {
    out.push_back(pixelBlue(p));
    out.push_back(pixelGreen(p));
    out.push_back(pixelRed(p));
    out.push_back(0);
  }
  for (std::size_t stored = 0; stored < height; ++stored) {
    const std::size_t y = height - 1 - stored;
    const std::size_t rowStart = out.size();
    out.resize(rowStart + stride, 0);
    std::uint8_t* dst = out.data() + rowStart;
    if (bitsPerPixel == 24) {
      const Pixel* src = bitmap.row(int(y));
      for (std::size_t x = 0; x < width; ++x, dst += 3) {
        dst[0] = pixelBlue(src[x]);
        dst[1] = pixelGreen(src[x]);
        dst[2] = pixelRed(src[x]);
      }
    } else if (bitsPerPixel == 8) {
      std::copy_n(indexed.indexes.data() + y * width, width, dst);
    } else {
      const std::uint8_t* src = indexed.indexes.data() + y * width;
      for (std::size_t x = 0; x < width; ++x) {
        if (src[x] != 0) dst[x / 8] = std::uint8_t(dst[x / 8] | (0x80 >> (x % 8)));
      }
    }
  }
  return out;
}

int bmpWriteDepthFor(int originalBitsPerPixel) {
  switch (originalBitsPerPixel) {
    case 1: return 1;
    case 4:
    case 8: return 8;
    default: return 24;
  }
}

std::vector<std::uint8_t> writeBmp(const Bitmap& bitmap) {
  return writeBmp(bitmap, bmpWriteDepthFor(bitmap.bitsPerPixel()));
}

void writeBmpFile(const Bitmap& bitmap, const std::filesystem::path& path) {
  const auto bytes = writeBmp(bitmap);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw BmpError("cannot create BMP file " + sys::utf8FromPath(path));
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out.flush()) throw BmpError("cannot write BMP file " + sys::utf8FromPath(path));
}

}  // namespace gdi
