// Loading the shipped skin (inflate, BMP decoding, description parsing, records) against
// inflating the same zlib stream alone.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include "bench/shipped_skin.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_zlib.h"

namespace {

void BM_LoadStoredSkin(benchmark::State& state) {
  const auto& stored = bench::ShippedStoredSkin();
  skin::TbsSkinData data;
  for (auto _ : state) {
    data.LoadStoredSkin(stored);
    benchmark::DoNotOptimize(data.SkinControls.data());
  }
  std::vector<std::uint8_t> package;
  stored.DecompressTo(package);
  state.counters["compressed"] = double(stored.CompressedStream.size());
  state.counters["decompressed"] = double(package.size());
  state.counters["controls"] = double(data.SkinControls.size());
}
BENCHMARK(BM_LoadStoredSkin)->Unit(benchmark::kMicrosecond);

// Our 4096-byte block inflate, as the load uses it.
void BM_InflateOnly(benchmark::State& state) {
  const auto& stored = bench::ShippedStoredSkin();
  for (auto _ : state) {
    std::vector<std::uint8_t> package;
    stored.DecompressTo(package);
    benchmark::DoNotOptimize(package.data());
  }
}
BENCHMARK(BM_InflateOnly)->Unit(benchmark::kMicrosecond);

// zlib's one-call inflate into a buffer of the right size: the floor for any loader.
void BM_ZlibUncompressOneCall(benchmark::State& state) {
  const auto& stored = bench::ShippedStoredSkin();
  std::vector<std::uint8_t> package;
  stored.DecompressTo(package);
  std::vector<std::uint8_t> out(package.size());
  for (auto _ : state) {
    uLongf length = uLongf(out.size());
    if (uncompress(out.data(), &length, stored.CompressedStream.data(), uLong(stored.CompressedStream.size())) != Z_OK) {
      state.SkipWithError("uncompress failed");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ZlibUncompressOneCall)->Unit(benchmark::kMicrosecond);

}  // namespace
