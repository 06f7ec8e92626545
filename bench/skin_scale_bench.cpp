// Wearing the shipped skin at a factor: loading plus scaling every picture piece by piece (a
// fresh skin data each time, so nothing kept is reused) at 1x, 1.5x and 2x, and wearing a
// factor again, which reuses the pictures made for it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "skin/data/skin_data.h"

namespace {

// The build writes the package beside the benchmarks: <build>/skins/default.zlib.
const skin::TbsCompressedStoredSkin& Stored() {
  static skin::TbsCompressedStoredSkin* stored = [] {
    std::filesystem::path path;
    if (const char* env = std::getenv("ALBUMORA_DEFAULT_SKIN_STREAM")) {
      path = env;
    } else {
      path = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "skins" / "default.zlib";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no shipped skin at " + path.string() + " (build albumora_default_skin)");
    auto* s = new skin::TbsCompressedStoredSkin;
    s->CompressedStream = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return s;
  }();
  return *stored;
}

std::size_t PicturePixels(const skin::TbsSkinData& data) {
  std::size_t pixels = data.Picture.pixels().size() + data.Mask.pixels().size() + data.InactivePicture.pixels().size();
  for (const gdi::Bitmap& b : data.ActivePictures) pixels += b.pixels().size();
  return pixels;
}

// state.range(0): the factor in hundredths.
void BM_WearShippedSkin(benchmark::State& state) {
  const double factor = double(state.range(0)) / 100;
  std::size_t pixels = 0;
  for (auto _ : state) {
    skin::TbsSkinData data;
    data.SetScaleFactor(factor);
    data.LoadStoredSkin(Stored());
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
  data.LoadStoredSkin(Stored());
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
