// Hand-built BMP files for the codec tests and the fuzzing seeds: each fixture is the raw bytes
// of one file, laid out field by field, with the picture it must read as.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"

namespace gdi::testing {

using Bytes = std::vector<std::uint8_t>;

inline void putU16(Bytes& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
inline void putU32(Bytes& b, std::uint32_t v) {
  putU16(b, v & 0xFFFF);
  putU16(b, v >> 16);
}
inline void patchU16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = std::uint8_t(v);
  b[at + 1] = std::uint8_t(v >> 8);
}
inline void patchU32(Bytes& b, std::size_t at, std::uint32_t v) {
  patchU16(b, at, v & 0xFFFF);
  patchU16(b, at + 2, v >> 16);
}

// Stored rows, each padded with zeros to a multiple of four bytes.
inline Bytes paddedRows(const std::vector<Bytes>& rows) {
  Bytes out;
  for (const Bytes& row : rows) {
    out.insert(out.end(), row.begin(), row.end());
    out.resize(out.size() + (4 - row.size() % 4) % 4, 0);
  }
  return out;
}

// Lays out a BMP file from its fields. Offsets and the file size are computed unless a test
// overrides them afterwards by patching the bytes.
struct BmpBuilder {
  std::uint32_t headerSize = 40;  // 12 (core), 40, 52, 56, 108 or 124
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::vector<Pixel> palette;     // written as blue, green, red (and a zero byte after an info header)
  std::uint32_t colorsUsed = 0;   // the header's colour count
  std::array<std::uint32_t, 3> masks{};  // red, green, blue: after a 40-byte header when compression is 3, else inside the header
  Bytes pixels;

