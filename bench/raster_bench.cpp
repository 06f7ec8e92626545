// Skin raster work per frame: the frame bands and window region of the tool's frame at
// 633 x 527, morph frames of a caption and a button, and a full-screen blend, each beside a
// plain copy of the same number of pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "skin/data/effect_bmp.h"
#include "skin/data/frame_bands.h"
#include "skin/data/mask_region.h"
#include "skin/data/raster_geometry.h"

namespace {

using skin::SkinGeometry;

// The tool's frame: picture and mask 162 x 140, client 5,24,157,135.
const SkinGeometry kToolFrame{{0, 0, 162, 140}, {34, 26}, {80, 28}, {8, 131}, {151, 131}, {5, 24, 157, 135}};

gdi::Bitmap Picture(int w, int h, unsigned seed) {
  gdi::Bitmap picture(w, h);
  unsigned v = seed;
  for (gdi::Pixel& p : picture.pixels()) {
    v = v * 1103515245u + 12345u;
    p = (v >> 8) & 0xFFFFFF;
  }
  return picture;
}

// A frame mask: black with rounded outer corners (a few white pixels per corner).
gdi::Bitmap Mask() {
  gdi::Bitmap mask(162, 140, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4 - i; ++j) {
      mask.setPixelAt(i, j, 0xFFFFFF);
      mask.setPixelAt(161 - i, j, 0xFFFFFF);
      mask.setPixelAt(i, 139 - j, 0xFFFFFF);
      mask.setPixelAt(161 - i, 139 - j, 0xFFFFFF);
    }
  return mask;
}

std::int64_t BandPixels() { return 633 * 24 + 633 * 5 + 2 * 5 * 498; }

void BM_BuildFrameBands633x527(benchmark::State& state) {
  const gdi::Bitmap picture = Picture(162, 140, 1);
  const skin::TargetGeometry n = skin::TargetGeometryFor(kToolFrame, 633, 527);
  for (auto _ : state) {
    skin::FrameBands bands = skin::BuildFrameBands(kToolFrame, picture, n, {});
    benchmark::DoNotOptimize(bands.top.pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * BandPixels());
}
BENCHMARK(BM_BuildFrameBands633x527);

// The same number of pixels as the four bands, copied into fresh bitmaps of the bands' sizes
// (allocation included, as the band building allocates its four bitmaps).
void BM_PlainCopyOfBandPixels(benchmark::State& state) {
  const gdi::Bitmap source = Picture(633, 527, 2);
  const int sizes[4][2] = {{633, 24}, {633, 5}, {5, 498}, {5, 498}};
  for (auto _ : state) {
    for (const auto& size : sizes) {
      gdi::Bitmap band(size[0], size[1]);
      for (int y = 0; y < size[1]; ++y) {
        std::memcpy(band.row(y), source.row(y), std::size_t(size[0]) * sizeof(gdi::Pixel));
      }
      benchmark::DoNotOptimize(band.pixels().data());
    }
  }
  state.SetItemsProcessed(state.iterations() * BandPixels());
}
BENCHMARK(BM_PlainCopyOfBandPixels);

void BM_BuildSkinRegion633x527(benchmark::State& state) {
  const gdi::Bitmap mask = Mask();
  const skin::TargetGeometry n = skin::TargetGeometryFor(kToolFrame, 633, 527);
  for (auto _ : state) {
    std::optional<gdi::Region> region = skin::BuildSkinRegion(kToolFrame, n, mask);
    benchmark::DoNotOptimize(region);
  }
  state.SetItemsProcessed(state.iterations() * 633 * 527);
}
BENCHMARK(BM_BuildSkinRegion633x527);

// One morph frame: the source copied afresh (the caller rebuilds it each tick) and morphed.
void MorphFrame(benchmark::State& state, int w, int h) {
  const int kind = int(state.range(0));
  const skin::TbsEffectBmp source(Picture(w, h, 3));
  const skin::TbsEffectBmp target(Picture(w, h, 4));
  skin::TbsEffectBmp frame = source;
  double kf = 0.2;
  for (auto _ : state) {
    std::memcpy(frame.RowPointer(0), source.RowPointer(0), source.BufferSize());
    frame.MorphWith(kind, target, kf);
    benchmark::DoNotOptimize(frame.RowPointer(0));
    kf = kf >= 0.8 ? 0.2 : kf + 0.2;  // the timers' steps of 0.2
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

void BM_MorphCaption65x18(benchmark::State& state) { MorphFrame(state, 65, 18); }
BENCHMARK(BM_MorphCaption65x18)->DenseRange(0, 6)->ArgName("kind");

void BM_MorphButton73x25(benchmark::State& state) { MorphFrame(state, 73, 25); }
BENCHMARK(BM_MorphButton73x25)->DenseRange(0, 6)->ArgName("kind");

void BM_PlainCopyCaption65x18(benchmark::State& state) {
  const skin::TbsEffectBmp source(Picture(65, 18, 3));
  skin::TbsEffectBmp frame = source;
  for (auto _ : state) {
    std::memcpy(frame.RowPointer(0), source.RowPointer(0), source.BufferSize());
    benchmark::DoNotOptimize(frame.RowPointer(0));
  }
  state.SetItemsProcessed(state.iterations() * 65 * 18);
}
BENCHMARK(BM_PlainCopyCaption65x18);

void BM_BlendWith1920x1080(benchmark::State& state) {
  skin::TbsEffectBmp picture(Picture(1920, 1080, 5));
  const skin::TbsEffectBmp target(Picture(1920, 1080, 6));
  double kf = 0.2;
  for (auto _ : state) {
    picture.BlendWith(target, kf);
    benchmark::DoNotOptimize(picture.RowPointer(0));
    kf = kf >= 0.8 ? 0.2 : kf + 0.2;
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_BlendWith1920x1080);

void BM_PlainCopy1920x1080(benchmark::State& state) {
  const skin::TbsEffectBmp source(Picture(1920, 1080, 5));
  skin::TbsEffectBmp copy(1920, 1080);
  for (auto _ : state) {
    std::memcpy(copy.RowPointer(0), source.RowPointer(0), source.BufferSize());
    benchmark::DoNotOptimize(copy.RowPointer(0));
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_PlainCopy1920x1080);

}  // namespace
