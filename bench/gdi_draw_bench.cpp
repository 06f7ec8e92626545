// Drawing speed: block copies against a plain memcpy of the same bytes, stretched and
// transparent copies of a window-sized picture, and regions made of 10,000 rectangles.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"

namespace {

constexpr int kWidth = 633;
constexpr int kHeight = 527;

gdi::Bitmap noisePicture(int width, int height) {
  gdi::Bitmap b(width, height);
  std::mt19937 random(1);
  for (gdi::Pixel& p : b.pixels()) p = random() & 0xFFFFFF;
  return b;
}

void BM_Memcpy(benchmark::State& state) {
  const gdi::Bitmap source = noisePicture(kWidth, kHeight);
  gdi::Bitmap target(kWidth, kHeight);
  const std::size_t bytes = source.pixels().size_bytes();
  for (auto _ : state) {
    std::memcpy(target.pixels().data(), source.pixels().data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_Memcpy);

void BM_BlockCopy(benchmark::State& state) {
  const gdi::Bitmap source = noisePicture(kWidth, kHeight);
  gdi::Bitmap target(kWidth, kHeight);
  gdi::DeviceContext dc(target);
  for (auto _ : state) {
    dc.bitBlt(0, 0, kWidth, kHeight, source, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(source.pixels().size_bytes()));
}
BENCHMARK(BM_BlockCopy);

// The same picture into a wider surface (800 x 600): row by row, as most copies go.
void BM_BlockCopyIntoWiderTarget(benchmark::State& state) {
  const gdi::Bitmap source = noisePicture(kWidth, kHeight);
  gdi::Bitmap target(800, 600);
  gdi::DeviceContext dc(target);
  for (auto _ : state) {
    dc.bitBlt(40, 30, kWidth, kHeight, source, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(source.pixels().size_bytes()));
}
BENCHMARK(BM_BlockCopyIntoWiderTarget);

// The same copy into a window whose visible part is the frame shape of a skinned window:
// rounded corners (a few one-row bands) and the client area excluded.
void BM_BlockCopyFrameClip(benchmark::State& state) {
  const gdi::Bitmap source = noisePicture(kWidth, kHeight);
  gdi::Bitmap target(kWidth, kHeight);
  gdi::Region visible(gdi::Rect{0, 0, kWidth, kHeight});
  for (int y = 0; y < 4; ++y) {
    visible.subtract(gdi::Region(gdi::Rect{0, y, 4 - y, y + 1}));
    visible.subtract(gdi::Region(gdi::Rect{kWidth - 4 + y, y, kWidth, y + 1}));
  }
  gdi::DeviceContext dc(target, {0, 0}, visible);
  dc.excludeClipRect({4, 30, kWidth - 4, kHeight - 4});
  for (auto _ : state) {
    dc.bitBlt(0, 0, kWidth, kHeight, source, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlockCopyFrameClip);

void BM_StretchCopy(benchmark::State& state) {
  const gdi::Bitmap source = noisePicture(162, 140);
  gdi::Bitmap target(kWidth, kHeight);
  gdi::DeviceContext dc(target);
  for (auto _ : state) {
    dc.stretchBlt({0, 0, kWidth, kHeight}, source, {0, 0, 162, 140});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchCopy);

void BM_TransparentCopy(benchmark::State& state) {
  gdi::Bitmap source = noisePicture(kWidth, kHeight);
  // A quarter of the pixels carry the key colour.
  for (std::size_t i = 0; i < source.pixels().size(); i += 4) source.pixels()[i] = gdi::toPixel(0xFF00FF);
  gdi::Bitmap target(kWidth, kHeight);
  gdi::DeviceContext dc(target);
  for (auto _ : state) {
    dc.transparentBlt({0, 0, kWidth, kHeight}, source, {0, 0, kWidth, kHeight}, 0xFF00FF);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TransparentCopy);

// 10,000 one-row runs as a window mask gives them: 200 rows of 50 runs.
std::vector<gdi::Rect> maskRuns() {
  std::vector<gdi::Rect> rects;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 50; ++x) rects.push_back(gdi::Rect{x * 12 + y % 5, y, x * 12 + y % 5 + 7, y + 1});
  return rects;
}

// 10,000 overlapping rectangles of up to 60 x 60 spread over a 1024 x 768 screen.
std::vector<gdi::Rect> scatteredRects() {
  std::mt19937 random(2);
  std::uniform_int_distribution<int> x(0, 1023);
  std::uniform_int_distribution<int> y(0, 767);
  std::uniform_int_distribution<int> side(1, 60);
  std::vector<gdi::Rect> rects;
  for (int i = 0; i < 10000; ++i) rects.push_back(gdi::Rect::fromSize(x(random), y(random), side(random), side(random)));
  return rects;
}

void BM_RegionFromRectsMaskRuns(benchmark::State& state) {
  const std::vector<gdi::Rect> rects = maskRuns();
  for (auto _ : state) benchmark::DoNotOptimize(gdi::Region::fromRects(rects));
}
BENCHMARK(BM_RegionFromRectsMaskRuns)->Unit(benchmark::kMillisecond);

void BM_RegionFromRectsScattered(benchmark::State& state) {
  const std::vector<gdi::Rect> rects = scatteredRects();
  for (auto _ : state) benchmark::DoNotOptimize(gdi::Region::fromRects(rects));
}
BENCHMARK(BM_RegionFromRectsScattered)->Unit(benchmark::kMillisecond);

void BM_RegionSuccessiveUnitesMaskRuns(benchmark::State& state) {
  const std::vector<gdi::Rect> rects = maskRuns();
  for (auto _ : state) {
    gdi::Region region;
    for (const gdi::Rect& r : rects) region.unite(gdi::Region(r));
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(BM_RegionSuccessiveUnitesMaskRuns)->Unit(benchmark::kMillisecond);

void BM_RegionSuccessiveUnitesScattered(benchmark::State& state) {
  const std::vector<gdi::Rect> rects = scatteredRects();
  for (auto _ : state) {
    gdi::Region region;
    for (const gdi::Rect& r : rects) region.unite(gdi::Region(r));
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(BM_RegionSuccessiveUnitesScattered)->Unit(benchmark::kMillisecond);

}  // namespace
