/*
 * Checks the JPEG codec by encoding synthetic smooth gradients and decoding them back, since a
 * lossy round trip can only be judged by closeness. smoothPicture makes every input, and compare
 * measures the mean and largest per-channel error over the first rows, which each test bounds. The
 * tests cover quality, progressive and grey encoding, data cut short, input that is no JPEG, the
 * caller's limits on size and scan count, encoder argument checks, files on disk, and the folder
 * of fuzzer seeds.
 */
#include "platform/gdi/jpeg_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace gdi {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Smooth colours, as in a photograph, so that a good JPEG stays close to them.
Bitmap smoothPicture(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red ramps across the width and green down the height, each from 0 to just under 255, while
      // blue rises slowly from 128. At width 67 the last column gets red 66*255/67 = 251 and blue
      // 128 + 16 = 144, so no channel wraps.
      b.setPixelAt(x, y, makePixel(std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height), std::uint8_t(128 + x / 4)));
    }
  }
  return b;
}

struct Difference {
  double mean = 0;  // per channel
  int max = 0;
};

// Only the first rows rows are compared, across a's width, so b must be at least that large. The
// mean divides the summed absolute differences by three channels times rows times width.
Difference compare(const Bitmap& a, const Bitmap& b, int rows) {
  Difference d;
  long total = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Pixel p = a.pixelAt(x, y);
      const Pixel q = b.pixelAt(x, y);
      for (const int diff : {std::abs(pixelRed(p) - pixelRed(q)), std::abs(pixelGreen(p) - pixelGreen(q)),
                             std::abs(pixelBlue(p) - pixelBlue(q))}) {
        total += diff;
        d.max = std::max(d.max, diff);
      }
    }
  }
  d.mean = double(total) / (3.0 * rows * a.width());
  return d;
}

TEST(Jpeg, DecodesWhatItEncodedCloseToTheOriginal) {
  const Bitmap original = smoothPicture(67, 45);  // not multiples of the 16-pixel blocks
  const Bitmap decoded = decodeJpeg(encodeJpeg(original, 95));
  ASSERT_EQ(decoded.size(), original.size());
  EXPECT_EQ(decoded.bitsPerPixel(), 24);
  const Difference d = compare(original, decoded, original.height());
  EXPECT_LT(d.mean, 2.0);
  EXPECT_LT(d.max, 24);
}

TEST(Jpeg, LowerQualityGivesSmallerFilesFurtherFromTheOriginal) {
  const Bitmap original = smoothPicture(64, 64);
  const Bytes low = encodeJpeg(original, 10);
  const Bytes high = encodeJpeg(original, 95);
  EXPECT_LT(low.size(), high.size());
  EXPECT_GT(compare(original, decodeJpeg(low), 64).mean, compare(original, decodeJpeg(high), 64).mean);
}

TEST(Jpeg, DecodesProgressiveAndGreyFiles) {
  const Bitmap original = smoothPicture(50, 30);
  const Bitmap progressive = decodeJpeg(encodeJpeg(original, {.quality = 95, .progressive = true}));
  ASSERT_EQ(progressive.size(), original.size());
  EXPECT_LT(compare(original, progressive, 30).mean, 2.0);

  const Bitmap grey = decodeJpeg(encodeJpeg(original, {.quality = 95, .grayscale = true}));
  ASSERT_EQ(grey.size(), original.size());
  for (const Pixel p : grey.pixels()) {
    ASSERT_EQ(pixelRed(p), pixelGreen(p));
    ASSERT_EQ(pixelGreen(p), pixelBlue(p));
  }
  const Pixel o = original.pixelAt(25, 15);
  // Integer luma with the 0.299/0.587/0.114 weights. At (25, 15) of the 50 x 30 picture, red and
  // green are 127 and blue is 134, so luma is 127798 / 1000 = 127, and the grey pixel may differ
  // from it by 4.
  const int luma = (pixelRed(o) * 299 + pixelGreen(o) * 587 + pixelBlue(o) * 114) / 1000;
  EXPECT_NEAR(pixelRed(grey.pixelAt(25, 15)), luma, 4);
}

TEST(Jpeg, RefusesMoreProgressiveScansThanTheLimit) {
  const Bytes bytes = encodeJpeg(smoothPicture(16, 16), {.quality = 80, .progressive = true});
  // The same bytes decode under the default options, so the throw below can only come from the
  // limit of three scans, which this progressive encoding must exceed.
  EXPECT_NO_THROW(decodeJpeg(bytes));
  try {
    decodeJpeg(bytes, {.maxScans = 3});
    FAIL() << "decoded past the scan limit";
  } catch (const JpegError& e) {
    EXPECT_NE(std::string(e.what()).find("too many progressive scans"), std::string::npos) << e.what();
  }
}

