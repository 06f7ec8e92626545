// SHA-256 throughput of the digest every stored photo gets (sys::Sha256): bodies of a photo's
// size and of a megabyte, in bytes per second. On Linux the digest is the statically linked
// Nettle's, which picks its SHA-extension code on a processor that has them (NETTLE_FAT_VERBOSE=1
// prints its choice); NETTLE_FAT_OVERRIDE=x86_64 measures the code it falls back to.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/system/sha256.h"

namespace {

void BM_Sha256(benchmark::State& state) {
  const std::string body(std::size_t(state.range(0)), '\x5A');
  for (auto _ : state) {
    sys::Sha256 digest;
    digest.add(body);
    benchmark::DoNotOptimize(digest.hexDigest());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Sha256)->Arg(20 * 1024)->Arg(1 << 20);

}  // namespace
