#include "app/demo_faults.h"

namespace app {
namespace {

// A 64-bit mix of the bits of x (the finaliser of splitmix64): nearby inputs give unrelated outputs.
std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// FNV-1a over the bytes of text: the same on every build, unlike std::hash.
std::uint64_t textHash(const std::string& text) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
  return hash;
}

}  // namespace

DemoFault DemoFaultPicker::pick(const std::string& path) {
  if (faults_.rate <= 0) return DemoFault::None;
  std::uint64_t nth = 0;
  {
    std::lock_guard lock(mutex_);
    nth = asked_[path]++;
  }
  const std::uint64_t draw = mix(mix(faults_.seed ^ textHash(path)) + nth);
  // The top 53 bits as a share in [0, 1), the low bits pick the kind.
  const double share = double(draw >> 11) / double(std::uint64_t(1) << 53);
  if (share >= faults_.rate) return DemoFault::None;
  static constexpr DemoFault kKinds[] = {DemoFault::Unavailable, DemoFault::TooManyRequests, DemoFault::Reset,
                                         DemoFault::CutShort};
  return kKinds[draw & 3];
}

}  // namespace app
