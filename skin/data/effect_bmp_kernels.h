// The per-byte loops behind the picture effects, and the exact rounding they are checked
// against. Every loop gives exactly the rounded real-number result (nearest, ties to even);
// the fast ones use integer or single-precision arithmetic only where that is proven to agree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace skin::effect_kernels {

// round(base + factor * n) with the exact real value of factor (ties to even), for finite
// factor in 0 ... 1 and |n|, |base| below 2^31.
long long RoundExact(double factor, long long n, long long base = 0);

// s[i] = round((1 - kf) * s[i] + kf * t[i]) for i < count, kf in 0 ... 1.
void BlendBytes(std::uint8_t* s, const std::uint8_t* t, std::size_t count, double kf);

// s[i] = round(t[i] + k[i] / n * (s[i] - t[i])): weight k[i] / n of the source, the rest of
// the target. Needs 0 <= k[i] <= n and 1 <= n <= 32768.
void WeightedBlendBytes(std::uint8_t* s, const std::uint8_t* t, const float* k, std::size_t count, int n);

// s[i] = table[s[i]].
void MapBytes(std::uint8_t* s, std::size_t count, const std::array<std::uint8_t, 256>& table);

}  // namespace skin::effect_kernels
