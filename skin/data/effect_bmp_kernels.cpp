#include "skin/data/effect_bmp_kernels.h"

#include <cmath>
#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace skin::effect_kernels {

namespace {

__extension__ typedef unsigned __int128 Unsigned128;

// The loops are written once and compiled twice: for the baseline instruction set and, on
// x86-64 processors that have it, for AVX2 (chosen at run time).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ALBUMORA_EFFECTS_AVX2 1
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The blend with the factor as g / 2^15 of the source and k / 2^15 of the target, rounded to
// nearest with ties to even: exact when kf * 2^15 is the integer k, and checked exact for the
// other factors before it is used (see FixedPointAgrees).
[[gnu::always_inline]] inline void BlendFixedBody(std::uint8_t* s, const std::uint8_t* t, std::size_t count,
                                                  std::uint32_t g, std::uint32_t k) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t x = std::uint32_t(s[i]) * g + std::uint32_t(t[i]) * k;
    s[i] = std::uint8_t((x + 0x3FFFu + ((x >> 15) & 1u)) >> 15);
  }
}

// (k * s + (n - k) * t) / n in single precision. The numerator is an integer below 2^23, so
// exact; the quotient, correctly rounded, lies within half a unit of its last place (2^-17 for
// values up to 256) of the real quotient, while a real quotient that is not a half-integer
// lies at least 1 / (2n) >= 2^-16 from every half-integer, and a half-integer quotient is
// exact. So rounding the computed quotient gives the real quotient's rounding. Adding and
// removing 1.5 * 2^23 rounds to the nearest integer, ties to even, in the default rounding mode.
[[gnu::always_inline]] inline void WeightedBody(std::uint8_t* s, const std::uint8_t* t, const float* k,
                                                std::size_t count, float n) {
  constexpr float kRounder = 12582912.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float numerator = k[i] * float(s[i]) + (n - k[i]) * float(t[i]);
    const float quotient = numerator / n;
    const float rounded = (quotient + kRounder) - kRounder;
    s[i] = std::uint8_t(int(rounded));
  }
}

#ifdef ALBUMORA_EFFECTS_AVX2
// The same blend 32 bytes at a time: source and target bytes are paired as 16-bit values and
// one multiply-add per 8 pairs gives s * g + t * k (g and k are below 2^15).
// Eight pairs: (s * g + t * k + 2^14 - 1 + (odd quotient)) >> 15, the round-half-even quotient.
__attribute__((target("avx2"))) inline __m256i MixPairs(__m256i pairs, __m256i weights) {
  const __m256i x = _mm256_madd_epi16(pairs, weights);
  const __m256i odd = _mm256_and_si256(_mm256_srli_epi32(x, 15), _mm256_set1_epi32(1));
  return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, _mm256_set1_epi32(0x3FFF)), odd), 15);
}

__attribute__((target("avx2"))) inline __m256i MixWords(__m256i source16, __m256i target16, __m256i weights) {
  const __m256i low = MixPairs(_mm256_unpacklo_epi16(source16, target16), weights);
  const __m256i high = MixPairs(_mm256_unpackhi_epi16(source16, target16), weights);
  return _mm256_packus_epi32(low, high);
}

__attribute__((target("avx2"))) void BlendFixedAvx2(std::uint8_t* s, const std::uint8_t* t, std::size_t count,
                                                    std::uint32_t g, std::uint32_t k) {
  const __m256i weights = _mm256_set1_epi32(int(g | (k << 16)));
  const __m256i zero = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i sb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i tb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i));
    const __m256i sLow = _mm256_unpacklo_epi8(sb, zero);
    const __m256i sHigh = _mm256_unpackhi_epi8(sb, zero);
    const __m256i tLow = _mm256_unpacklo_epi8(tb, zero);
    const __m256i tHigh = _mm256_unpackhi_epi8(tb, zero);
    const __m256i low = MixWords(sLow, tLow, weights);
    const __m256i high = MixWords(sHigh, tHigh, weights);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(s + i), _mm256_packus_epi16(low, high));
  }
  BlendFixedBody(s + i, t + i, count - i, g, k);
}
__attribute__((target("avx2"))) void WeightedAvx2(std::uint8_t* s, const std::uint8_t* t, const float* k,
                                                  std::size_t count, float n) {
  WeightedBody(s, t, k, count, n);
}
#endif