  Bytes build() const {
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    putU32(b, 0);  // file size, patched below
    putU32(b, 0);
    putU32(b, 0);  // pixel data offset, patched below
    if (headerSize == 12) {
      putU32(b, 12);
      putU16(b, std::uint32_t(width));
      putU16(b, std::uint32_t(height));
      putU16(b, 1);
      putU16(b, bitsPerPixel);
    } else {
      putU32(b, headerSize);
      putU32(b, std::uint32_t(width));
      putU32(b, std::uint32_t(height));
      putU16(b, 1);
      putU16(b, bitsPerPixel);
      putU32(b, compression);
      putU32(b, std::uint32_t(pixels.size()));
      putU32(b, 2835);
      putU32(b, 2835);
      putU32(b, colorsUsed);
      putU32(b, 0);
      if (headerSize > 40 || compression == 3) {
        for (const std::uint32_t m : masks) putU32(b, m);
      }
      if (headerSize > 40) b.resize(14 + headerSize, 0);
    }
    for (const Pixel p : palette) {
      b.push_back(pixelBlue(p));
      b.push_back(pixelGreen(p));
      b.push_back(pixelRed(p));
      if (headerSize != 12) b.push_back(0);
    }
    patchU32(b, 10, std::uint32_t(b.size()));
    b.insert(b.end(), pixels.begin(), pixels.end());
    patchU32(b, 2, std::uint32_t(b.size()));
    return b;
  }
};

struct BmpFixture {
  std::string name;
  Bytes bytes;
  int bitsPerPixel = 0;
  std::vector<Color> palette;
  std::vector<std::vector<Pixel>> rows;  // the expected picture, top row first
};

inline constexpr Pixel kBlack = 0x000000;
inline constexpr Pixel kRed = 0xFF0000;
inline constexpr Pixel kGreen = 0x00FF00;
inline constexpr Pixel kBlue = 0x0000FF;

inline std::vector<Pixel> fourColors() { return {kBlack, kRed, kGreen, kBlue}; }
inline std::vector<Color> colorsOf(const std::vector<Pixel>& pixels) {
  std::vector<Color> out;
  for (const Pixel p : pixels) out.push_back(toColor(p));
  return out;
}

inline BmpFixture fourBitFixture() {
  BmpBuilder b;
  b.width = 3;
  b.height = 2;
  b.bitsPerPixel = 4;
  b.palette = fourColors();
  b.colorsUsed = 4;
  b.pixels = paddedRows({{0x12, 0x30}, {0x30, 0x10}});  // bottom row 1,2,3; top row 3,0,1
  return {"four_bit", b.build(), 4, colorsOf(b.palette), {{kBlue, kBlack, kRed}, {kRed, kGreen, kBlue}}};
}

inline BmpFixture eightBitFixture() {
  BmpBuilder b;
  b.width = 3;
  b.height = 2;
  b.bitsPerPixel = 8;
  b.palette = fourColors();
  b.colorsUsed = 4;
  b.pixels = paddedRows({{3, 2, 1}, {0, 1, 3}});
  return {"eight_bit", b.build(), 8, colorsOf(b.palette), {{kBlack, kRed, kBlue}, {kBlue, kGreen, kRed}}};
}

// 5-6-5 masks after a 40-byte header; the grey pixel checks how 5- and 6-bit values widen.
inline BmpFixture sixteenBitFieldsFixture() {
  BmpBuilder b;
  b.width = 2;
  b.height = 2;
  b.bitsPerPixel = 16;
  b.compression = 3;
  b.masks = {0xF800, 0x07E0, 0x001F};
  b.pixels = paddedRows({{0x1F, 0x00, 0x10, 0x84}, {0x00, 0xF8, 0xE0, 0x07}});
  return {"sixteen_bitfields", b.build(), 16, {}, {{kRed, kGreen}, {kBlue, makePixel(132, 130, 132)}}};
}

// Plain 16-bit pixels use 5-5-5.
inline BmpFixture sixteenBitFixture() {
  BmpBuilder b;
  b.width = 2;
  b.height = 1;
  b.bitsPerPixel = 16;
  b.pixels = paddedRows({{0x00, 0x7C, 0x10, 0x02}});
  return {"sixteen_bit", b.build(), 16, {}, {{kRed, makePixel(0, 132, 132)}}};
}

// Masks in a 108-byte header, channels in an unusual order.
inline BmpFixture thirtyTwoBitFieldsFixture() {
  BmpBuilder b;
  b.headerSize = 108;
  b.width = 2;
  b.height = 1;
  b.bitsPerPixel = 32;
  b.compression = 3;
  b.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
  b.pixels = {0x00, 0x11, 0x22, 0x33, 0x00, 0xAA, 0xBB, 0xCC};
  return {"thirty_two_bitfields", b.build(), 32, {}, {{makePixel(0x11, 0x22, 0x33), makePixel(0xAA, 0xBB, 0xCC)}}};
}

// Ten bits per channel: 1023 -> 255, 0 -> 0, 512 -> 128.
inline BmpFixture tenBitChannelsFixture() {
  BmpBuilder b;
  b.width = 1;
  b.height = 1;
  b.bitsPerPixel = 32;
  b.compression = 3;
  b.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
  b.pixels = {0x00, 0x02, 0xF0, 0x3F};
  return {"ten_bit_channels", b.build(), 32, {}, {{makePixel(255, 0, 128)}}};
}

// Encoded run, delta, end of line, an odd absolute run with its pad byte, end of picture.
// Pixels the delta skips keep the first palette colour.
inline BmpFixture rle8Fixture() {
  BmpBuilder b;
  b.width = 4;
  b.height = 3;
  b.bitsPerPixel = 8;
  b.compression = 1;
  b.palette = fourColors();
  b.colorsUsed = 4;
  b.pixels = {0x02, 0x01,              // bottom row: two of colour 1
              0x00, 0x02, 0x01, 0x01,  // delta: one right, one up -> x 3, middle row
              0x01, 0x03,              // one of colour 3
              0x00, 0x00,              // end of line -> top row
              0x00, 0x03, 0x02, 0x03, 0x01, 0x00,  // absolute run 2,3,1 and a pad byte
              0x01, 0x02,              // one of colour 2
              0x00, 0x01};             // end of picture
  return {"rle8", b.build(), 8, colorsOf(b.palette),
          {{kGreen, kBlue, kRed, kGreen}, {kBlack, kBlack, kBlack, kBlue}, {kRed, kRed, kBlack, kBlack}}};
}

// Encoded run alternating two nibbles, and an absolute run of five nibbles padded to four bytes.
inline BmpFixture rle4Fixture() {
  BmpBuilder b;
  b.width = 5;
  b.height = 2;
  b.bitsPerPixel = 4;
  b.compression = 2;
  b.palette = fourColors();
  b.colorsUsed = 4;
  b.pixels = {0x05, 0x12,                          // bottom row: 1,2,1,2,1
              0x00, 0x00,                          // end of line
              0x00, 0x05, 0x31, 0x20, 0x10, 0x00,  // absolute: 3,1,2,0,1 and a pad byte
              0x00, 0x01};
  return {"rle4", b.build(), 4, colorsOf(b.palette),
          {{kBlue, kRed, kGreen, kBlack, kRed}, {kRed, kGreen, kRed, kGreen, kRed}}};
}

// A 12-byte core header with a 1-bit palette of three-byte entries.
inline BmpFixture coreHeaderFixture() {
  BmpBuilder b;
  b.headerSize = 12;
  b.width = 3;
  b.height = 2;
  b.bitsPerPixel = 1;
  b.palette = {0x102030, 0xF0E0D0};
  b.pixels = paddedRows({{0xA0}, {0x60}});  // bottom 1,0,1; top 0,1,1
  return {"core_header", b.build(), 1, colorsOf(b.palette),
          {{0x102030, 0xF0E0D0, 0xF0E0D0}, {0xF0E0D0, 0x102030, 0xF0E0D0}}};
}

// Negative height: the first stored row is the top one. Also a 124-byte header.
inline BmpFixture topDownFixture() {
  BmpBuilder b;
  b.headerSize = 124;
  b.width = 2;
  b.height = -2;
  b.bitsPerPixel = 24;
  b.pixels = paddedRows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  return {"top_down", b.build(), 24, {}, {{0x030201, 0x060504}, {0x090807, 0x0C0B0A}}};
}

inline std::vector<BmpFixture> allBmpFixtures() {
  return {fourBitFixture(),    eightBitFixture(),         sixteenBitFieldsFixture(), sixteenBitFixture(),
          thirtyTwoBitFieldsFixture(), tenBitChannelsFixture(), rle8Fixture(),  rle4Fixture(),
          coreHeaderFixture(), topDownFixture()};
}

}  // namespace gdi::testing
