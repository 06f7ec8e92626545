/*
 * Tests the BMP reader and writer. Fixtures must read as the rows, depth and palette their bytes
 * describe, and written pictures must read back equal at 1, 8 and 24 bits. Malformed headers,
 * run-length streams and files must fail with a BmpError whose message names the reason. Helpers
 * build pictures (gradient, paletted) and byte streams (base8Bit, rle8, rle4, bitFields) that the
 * cases patch at the standard BMP header offsets: 2 file size, 10 pixel offset, 14 header size, 18
 * width, 22 height, 26 planes, 28 depth, 30 compression, 46 colours used.
 */
#include "platform/gdi/bmp_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/platform/gdi/bmp_fixtures.h"

namespace gdi {
namespace {

using testing::BmpBuilder;
using testing::BmpFixture;
using testing::Bytes;
using testing::patchU16;
using testing::patchU32;

std::vector<std::vector<Pixel>> rowsOf(const Bitmap& b) {
  std::vector<std::vector<Pixel>> rows;
  // Rows come out top first, from y = 0, each as the width pixels starting at row(y).
  for (int y = 0; y < b.height(); ++y) rows.emplace_back(b.row(y), b.row(y) + b.width());
  return rows;
}

// A picture with many colours, so that every row and column differs.
Bitmap gradient(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The uint8_t casts wrap, so x = 40 gives 280, stored as 24. Because 7 and 5 are odd, each
      // of the first 256 columns still keeps its own red and each row its own green.
      b.setPixelAt(x, y, makePixel(std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t((x + y) * 3)));
    }
  }
  return b;
}

// A picture drawn from a small palette.
Bitmap paletted(int width, int height, const std::vector<Pixel>& colors) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    // Colours cycle in row-major order. With two colours and width 13, pixel (0, 1) is index 13 %
    // 2 = 1, the second colour.
    for (int x = 0; x < width; ++x) b.setPixelAt(x, y, colors[std::size_t(y * width + x) % colors.size()]);
  }
  return b;
}

class BmpFixtureRead : public ::testing::TestWithParam<BmpFixture> {};

TEST_P(BmpFixtureRead, ReadsThePictureItsBytesDescribe) {
  const BmpFixture& f = GetParam();
  const BmpReadResult r = readBmp(f.bytes);
  // A byteLength equal to the fixture's size shows the reader consumed exactly one picture's
  // bytes.
  EXPECT_EQ(r.byteLength, f.bytes.size());
  EXPECT_EQ(r.bitmap.bitsPerPixel(), f.bitsPerPixel);
  EXPECT_EQ(r.bitmap.palette(), f.palette);
  EXPECT_EQ(rowsOf(r.bitmap), f.rows);
}