void BlendFixed(std::uint8_t* s, const std::uint8_t* t, std::size_t count, std::uint32_t g, std::uint32_t k) {
#ifdef ALBUMORA_EFFECTS_AVX2
  if (HasAvx2()) return BlendFixedAvx2(s, t, count, g, k);
#endif
  BlendFixedBody(s, t, count, g, k);
}

// Whether rounding k / 2^15 * d gives the same as rounding kf * d for every d in -255 ... 255
// (k = kf * 2^15 rounded). They differ only when a half-integer lies within d * 2^-16 of
// kf * d; the test keeps a margin far above the error of computing kf * d in double.
bool FixedPointAgrees(double kf) {
  // Morph timers step through the same few factors again and again: remember the last ones.
  struct Known {
    double factor = -1.0;
    bool agrees = false;
  };
  thread_local std::array<Known, 8> known{};
  thread_local std::size_t next = 0;
  for (const Known& entry : known) {
    if (entry.factor == kf) return entry.agrees;
  }
  bool agrees = true;
  for (int d = 1; d <= 255; ++d) {
    const double product = kf * d;
    const double fraction = product - double(int(product));
    agrees &= std::fabs(fraction - 0.5) > d * 0x1p-16 + 0x1p-30;
  }
  known[next] = {kf, agrees};
  next = (next + 1) % known.size();
  return agrees;
}

}  // namespace

long long RoundExact(double factor, long long n, long long base) {
  if (factor == 0.0 || n == 0) return base;
  int exponent = 0;
  const double fraction = std::frexp(factor, &exponent);  // factor = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // factor = mantissa / 2^shift, shift >= 52
  const Unsigned128 product = Unsigned128(mantissa) * Unsigned128(std::uint64_t(std::llabs(n)));
  if (shift > 120) return base;  // |factor * n| < 2^-30: never reaches a half
  const Unsigned128 one = Unsigned128(1) << shift;
  const long long whole = static_cast<long long>(product >> shift);
  Unsigned128 remainder = product & (one - 1);
  long long integer = 0;
  if (n > 0) {
    integer = base + whole;
  } else if (remainder == 0) {
    integer = base - whole;
  } else {
    integer = base - whole - 1;
    remainder = one - remainder;
  }
  const Unsigned128 half = one >> 1;
  if (remainder > half || (remainder == half && (integer & 1) != 0)) ++integer;
  return integer;
}

void BlendBytes(std::uint8_t* s, const std::uint8_t* t, std::size_t count, double kf) {
  if (!(kf > 0.0)) return;
  if (kf >= 1.0) {
    for (std::size_t i = 0; i < count; ++i) s[i] = t[i];
    return;
  }
  const double scaled = kf * 32768.0;  // exact: a power-of-two scale
  const double k = std::nearbyint(scaled);
  if (k >= 1.0 && k <= 32767.0 && (k == scaled || FixedPointAgrees(kf))) {
    const auto target = static_cast<std::uint32_t>(k);
    BlendFixed(s, t, count, 32768u - target, target);
    return;
  }
  // Factors too close to a rounding boundary for 15 bits: the exact offset for every
  // difference. Such a factor has more than 9 binary places, so no result is a tie.
  std::array<std::int16_t, 511> offset{};
  for (int d = -255; d <= 255; ++d) offset[std::size_t(d + 255)] = std::int16_t(RoundExact(kf, d));
  for (std::size_t i = 0; i < count; ++i) {
    s[i] = std::uint8_t(s[i] + offset[std::size_t(int(t[i]) - int(s[i]) + 255)]);
  }
}

void WeightedBlendBytes(std::uint8_t* s, const std::uint8_t* t, const float* k, std::size_t count, int n) {
#ifdef ALBUMORA_EFFECTS_AVX2
  if (HasAvx2()) return WeightedAvx2(s, t, k, count, float(n));
#endif
  WeightedBody(s, t, k, count, float(n));
}

void MapBytes(std::uint8_t* s, std::size_t count, const std::array<std::uint8_t, 256>& table) {
  for (std::size_t i = 0; i < count; ++i) s[i] = table[s[i]];
}

}  // namespace skin::effect_kernels