TEST(Jpeg, DataThatEndsEarlyDecodesAsFarAsItGoes) {
  const Bitmap original = smoothPicture(256, 256);
  Bytes bytes = encodeJpeg(original, 90);
  // Keeps 60 percent of the bytes. The size must still come out whole, and only the first 32 rows,
  // two rows of 16-pixel blocks, are held to the usual error bound.
  bytes.resize(bytes.size() * 6 / 10);
  const Bitmap decoded = decodeJpeg(bytes);
  ASSERT_EQ(decoded.size(), original.size());
  EXPECT_LT(compare(original, decoded, 32).mean, 2.0);  // the first block rows are all there
}

TEST(Jpeg, RejectsWhatIsNotAJpeg) {
  Bytes pngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0};
  Bytes startOnly = {0xFF, 0xD8};
  Bytes startThenGarbage = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x03, 0x42, 0x17, 0x99, 0x00};
  Bytes noise;
  for (int i = 0; i < 500; ++i) noise.push_back(std::uint8_t(i * 37 + 11));
  const Bytes headerOnly = [] {
    Bytes b = encodeJpeg(smoothPicture(8, 8), 50);
    b.resize(20);
    return b;
  }();
  for (const Bytes& bytes : {Bytes{}, pngSignature, startOnly, startThenGarbage, noise, headerOnly}) {
    // The six inputs have distinct sizes (0, 12, 2, 10, 500, 20), so the size alone names the
    // failing case.
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW(decodeJpeg(bytes), JpegError);
  }
}

TEST(Jpeg, RefusesPicturesBeyondTheCallersLimit) {
  const Bytes bytes = encodeJpeg(smoothPicture(30, 20), 50);
  // 30 x 20 is 600 pixels, so a limit of exactly 600 decodes and 599 does not.
  EXPECT_NO_THROW(decodeJpeg(bytes, {600}));
  try {
    decodeJpeg(bytes, {599});
    FAIL() << "decoded beyond the limit";
  } catch (const JpegError& e) {
    EXPECT_NE(std::string(e.what()).find("larger than allowed"), std::string::npos) << e.what();
  }
}

TEST(Jpeg, EncoderRefusesEmptyBitmapsAndBadQualities) {
  EXPECT_THROW(encodeJpeg(Bitmap(), 90), JpegError);
  EXPECT_THROW(encodeJpeg(smoothPicture(4, 4), 0), JpegError);
  EXPECT_THROW(encodeJpeg(smoothPicture(4, 4), 101), JpegError);
  // Quality 1 and 100 are the accepted ends of the range; 0 and 101, just outside it, are refused.
  EXPECT_NO_THROW(encodeJpeg(smoothPicture(4, 4), 1));
  EXPECT_NO_THROW(encodeJpeg(smoothPicture(4, 4), 100));
}

TEST(Jpeg, WritesAndReadsFiles) {
  // The process id keeps parallel runs from sharing the file.
  const auto path = std::filesystem::temp_directory_path() / ("albumora_jpeg_codec_test_" + std::to_string(getpid()) + ".jpg");
  writeJpegFile(smoothPicture(20, 10), path, 90);
  const Bitmap back = readJpegFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(back.size(), (Size{20, 10}));
  // The file is gone by now, so reading it must raise JpegError.
  EXPECT_THROW(readJpegFile(path), JpegError);
}

std::filesystem::path seedDir() { return std::filesystem::path(ALBUMORA_SOURCE_DIR) / "fuzz/corpus/jpeg_fuzz"; }

// With ALBUMORA_WRITE_FUZZ_SEEDS set, a few small encoded pictures are stored as the fuzzer's
// seeds; in every run, each stored seed must decode.
// Inputs a fuzzer adds to the folder have no extension and need not be valid.
TEST(JpegFuzzSeeds, AreValidFiles) {
  if (std::getenv("ALBUMORA_WRITE_FUZZ_SEEDS") != nullptr) {
    std::filesystem::create_directories(seedDir());
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"small_q75", encodeJpeg(smoothPicture(16, 16), 75)},
        {"odd_size_q30", encodeJpeg(smoothPicture(23, 9), 30)},
        {"wide_q95", encodeJpeg(smoothPicture(40, 8), 95)},
        {"progressive", encodeJpeg(smoothPicture(24, 24), {.quality = 60, .progressive = true})},
        {"grey", encodeJpeg(smoothPicture(20, 12), {.quality = 60, .grayscale = true})},
    };
    for (const auto& [name, bytes] : seeds) {
      // The stream is a temporary, so each file is flushed and closed at the end of its statement.
      std::ofstream(seedDir() / (name + ".jpg"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
  }
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seedDir())) {
    if (entry.path().extension() != ".jpg") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(readJpegFile(entry.path()));
    ++count;
  }
  // At least the five seeds written above must be present, so an emptied seed set fails here.
  EXPECT_GE(count, 5);
}

}  // namespace
}  // namespace gdi
