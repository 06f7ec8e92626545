#include "skin/data/effect_bmp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "skin/data/effect_bmp_kernels.h"

namespace skin {

namespace ek = effect_kernels;

namespace {

// The factor of a morph or an effect as 0 ... 1; a factor that is not a number counts as 0.
double ClampUnit(double value) {
  if (!(value > 0.0)) return 0.0;
  return value < 1.0 ? value : 1.0;
}

// round(n * kf) for a factor already taken as 0 ... 1 (ties to even, exact).
int RoundedShare(int n, double kf) { return int(ek::RoundExact(kf, n)); }

std::uint8_t ClampChannel(int value) { return std::uint8_t(std::clamp(value, 0, 255)); }

}  // namespace

void TbsEffectBmp::ReadRow(int y, std::span<std::uint8_t> buffer) const {
  if (buffer.size() < std::size_t(Width()) * 3) throw std::invalid_argument("row buffer is too short");
  std::memcpy(buffer.data(), RowPointer(y), std::size_t(Width()) * 3);
}

void TbsEffectBmp::WriteRow(int y, std::span<const std::uint8_t> buffer) {
  if (buffer.size() < std::size_t(Width()) * 3) throw std::invalid_argument("row buffer is too short");
  std::memcpy(RowPointer(y), buffer.data(), std::size_t(Width()) * 3);
}

void TbsEffectBmp::FlipVerticalInto(TbsEffectBmp& other) const {
  if (!SameSize(other)) other = TbsEffectBmp(Width(), Height());
  for (int y = 0; y < Height(); ++y) {
    std::memcpy(other.RowPointer(Height() - 1 - y), RowPointer(y), std::size_t(Width()) * 3);
  }
}

// ---- Morphs ----

void TbsEffectBmp::BlendWith(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  // The row padding is zero in both pictures and stays zero, so the buffer blends as one run.
  ek::BlendBytes(Buffer().data(), target.Buffer().data(), BufferSize(), ClampUnit(kf));
}

namespace {
// Per-byte weights of one row, kept between calls so that a morph frame allocates nothing.
std::vector<float>& ScratchWeights(std::size_t count) {
  thread_local std::vector<float> buffer;
  buffer.resize(count);
  return buffer;
}
}  // namespace

void TbsEffectBmp::BlendColumns(const TbsEffectBmp& target, std::span<const int> columnWeights, int firstColumn,
                                int n) {
  std::vector<float>& weights = ScratchWeights(columnWeights.size() * 3);
  for (std::size_t x = 0; x < columnWeights.size(); ++x) {
    weights[3 * x] = weights[3 * x + 1] = weights[3 * x + 2] = float(columnWeights[x]);
  }
  const std::size_t offset = std::size_t(firstColumn) * 3;
  for (int y = 0; y < Height(); ++y) {
    ek::WeightedBlendBytes(RowPointer(y) + offset, target.RowPointer(y) + offset, weights.data(), weights.size(), n);
  }
}

void TbsEffectBmp::CopyColumnsFrom(const TbsEffectBmp& target, int first, int last) {
  if (first > last) return;
  for (int y = 0; y < Height(); ++y) {
    std::memcpy(RowPointer(y) + 3 * first, target.RowPointer(y) + 3 * first, std::size_t(last - first + 1) * 3);
  }
}

void TbsEffectBmp::CentreGradientWith(const TbsEffectBmp& target, double kf) {
  if (Width() < Height()) {
    VerticalCentreGradient(target, kf);
  } else {
    HorizontalCentreGradient(target, kf);
  }
}

void TbsEffectBmp::HorizontalCentreGradient(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  const int w = Width();
  const int b = RoundedShare(w, ClampUnit(kf));
  const int fade = (w - b) / 2;
  // The weight of the source grows by 1 / fade per column away from the centre band (by 1
  // when fade is 0), capped at 1: column at distance j has weight min(j, n) / n.
  const int n = fade == 0 ? 1 : fade;
  const int half = b / 2;
  const int left = std::max(0, w / 2 - half);
  const int right = std::min(w - 1, w / 2 + half);
  // The centre band is the target; only the fading columns need blending, and columns whose
  // weight reached 1 keep the source.
  CopyColumnsFrom(target, left, right);
  thread_local std::vector<int> weights;
  const int leftStart = std::max(0, left - n + 1);
  weights.clear();
  for (int x = leftStart; x < left; ++x) weights.push_back(left - x);
  if (!weights.empty()) BlendColumns(target, weights, leftStart, n);
  const int rightEnd = std::min(w, right + n);
  weights.clear();
  for (int x = right + 1; x < rightEnd; ++x) weights.push_back(x - right);
  if (!weights.empty()) BlendColumns(target, weights, right + 1, n);
}

void TbsEffectBmp::VerticalCentreGradient(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  const int h = Height();
  const int b = RoundedShare(h, ClampUnit(kf));
  const int half = b / 2;
  const int top = std::max(0, h / 2 - half);
  const int bottom = std::min(h - 1, h / 2 + half);
  const int fade = (h - b - 1) / 2;
  // With fade 0 the weight never grows: every row takes the target.
  const int n = fade == 0 ? 1 : fade;
  const int growth = fade == 0 ? 0 : 1;
  std::vector<float>& weights = ScratchWeights(std::size_t(Width()) * 3);
  for (int y = 0; y < h; ++y) {
    const int distance = y < top ? top - y : (y > bottom ? y - bottom : 0);
    const int k = std::min(distance * growth, n);
    if (k == n) continue;  // weight 1: the source stays
    if (k == 0) {
      std::memcpy(RowPointer(y), target.RowPointer(y), std::size_t(Width()) * 3);
      continue;
    }
    std::fill(weights.begin(), weights.end(), float(k));
    ek::WeightedBlendBytes(RowPointer(y), target.RowPointer(y), weights.data(), weights.size(), n);
  }
}

void TbsEffectBmp::LeftGradientWith(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  const int w = Width();
  const int a = std::min(std::max(RoundedShare(w, ClampUnit(kf)), 1), w - 1);
  if (a < 1) {  // a picture one column wide: column 0 always shows the target
    CopyColumnsFrom(target, 0, 0);
    return;
  }
  std::vector<int> weights(static_cast<std::size_t>(a));
  for (int x = 0; x < a; ++x) weights[std::size_t(x)] = x;  // column a has weight 1: the source
  BlendColumns(target, weights, 0, a);
}

void TbsEffectBmp::RightGradientWith(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  const int w = Width();
  const int a = std::min(std::max(w - RoundedShare(w, ClampUnit(kf)), 0), w - 1);
  const int n = w - a;  // at least 1
  std::vector<int> weights(std::size_t(w - a));
  for (int x = a; x < w; ++x) weights[std::size_t(x - a)] = std::min(w - 1 - x, n);
  BlendColumns(target, weights, a, n);
}

void TbsEffectBmp::LeftSlideWith(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  const int w = Width();
  const int b = std::min(std::max(RoundedShare(w, ClampUnit(kf)), 1), w - 1);
  if (b < 1) return;
  for (int y = 0; y < Height(); ++y) {
    std::memcpy(RowPointer(y), target.RowPointer(y) + 3 * (w - b), std::size_t(b) * 3);
  }
}

void TbsEffectBmp::RightSlideWith(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  const int w = Width();
  const int b = std::min(std::max(RoundedShare(w, ClampUnit(kf)), 1), w - 1);
  if (b < 1) return;
  for (int y = 0; y < Height(); ++y) {
    std::memcpy(RowPointer(y) + 3 * (w - b), target.RowPointer(y), std::size_t(b) * 3);
  }
}

void TbsEffectBmp::PushWith(const TbsEffectBmp& target, double kf) {
  if (!SameSize(target) || BufferSize() == 0) return;
  const int w = Width();
  const int a = std::min(std::max(RoundedShare(w, ClampUnit(kf)), 0), w - 1);
  for (int y = 0; y < Height(); ++y) {
    std::uint8_t* row = RowPointer(y);
    // Columns a + 1 ... w - 1 take the old columns 0 ... w - a - 2; columns 0 ... a then take
    // the target's last a + 1 columns.
    std::memmove(row + 3 * (a + 1), row, std::size_t(w - a - 1) * 3);
    std::memcpy(row, target.RowPointer(y) + 3 * (w - a - 1), std::size_t(a + 1) * 3);
  }
}

void TbsEffectBmp::MorphWith(int morphKind, const TbsEffectBmp& target, double kf) {
  switch (morphKind) {
    case 1: return CentreGradientWith(target, kf);
    case 2: return LeftGradientWith(target, kf);
    case 3: return RightGradientWith(target, kf);
    case 4: return LeftSlideWith(target, kf);
    case 5: return RightSlideWith(target, kf);
    case 6: return PushWith(target, kf);
    default: return BlendWith(target, kf);
  }
}

// ---- Colour transforms ----

void TbsEffectBmp::MapChannels(const std::array<std::uint8_t, 256>& table) {
  for (int y = 0; y < Height(); ++y) ek::MapBytes(RowPointer(y), std::size_t(Width()) * 3, table);
}

namespace {

// An amount of a colour transform as a whole number of millionths: 0.3 is three tenths exactly,
// not the double nearest to it, so every caller of one transform gets one rounding.
long long Millionths(double amount) { return std::llround(ClampUnit(amount) * 1e6); }

// numerator / 1,000,000 rounded to the nearest integer, ties to even (numerator >= 0).
int RoundMillionths(long long numerator) {
  long long value = numerator / 1000000;
  const long long rest = numerator % 1000000;
  if (rest > 500000 || (rest == 500000 && (value & 1) != 0)) ++value;
  return int(value);
}

}  // namespace

void TbsEffectBmp::Lighten(double amount) {
  const long long k = Millionths(amount);
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[std::size_t(c)] = ClampChannel(RoundMillionths((1000000 - k) * c + k * 255));
  MapChannels(table);
}

void TbsEffectBmp::Darken(double amount) {
  const long long k = Millionths(amount);
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[std::size_t(c)] = ClampChannel(RoundMillionths((1000000 - k) * c));
  MapChannels(table);
}

void TbsEffectBmp::ToGrey() {
  for (int y = 0; y < Height(); ++y) {
    std::uint8_t* p = RowPointer(y);
    for (int x = 0; x < Width(); ++x, p += 3) {
      // 0.3 red + 0.59 green + 0.11 blue in hundredths, rounded with ties to even.
      const int hundredths = 30 * p[2] + 59 * p[1] + 11 * p[0];
      int grey = hundredths / 100;
      const int rest = hundredths % 100;
      if (rest > 50 || (rest == 50 && (grey & 1) != 0)) ++grey;
      p[0] = p[1] = p[2] = std::uint8_t(grey);
    }
  }
}

void TbsEffectBmp::InvertColours() {
  for (int y = 0; y < Height(); ++y) {
    std::uint8_t* p = RowPointer(y);
    for (int i = 0; i < Width() * 3; ++i) p[i] = std::uint8_t(255 - p[i]);
  }
}

namespace {
std::mt19937& ProgramRandom() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void TbsEffectBmp::AddNoise(int amount) { AddNoise(amount, ProgramRandom()); }

void TbsEffectBmp::AddNoise(int amount, std::mt19937& random) {
  if (amount < 1) return;
  std::uniform_int_distribution<int> draw(0, amount - 1);
  for (int y = 0; y < Height(); ++y) {
    std::uint8_t* p = RowPointer(y);
    for (int x = 0; x < Width(); ++x, p += 3) {
      const int d = draw(random) - amount / 2;
      for (int c = 0; c < 3; ++c) p[c] = ClampChannel(p[c] + d);
    }
  }
}

void TbsEffectBmp::BlurSplit(int amount) {
  if (amount < 1) return;
  for (int y = 0; y < Height(); ++y) {
    const int upper = y - amount >= 0 ? y - amount : y;
    const int lower = y + amount < Height() ? y + amount : y;
    std::uint8_t* row = RowPointer(y);
    const std::uint8_t* up = RowPointer(upper);
    const std::uint8_t* down = RowPointer(lower);
    for (int x = 0; x < Width(); ++x) {
      const int left = 3 * (x - amount >= 0 ? x - amount : x);
      const int right = 3 * (x + amount < Width() ? x + amount : x);
      for (int c = 0; c < 3; ++c) {
        const int sum = up[left + c] + down[left + c] + up[right + c] + down[right + c];
        row[3 * x + c] = std::uint8_t(sum / 4);
      }
    }
  }
}

void TbsEffectBmp::ApplyInactiveEffect(int effect) {
  switch (effect) {
    case 0: return Lighten(0.5);
    case 1: return Darken(0.3);
    case 2: return ToGrey();
    case 3: return AddNoise(50);
    case 4: return BlurSplit(1);
    case 5: return InvertColours();
    default: return;
  }
}

}  // namespace skin