// Each fixture's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(Variants, BmpFixtureRead, ::testing::ValuesIn(testing::allBmpFixtures()),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(BmpWrite, RoundTripsAtEveryWrittenDepth) {
  const std::vector<Pixel> two = {0x123456, 0xFEDCBA};
  std::vector<Pixel> many;
  for (int i = 0; i < 256; ++i) many.push_back(makePixel(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 3)));
  struct Case {
    int depth;
    Bitmap picture;
  };
  // Widths chosen so that rows need padding (and, at 1 bit, end inside a byte).
  const std::vector<Case> cases = {{1, paletted(13, 5, two)}, {8, paletted(7, 40, many)}, {24, gradient(5, 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const Bytes bytes = writeBmp(c.picture, c.depth);
    const BmpReadResult r = readBmp(bytes);
    EXPECT_EQ(r.byteLength, bytes.size());
    EXPECT_EQ(r.bitmap, c.picture);
    EXPECT_EQ(r.bitmap.bitsPerPixel(), c.depth);
    // Only the 24-bit file is expected to carry no colour table.
    EXPECT_EQ(r.bitmap.palette().empty(), c.depth == 24);
  }
}

TEST(BmpWrite, KeepsTheBitmapsOwnPaletteAndItsOrder) {
  Bitmap b = paletted(6, 4, {testing::kBlue, 0x00FF00});
  b.setBitsPerPixel(8);
  // The palette has an unused colour first, so a rebuilt palette would differ from it.
  const std::vector<Color> own = {rgb(9, 9, 9), toColor(0x00FF00), toColor(testing::kBlue)};
  b.setPalette(own);
  const Bitmap back = readBmp(writeBmp(b)).bitmap;
  // Comparing palettes, not only pixels, shows the writer kept the given table, including its
  // unused first entry.
  EXPECT_EQ(back.palette(), own);
  EXPECT_EQ(back, b);
}

TEST(BmpWrite, BuildsAPaletteWhenTheOwnOneDoesNotCoverThePixels) {
  Bitmap b = paletted(5, 5, {0x111111, 0x222222, 0x333333});
  b.setBitsPerPixel(8);
  b.setPalette({toColor(0x111111)});
  const Bitmap back = readBmp(writeBmp(b)).bitmap;
  EXPECT_EQ(back, b);
  // The one-colour palette cannot index 0x222222 or 0x333333, so the written table must hold all
  // three colours the pixels use.
  EXPECT_EQ(back.palette(), (std::vector<Color>{toColor(0x111111), toColor(0x222222), toColor(0x333333)}));
}

TEST(BmpWrite, RefusesMoreColoursThanTheDepthHolds) {
  // Three colours exceed 1 bit's two entries and 257 exceed 8 bits' 256. The 40 x 40 gradient has
  // 1600 distinct colours at its set 8 bits.
  EXPECT_THROW(writeBmp(paletted(3, 1, {1, 2, 3}), 1), BmpError);
  std::vector<Pixel> colors;
  for (Pixel p = 0; p < 257; ++p) colors.push_back(p);
  EXPECT_THROW(writeBmp(paletted(257, 1, colors), 8), BmpError);
  Bitmap many = gradient(40, 40);
  many.setBitsPerPixel(8);
  EXPECT_THROW(writeBmp(many), BmpError);
}

TEST(BmpWrite, RefusesEmptyBitmapsAndOtherDepths) {
  EXPECT_THROW(writeBmp(Bitmap(), 24), BmpError);
  // Only 1, 8 and 24 bits are written; 4 and 32 are refused here rather than converted.
  EXPECT_THROW(writeBmp(gradient(2, 2), 4), BmpError);
  EXPECT_THROW(writeBmp(gradient(2, 2), 32), BmpError);
}

// A picture read at 4, 16 or 32 bits goes back at 8 or 24 bits with the same pixels.
TEST(BmpWrite, WritesOtherOriginDepthsAtTheNearestWrittenDepth) {
  for (const BmpFixture& f : {testing::fourBitFixture(), testing::rle4Fixture(), testing::sixteenBitFieldsFixture(),
                              testing::thirtyTwoBitFieldsFixture(), testing::coreHeaderFixture()}) {
    SCOPED_TRACE(f.name);
    const Bitmap original = readBmp(f.bytes).bitmap;
    const Bitmap back = readBmp(writeBmp(original)).bitmap;
    EXPECT_EQ(back, original);
    // The depth written is the one bmpWriteDepthFor gives for the fixture's depth, checked
    // directly below for 4, 16 and 32.
    EXPECT_EQ(back.bitsPerPixel(), bmpWriteDepthFor(f.bitsPerPixel));
    if (f.bitsPerPixel <= 8) {
      EXPECT_EQ(back.palette(), original.palette());
    }
  }
  EXPECT_EQ(bmpWriteDepthFor(4), 8);
  EXPECT_EQ(bmpWriteDepthFor(16), 24);
  EXPECT_EQ(bmpWriteDepthFor(32), 24);
}

TEST(BmpRead, ReportsTheLengthOfEachOfTwoFilesBackToBack) {
  const Bytes first = writeBmp(gradient(5, 3), 24);
  const Bytes second = testing::rle8Fixture().bytes;
  Bytes stream = first;
  stream.insert(stream.end(), second.begin(), second.end());
  // The stray byte shows that the second read stops at its own length, not at the end of the span.
  stream.push_back(0xEE);  // whatever follows the pictures

  const BmpReadResult a = readBmp(stream);
  ASSERT_EQ(a.byteLength, first.size());
  EXPECT_EQ(a.bitmap, gradient(5, 3));
  // The second read starts exactly where the first reported its end.
  const BmpReadResult b = readBmp(std::span(stream).subspan(a.byteLength));
  EXPECT_EQ(b.byteLength, second.size());
  EXPECT_EQ(rowsOf(b.bitmap), testing::rle8Fixture().rows);
}

TEST(BmpRead, RunLengthDataMayOmitTheEndMarkAfterTheLastRow) {
  BmpBuilder b;
  b.width = 2;
  b.height = 1;
  b.bitsPerPixel = 8;
  b.compression = 1;
  b.palette = testing::fourColors();
  b.colorsUsed = 4;
  b.pixels = {0x02, 0x03, 0x00, 0x00};
  // The height is 1. A run of 2 of index 3 fills the only row, and the end of line that follows
  // ends the stream without an end-of-picture mark.
  EXPECT_EQ(rowsOf(readBmp(b.build()).bitmap), (std::vector<std::vector<Pixel>>{{testing::kBlue, testing::kBlue}}));
}

TEST(BmpRead, HonoursACallersPixelLimit) {
  const Bytes bytes = writeBmp(gradient(20, 20), 24);
  // The limit counts pixels and is inclusive: 20 x 20 = 400 passes at 400 and fails at 399.
  EXPECT_NO_THROW(readBmp(bytes, {400}));
  EXPECT_THROW(readBmp(bytes, {399}), BmpError);
}

TEST(BmpFile, WritesAndReadsFiles) {
  // The process id keeps concurrent runs from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("albumora_bmp_codec_test_" + std::to_string(getpid()) + ".bmp");
  Bitmap b = paletted(9, 4, {0x0, 0xFFFFFF});
  b.setBitsPerPixel(1);
  writeBmpFile(b, path);
  const Bitmap back = readBmpFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(back, b);
  EXPECT_EQ(back.bitsPerPixel(), 1);
  // The same path, now removed, must fail with a BmpError.
  EXPECT_THROW(readBmpFile(path), BmpError);
}

// ---- Malformed and hostile files ----

// Files that are no pictures to read: each fails at once with the reason, and none is read
// further than its header allows (a device never ends, a pipe with no writer never answers).
TEST(BmpFile, ReadsOnlyRegularFilesAndNoMoreThanTheHeaderJustifies) {
  const auto folder = std::filesystem::temp_directory_path() / ("albumora_bmp_files_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // A 2 x 2 picture whose file-size field claims 3 GB, in a file that holds 3 MB.
  Bytes lying = writeBmp(gradient(2, 2), 24);
  // The real picture is 70 bytes: 14 + 40 + two 8-byte rows. The remaining 3 MiB of zeros, and the
  // claimed 3 GB, must not be read as picture.
  patchU32(lying, 2, 3000000000u);
  lying.resize(3 << 20);
  std::ofstream(folder / "lying.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(lying.data()), std::streamsize(lying.size()));
  struct Case {
    std::filesystem::path path;
    std::string expected;
  };
  std::vector<Case> cases{{folder, "it is a folder"},
                          {folder / "absent.bmp", "no such file"},
                          {folder / "lying.bmp", "more than a 2 x 2 picture can take"}};
#ifndef _WIN32
  // Opening a named pipe with no writer for reading would wait for one, so it must be refused by
  // its type before any read.
  ASSERT_EQ(::mkfifo((folder / "pipe.bmp").c_str(), 0600), 0);
  cases.push_back({folder / "pipe.bmp", "not a regular file"});
  cases.push_back({"/dev/zero", "not a regular file"});
#endif
  for (const Case& c : cases) {
    try {
      readBmpFile(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const BmpError& e) {
      // Only part of each message is matched: the reason, not its exact wording.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(folder);
}

// A header that claims a picture its bytes cannot hold fails before the picture is allocated:
// the rows are measured against the file, the size against the caller's limit, and the check
// that builds nothing agrees with the reader.
TEST(BmpRead, ChecksEverySizeAgainstTheFileBeforeAllocating) {
  BmpBuilder b;
  b.width = 16384;
  b.height = 16384;
  b.bitsPerPixel = 24;
  b.pixels = {0, 0, 0, 0};
  const Bytes claim = b.build();
  // The 58 bytes are a 14-byte file header, a 40-byte info header and 4 pixel bytes.
  ASSERT_EQ(claim.size(), 58u);
  const BmpHeader header = readBmpHeader(claim);
  // 16384 x 16384 = 268,435,456 pixels. At 24 bits each row needs 49,152 bytes, and only 4 are
  // present.
  EXPECT_EQ(header.pixels(), std::size_t(16384) * 16384);
  EXPECT_EQ(header.fileSize, 58u);
  // Both the full reader and the checker must reject the claim with the same reason.
  for (auto read : {std::function<void()>([&] { readBmp(claim); }), std::function<void()>([&] { checkBmp(claim); })}) {
    try {
      read();
      ADD_FAILURE() << "read";
    } catch (const BmpError& e) {
      EXPECT_NE(std::string(e.what()).find("the pixel rows need"), std::string::npos) << e.what();
    }
  }
  // A limit of 1 << 24 = 16,777,216 pixels is below the claim, so even the header alone is
  // refused.
  EXPECT_THROW(readBmpHeader(claim, {1 << 24}), BmpError);
  // A good file passes the check and reads the same size.
  const Bytes good = writeBmp(gradient(5, 3), 24);
  EXPECT_EQ(checkBmp(good).width, 5);
  EXPECT_EQ(readBmp(good).bitmap.size(), (Size{5, 3}));
}

// The pixels are two unpadded 4-byte rows, so the file is 78 bytes long; the malformed cases patch
// this layout.
Bytes base8Bit() {  // 4 x 2, 8 bits, four colours; header at 14, palette at 54, pixels at 70
  BmpBuilder b;
  b.width = 4;
  b.height = 2;
  b.bitsPerPixel = 8;
  b.palette = testing::fourColors();
  b.colorsUsed = 4;
  b.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
  return b.build();
}

Bytes patched(Bytes b, std::size_t at, std::uint32_t value) {
  patchU32(b, at, value);
  return b;
}

Bytes rle8(std::int32_t height, Bytes stream) {
  BmpBuilder b;
  b.width = 4;
  b.height = height;
  b.bitsPerPixel = 8;
  b.compression = 1;
  b.palette = testing::fourColors();
  b.colorsUsed = 4;
  b.pixels = std::move(stream);
  return b.build();
}

Bytes rle4(Bytes stream) {
  Bytes b = rle8(2, std::move(stream));
  // The depth becomes 4 and the compression 2, run-length at 4 bits; the picture stays 4 x 2.
  patchU16(b, 28, 4);
  patchU32(b, 30, 2);
  return b;
}

// Image editors code each run-length row out to its padded stored width: the pixels past the
// row's end are dropped, in repeated and in absolute runs, and the next row starts clean.
TEST(BmpRead, RunLengthRunsPastTheRowEndAreClipped) {
  using testing::kRed, testing::kGreen, testing::kBlue;
  const std::vector<std::vector<Pixel>> rows = {{kGreen, kBlue, kRed, kGreen}, {kRed, kRed, kRed, kRed}};
  // The run of six of index 1 fills the bottom row's four pixels and drops two, and 0, 0 ends the
  // line. The absolute run of six puts 2, 3, 1, 2 in the top row and drops 0, 3.
  EXPECT_EQ(rowsOf(readBmp(rle8(2, {6, 1, 0, 0, 0, 6, 2, 3, 1, 2, 0, 3, 0, 1})).bitmap), rows);
  // Runs of 2 and 5 of index 1 give seven pixels, clipped to four. The top row is built from
  // single runs of 2 and 3, then an absolute run 1, 2, 3 with one padding byte; its last 3 is
  // dropped.
  EXPECT_EQ(rowsOf(readBmp(rle8(2, {2, 1, 5, 1, 0, 0, 1, 2, 1, 3, 0, 3, 1, 2, 3, 0, 0, 1})).bitmap), rows);
  // A delta from a clipped run cannot move further right.
  EXPECT_THROW(readBmp(rle8(2, {6, 1, 0, 2, 1, 0, 0, 1})), BmpError);
}

Bytes bitFields(std::uint16_t depth, std::array<std::uint32_t, 3> masks) {
  BmpBuilder b;
  b.width = 1;
  b.height = 1;
  b.bitsPerPixel = depth;
  b.compression = 3;
  // Compression 3 takes the three masks as red, green and blue.
  b.masks = masks;
  b.pixels = {0, 0, 0, 0};
  return b.build();
}

struct MalformedCase {
  std::string name;
  std::function<Bytes()> make;
  std::string expected;  // part of the error message
};

std::vector<MalformedCase> malformedCases() {
  // Numbers against base8Bit's 78 bytes: a file size of 16 leaves 2 bytes after the file header,
  // and 40 cuts the info header that ends at 54. A size of 75 leaves 5 of the 8 pixel bytes.
  // Offset 60 lies inside the palette (54 to 70), and byte 73 is the last pixel of the first
  // stored row.
  return {
      {"Empty", [] { return Bytes{}; }, "14-byte file header"},
      {"ShortFileHeader", [] { Bytes b = base8Bit(); b.resize(10); return b; }, "14-byte file header"},
      {"NoSignature", [] { Bytes b = base8Bit(); b[0] = 'X'; return b; }, "signature"},
      {"TruncatedPixels", [] { Bytes b = base8Bit(); b.resize(74); return b; }, "file-size field says 78"},
      {"FileSizeBelowHeader", [] { return patched(base8Bit(), 2, 16); }, "no room for an info header"},
      {"FileSizeCutsHeader", [] { return patched(base8Bit(), 2, 40); }, "info header runs past"},
      {"FileSizeCutsPixels", [] { return patched(base8Bit(), 2, 75); }, "pixel rows need 8 bytes"},
      {"HeaderSize", [] { return patched(base8Bit(), 14, 41); }, "unsupported info header size 41"},
      {"Planes", [] { Bytes b = base8Bit(); patchU16(b, 26, 3); return b; }, "plane count is 3"},
      {"Depth", [] { Bytes b = base8Bit(); patchU16(b, 28, 7); return b; }, "depth of 7"},
      {"CoreHeaderDepth", [] { BmpBuilder c; c.headerSize = 12; c.bitsPerPixel = 16; c.pixels = {0, 0, 0, 0};
                               // A 12-byte core header with 16 bits per pixel must be refused.
                               return c.build(); }, "in a core header"},
      {"ZeroWidth", [] { return patched(base8Bit(), 18, 0); }, "width 0 is not positive"},
      {"NegativeWidth", [] { return patched(base8Bit(), 18, std::uint32_t(-4)); }, "width -4"},
      {"ZeroHeight", [] { return patched(base8Bit(), 22, 0); }, "height is zero"},
      {"MostNegativeHeight", [] { return patched(base8Bit(), 22, 0x80000000u); }, "beyond the limit"},
      {"TooWide", [] { return patched(base8Bit(), 18, 40000); }, "beyond the limit"},
      {"TooManyPixels", [] { return patched(patched(base8Bit(), 18, 30000), 22, 30000); }, "beyond the limit"},
      {"RowsBeyondData", [] { return patched(patched(base8Bit(), 18, 1000), 22, 1000); }, "pixel rows need"},
      {"CompressionJpeg", [] { return patched(base8Bit(), 30, 4); }, "unsupported compression 4"},
      {"CompressionUnknown", [] { return patched(base8Bit(), 30, 77); }, "unsupported compression 77"},
      {"Rle8AtFourBits", [] { Bytes b = base8Bit(); patchU16(b, 28, 4); return patched(b, 30, 1); }, "does not fit"},
      {"TopDownRunLength", [] { return rle8(-2, {0, 1}); }, "cannot be top-down"},
      {"BitFieldsAtEightBits", [] { return patched(base8Bit(), 30, 3); }, "need 16 or 32 bits"},
      {"EmptyMask", [] { return bitFields(32, {0xFF0000, 0, 0xFF}); }, "green bit-field mask is empty"},
      {"SplitMask", [] { return bitFields(32, {0xF0F000, 0x0F00, 0xFF}); }, "red bit-field mask is not one run"},
      {"OverlappingMasks", [] { return bitFields(32, {0xFF0000, 0x1FF00, 0xFF}); }, "masks overlap"},
      {"MaskBeyondPixel", [] { return bitFields(16, {0x1F0000, 0x7E0, 0x1F}); }, "beyond the 16-bit pixel"},
      {"OffsetInsidePalette", [] { return patched(base8Bit(), 10, 60); }, "points into the headers"},
      {"OffsetPastEnd", [] { return patched(base8Bit(), 10, 78); }, "past the end of the file"},
      {"HugeOffset", [] { return patched(base8Bit(), 10, 0xFFFFFFF0); }, "past the end of the file"},
      {"TooManyColours", [] { return patched(base8Bit(), 46, 300); }, "claims 300 colours"},
      {"PaletteOverrunsFile", [] { return patched(base8Bit(), 46, 256); }, "colour table runs past"},
      {"IndexOutOfPalette", [] { Bytes b = base8Bit(); b[73] = 9; return b; }, "colour index 9"},
      {"DeltaOutside", [] { return rle8(2, {0, 2, 5, 0, 0, 1}); }, "delta moves outside"},
      {"DeltaCut", [] { return rle8(2, {0, 2, 1}); }, "ends inside a delta"},
      {"AbsoluteRunCut", [] { return rle8(2, {0, 4, 1, 2}); }, "ends inside an absolute run"},
      {"NoEndMark", [] { return rle8(2, {4, 1}); }, "ends before the end-of-picture"},
      {"EndOfLinePastLastRow", [] { return rle8(2, {0, 0, 0, 0, 0, 0, 0, 1}); }, "end of line past the last row"},
      {"RunPastLastRow", [] { return rle8(2, {0, 0, 0, 0, 1, 1, 0, 1}); }, "past the last row"},
      {"RunLengthIndexOutOfPalette", [] { return rle8(2, {1, 7, 0, 1}); }, "colour index 7"},
      {"Rle4IndexOutOfPalette", [] { return rle4({2, 0x19, 0, 1}); }, "colour index 9"},
  };
}

class BmpMalformed : public ::testing::TestWithParam<MalformedCase> {};

// In the run-length cases, {0, 2, 5, 0} is a delta of 5 columns in a 4-wide row, and a third end
// of line in a 2-row picture passes the last row. {2, 0x19} is a run alternating indices 1 and 9,
// and 9 is past the four colours.
TEST_P(BmpMalformed, IsRejectedWithAClearError) {
  const Bytes bytes = GetParam().make();
  try {
    readBmp(bytes);
    FAIL() << "read without an error";
  } catch (const BmpError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
  }
}

// Each case's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(Cases, BmpMalformed, ::testing::ValuesIn(malformedCases()),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// ---- Fuzzing seeds ----

std::filesystem::path seedDir() { return std::filesystem::path(ALBUMORA_SOURCE_DIR) / "fuzz/corpus/bmp_fuzz"; }

// With ALBUMORA_WRITE_FUZZ_SEEDS set, the fixtures (and a small written file of each depth) are
// stored as the fuzzer's seeds; in every run, each stored seed must read cleanly.
// Inputs a fuzzer adds to the folder have no extension and need not be valid.
TEST(BmpFuzzSeeds, AreValidFiles) {
  // Seeds are written only when the variable is set. The check below runs either way, on whatever
  // .bmp files the folder holds.
  if (std::getenv("ALBUMORA_WRITE_FUZZ_SEEDS") != nullptr) {
    std::filesystem::create_directories(seedDir());
    std::vector<std::pair<std::string, Bytes>> seeds;
    for (const BmpFixture& f : testing::allBmpFixtures()) seeds.emplace_back(f.name, f.bytes);
    seeds.emplace_back("written_1", writeBmp(paletted(17, 3, {0, 0xFFFFFF}), 1));
    seeds.emplace_back("written_8", writeBmp(paletted(9, 7, {1, 2, 3, 4, 5}), 8));
    seeds.emplace_back("written_24", writeBmp(gradient(6, 5), 24));
    for (const auto& [name, bytes] : seeds) {
      std::ofstream(seedDir() / (name + ".bmp"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
  }
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seedDir())) {
    // Files without the .bmp extension are skipped, since they need not be valid pictures.
    if (entry.path().extension() != ".bmp") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(readBmpFile(entry.path()));
    ++count;
  }
  // At least ten seeds must be present, so an emptied or misplaced folder fails the test.
  EXPECT_GE(count, 10);
}

}  // namespace
}  // namespace gdi
