// Picture codec speed at the sizes the skin and the splash window use: the 516 x 289 24-bit
// and 162 x 140 8-bit skin pictures, and a 640 x 368 splash JPEG.
#include <benchmark/benchmark.h>

#include "platform/gdi/bmp_codec.h"
#include "platform/gdi/jpeg_codec.h"
#include "platform/gdi/png_codec.h"

namespace {

// Fills each pixel from its position, with every channel cut to 8 bits by the casts, so values
// wrap at 256: at x = 300 the first channel is 44, and at y = 100 the second is 300 % 256 = 44.
gdi::Bitmap truecolorPicture(int width, int height) {
  gdi::Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      b.setPixelAt(x, y, gdi::makePixel(std::uint8_t(x), std::uint8_t(y * 3), std::uint8_t((x * y) >> 4)));
    }
  }
  return b;
}

// Each block of 3 columns by 5 rows shares one value i, which steps by 7 and wraps at 256. Every
// colour comes from i alone, so the picture has at most 256 colours and fits the 8-bit depth set
// below.
gdi::Bitmap palettedPicture(int width, int height) {
  gdi::Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t i = std::uint8_t((x / 3 + y / 5) * 7);
      b.setPixelAt(x, y, gdi::makePixel(i, std::uint8_t(255 - i), std::uint8_t(i / 2)));
    }
  }
  b.setBitsPerPixel(8);
  return b;
}

// Call only after the timing loop, when iterations() holds the final count; the rate is reported
// in encoded bytes per second.
void setBytes(benchmark::State& state, std::size_t perIteration) {
  state.SetBytesProcessed(std::int64_t(state.iterations() * perIteration));
}

void BM_ReadBmp24_516x289(benchmark::State& state) {
  // The file is encoded once, outside the loop, so only reading it is timed.
  const auto bytes = gdi::writeBmp(truecolorPicture(516, 289), 24);
  for (auto _ : state) benchmark::DoNotOptimize(gdi::readBmp(bytes));
  setBytes(state, bytes.size());
}
BENCHMARK(BM_ReadBmp24_516x289);

void BM_WriteBmp24_516x289(benchmark::State& state) {
  const gdi::Bitmap picture = truecolorPicture(516, 289);
  for (auto _ : state) benchmark::DoNotOptimize(gdi::writeBmp(picture, 24));
}
BENCHMARK(BM_WriteBmp24_516x289);

void BM_ReadBmp8_162x140(benchmark::State& state) {
  const auto bytes = gdi::writeBmp(palettedPicture(162, 140), 8);
  for (auto _ : state) benchmark::DoNotOptimize(gdi::readBmp(bytes));
  setBytes(state, bytes.size());
}
BENCHMARK(BM_ReadBmp8_162x140);

// Written with the palette it was read with, as a skin tool writes a picture back.
void BM_WriteBmp8_162x140(benchmark::State& state) {
  // The written picture is the decoded bitmap of an 8-bit file, not palettedPicture's output
  // itself.
  const gdi::Bitmap picture = gdi::readBmp(gdi::writeBmp(palettedPicture(162, 140), 8)).bitmap;
  for (auto _ : state) benchmark::DoNotOptimize(gdi::writeBmp(picture));
}
BENCHMARK(BM_WriteBmp8_162x140);

void BM_DecodeJpeg_640x368(benchmark::State& state) {
  // Quality 85; the byte rate counts compressed JPEG bytes, not pixels. The write and encode
  // benchmarks set no byte rate.
  const auto bytes = gdi::encodeJpeg(truecolorPicture(640, 368), 85);
  for (auto _ : state) benchmark::DoNotOptimize(gdi::decodeJpeg(bytes));
  setBytes(state, bytes.size());
}
BENCHMARK(BM_DecodeJpeg_640x368);

void BM_EncodeJpeg_640x368(benchmark::State& state) {
  const gdi::Bitmap picture = truecolorPicture(640, 368);
  for (auto _ : state) benchmark::DoNotOptimize(gdi::encodeJpeg(picture, 85));
}
BENCHMARK(BM_EncodeJpeg_640x368);

void BM_EncodePng_640x368(benchmark::State& state) {
  const gdi::Bitmap picture = truecolorPicture(640, 368);
  for (auto _ : state) benchmark::DoNotOptimize(gdi::encodePng(picture));
}
BENCHMARK(BM_EncodePng_640x368);

}  // namespace
