// Wearing the shipped skin at a factor: loading plus scaling every picture piece by piece (a
// fresh skin data each time, so nothing kept is reused) at 1x, 1.5x and 2x, and wearing a
// factor again, which reuses the pictures made for it.
#include <benchmark/benchmark.h>

#include "bench/shipped_skin.h"
#include "skin/data/skin_data.h"

namespace {

// Pictures are made when first used: this uses (decodes and scales) every one of them.
std::size_t PicturePixels(const skin::TbsSkinData& data) {
  std::size_t pixels = data.Picture.Bitmap().pixels().size() + data.Mask.Bitmap().pixels().size() +
                       data.InactivePicture.Bitmap().pixels().size();
  for (const skin::SkinPicture& b : data.ActivePictures) pixels += b.Bitmap().pixels().size();
  return pixels;
}

// state.range(0): the factor in hundredths.
void BM_WearShippedSkin(benchmark::State& state) {
  const double factor = double(state.range(0)) / 100;
  std::size_t pixels = 0;
  for (auto _ : state) {
    skin::TbsSkinData data;
    data.SetScaleFactor(factor);
    data.LoadStoredSkin(bench::ShippedStoredSkin());
    pixels = PicturePixels(data);
    benchmark::DoNotOptimize(data.ActivePictures.data());
  }
  state.counters["pixels"] = double(pixels);
}
BENCHMARK(BM_WearShippedSkin)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// Going back and forth between 1x and the factor: the second and later visits reload the
// records and take the pictures made at the first.
void BM_WearKeptFactorAgain(benchmark::State& state) {
  const double factor = double(state.range(0)) / 100;
  skin::TbsSkinData data;
  data.LoadStoredSkin(bench::ShippedStoredSkin());
  data.SetScaleFactor(factor);
  for (auto _ : state) {
    data.SetScaleFactor(1);
    data.SetScaleFactor(factor);
    benchmark::DoNotOptimize(data.ActivePictures.data());
  }
  state.counters["scalings"] = double(data.PictureScalingsMade());
}
BENCHMARK(BM_WearKeptFactorAgain)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
