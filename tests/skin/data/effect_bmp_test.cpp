// The picture effects checked pixel by pixel on small pictures: every morph at factors 0, 0.5,
// 1 and 2, the rounding of the blends and colour transforms, and the edges of the split blur.
#include "skin/data/effect_bmp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "skin/data/effect_bmp_kernels.h"

namespace skin {
namespace {

using gdi::Color;
using gdi::rgb;

// Distinct, unrelated colours per pixel so that a pixel from the wrong place shows.
Color SourceColour(int x, int y) { return rgb(std::uint8_t(17 * x + 3 * y + 1), std::uint8_t(200 - 13 * x), std::uint8_t(5 * x * y + 7)); }
Color TargetColour(int x, int y) { return rgb(std::uint8_t(255 - 11 * x), std::uint8_t(7 * x + 40 * y), std::uint8_t(128 + y)); }

// Builds a w x h picture from a colour function, so a test can recompute the expected colour of
// any pixel from its (x, y) alone, for the source and the target alike.
TbsEffectBmp Picture(int w, int h, Color (*colour)(int, int)) {
  TbsEffectBmp picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.SetPixelAt(x, y, colour(x, y));
  return picture;
}

// round(t + k / n * (s - t)), ties to even, in integers.
int Weighted(int s, int t, int k, int n) {
  // The mix is scaled by n so that rounding can be decided in integers, and long long keeps it
  // exact at the largest denominators the kernel test uses.
  const long long numerator = 1LL * k * s + 1LL * (n - k) * t;  // non-negative
  // The numerator is never negative, so this truncating division is the floor.
  int q = int(numerator / n);
  // Twice the remainder against n tells below, at or above the half without any floating point.
  const long long twice = 2 * (numerator % n);
  // Example: s 3, t 4, k 1, n 2 gives 7, q 3 and twice 2 == n with q odd, so 4; s 2, t 3 gives 5,
  // q 2, even, so 2.
  if (twice > n || (twice == n && (q & 1) != 0)) ++q;
  return q;
}

// Rounds each channel on its own; a rounded mix of two byte values stays in 0 ... 255, so the
// casts lose nothing.
Color WeightedColour(Color s, Color t, int k, int n) {
  return rgb(std::uint8_t(Weighted(gdi::redOf(s), gdi::redOf(t), k, n)),
             std::uint8_t(Weighted(gdi::greenOf(s), gdi::greenOf(t), k, n)),
             std::uint8_t(Weighted(gdi::blueOf(s), gdi::blueOf(t), k, n)));
}

// Horizontal and Vertical both call morph kind 1; only the picture's shape tells them apart.
enum class Morph { Horizontal, Vertical, Left, Right };

// A pixel is expected to be WeightedColour(source, target, weights[i], n): a weight of n is pure
// source and 0 is pure target.
struct GradientCase {
  Morph morph;
  double kf;
  int n;
  std::vector<int> weights;  // per column (per row for Vertical): k of k / n source weight
};

class GradientMorphs : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientMorphs, EveryPixelHasTheWeightOfItsColumnOrRow) {
  const GradientCase& c = GetParam();
  // Ten columns, or ten rows when vertical, match the ten weights of each case.
  const bool vertical = c.morph == Morph::Vertical;
  const int w = vertical ? 3 : 10;
  const int h = vertical ? 10 : 3;
  TbsEffectBmp picture = Picture(w, h, SourceColour);
  const TbsEffectBmp target = Picture(w, h, TargetColour);
  switch (c.morph) {
    case Morph::Horizontal: picture.MorphWith(1, target, c.kf); break;  // wide: horizontal
    case Morph::Vertical: picture.MorphWith(1, target, c.kf); break;    // tall: vertical
    case Morph::Left: picture.MorphWith(2, target, c.kf); break;
    case Morph::Right: picture.MorphWith(3, target, c.kf); break;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A gradient varies along one axis only, so the whole column (or row) shares one weight.
      const int k = c.weights[std::size_t(vertical ? y : x)];
      EXPECT_EQ(picture.PixelAt(x, y), WeightedColour(SourceColour(x, y), TargetColour(x, y), k, c.n))
          << "pixel " << x << "," << y << " kf " << c.kf;
    }
  }
}

// Example, Horizontal at 0.5: the band is round(5) = 5 columns of target (3 ... 7), and (10 - 5)
// div 2 = 2 gives n 2, so columns 2 and 8 weigh 1, and columns 0, 1 and 9 reach 2 and stay there.
INSTANTIATE_TEST_SUITE_P(
    Factors, GradientMorphs,
    ::testing::Values(
        // Centre band of width round(10 kf), fading out by 1 / ((10 - b) div 2) per column.
        GradientCase{Morph::Horizontal, 0.0, 5, {5, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
        GradientCase{Morph::Horizontal, 0.5, 2, {2, 2, 1, 0, 0, 0, 0, 0, 1, 2}},
        GradientCase{Morph::Horizontal, 1.0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        GradientCase{Morph::Horizontal, 2.0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Rows: fade = (10 - b - 1) div 2; a fade of 0 never grows, so all rows take the target.
        GradientCase{Morph::Vertical, 0.0, 4, {4, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
        GradientCase{Morph::Vertical, 0.3, 3, {3, 3, 2, 1, 0, 0, 0, 1, 2, 3}},
        GradientCase{Morph::Vertical, 0.5, 2, {2, 2, 1, 0, 0, 0, 0, 0, 1, 2}},
        GradientCase{Morph::Vertical, 0.9, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        GradientCase{Morph::Vertical, 1.0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        GradientCase{Morph::Vertical, 2.0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // a = round(10 kf) in 1 ... 9; column 0 always the target.
        GradientCase{Morph::Left, 0.0, 1, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        GradientCase{Morph::Left, 0.5, 5, {0, 1, 2, 3, 4, 5, 5, 5, 5, 5}},
        GradientCase{Morph::Left, 1.0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        GradientCase{Morph::Left, 2.0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // a = 10 - round(10 kf) in 0 ... 9, steps of 1 / (10 - a) from column 9.
        GradientCase{Morph::Right, 0.0, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        GradientCase{Morph::Right, 0.5, 5, {5, 5, 5, 5, 5, 4, 3, 2, 1, 0}},
        GradientCase{Morph::Right, 1.0, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        GradientCase{Morph::Right, 2.0, 10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}));

// The expected picture is written as one name per column, so a column shifted by one or taken from
// the wrong picture fails by name.
struct MoveCase {
  int kind;  // 4 left slide, 5 right slide, 6 push
  double kf;
  std::string columns;  // for each column: S<i> (source column i) or T<i> (target column i)
};

class MovingMorphs : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovingMorphs, EveryColumnComesFromTheNamedColumn) {
  const MoveCase& c = GetParam();
  TbsEffectBmp picture = Picture(10, 3, SourceColour);
  const TbsEffectBmp target = Picture(10, 3, TargetColour);
  picture.MorphWith(c.kind, target, c.kf);
  // The names are read in order, one per column, with the number after the letter as the column to
  // compare against.
  std::istringstream names(c.columns);
  std::string name;
  for (int x = 0; x < 10; ++x) {
    // Stops the case if its string has fewer than ten names, instead of reading a stale name.
    ASSERT_TRUE(names >> name);
    const int from = std::stoi(name.substr(1));
    for (int y = 0; y < 3; ++y) {
      const Color expected = name[0] == 'S' ? SourceColour(from, y) : TargetColour(from, y);
      EXPECT_EQ(picture.PixelAt(x, y), expected) << "column " << x << " row " << y << " kf " << c.kf;
    }
  }
}

// In every kind, factor 2.0 expects the same columns as 1.0; at 0.0 only one column has moved in
// (T9 at the left for kinds 4 and 6, T0 at the right for kind 5).
INSTANTIATE_TEST_SUITE_P(
    Factors, MovingMorphs,
    ::testing::Values(MoveCase{4, 0.0, "T9 S1 S2 S3 S4 S5 S6 S7 S8 S9"},
                      MoveCase{4, 0.5, "T5 T6 T7 T8 T9 S5 S6 S7 S8 S9"},
                      MoveCase{4, 1.0, "T1 T2 T3 T4 T5 T6 T7 T8 T9 S9"},
                      MoveCase{4, 2.0, "T1 T2 T3 T4 T5 T6 T7 T8 T9 S9"},
                      MoveCase{5, 0.0, "S0 S1 S2 S3 S4 S5 S6 S7 S8 T0"},
                      MoveCase{5, 0.5, "S0 S1 S2 S3 S4 T0 T1 T2 T3 T4"},
                      MoveCase{5, 1.0, "S0 T0 T1 T2 T3 T4 T5 T6 T7 T8"},
                      MoveCase{5, 2.0, "S0 T0 T1 T2 T3 T4 T5 T6 T7 T8"},
                      MoveCase{6, 0.0, "T9 S0 S1 S2 S3 S4 S5 S6 S7 S8"},
                      MoveCase{6, 0.5, "T4 T5 T6 T7 T8 T9 S0 S1 S2 S3"},
                      MoveCase{6, 1.0, "T0 T1 T2 T3 T4 T5 T6 T7 T8 T9"},
                      MoveCase{6, 2.0, "T0 T1 T2 T3 T4 T5 T6 T7 T8 T9"}));

struct BlendCase {
  double kf;
  Color source, target, expected;
};

class Blends : public ::testing::TestWithParam<BlendCase> {};

// Every pixel has the same pair of colours, so the test checks the arithmetic and each position
// against one expected colour.
TEST_P(Blends, EveryPixelIsTheRoundedMix) {
  const BlendCase& c = GetParam();
  TbsEffectBmp picture(5, 3);
  TbsEffectBmp target(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      picture.SetPixelAt(x, y, c.source);
      target.SetPixelAt(x, y, c.target);
    }
  picture.BlendWith(target, c.kf);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(picture.PixelAt(x, y), c.expected) << x << "," << y;
}

// Factors below 0 give the source and above 1 the target. Worked, the 0.25 case: red 0 + 0.25 * 2
// = 0.5 goes to 0, green 2 - 0.5 = 1.5 goes to 2, blue 6 - 1.5 = 4.5 goes to 4.
INSTANTIATE_TEST_SUITE_P(
    Factors, Blends,
    ::testing::Values(BlendCase{0.0, rgb(10, 20, 30), rgb(200, 100, 0), rgb(10, 20, 30)},
                      BlendCase{1.0, rgb(10, 20, 30), rgb(200, 100, 0), rgb(200, 100, 0)},
                      BlendCase{2.0, rgb(10, 20, 30), rgb(200, 100, 0), rgb(200, 100, 0)},
                      BlendCase{-1.0, rgb(10, 20, 30), rgb(200, 100, 0), rgb(10, 20, 30)},
                      // 127.5 -> 128, 2.5 -> 2, 3.5 -> 4: ties go to the even neighbour.
                      BlendCase{0.5, rgb(0, 2, 3), rgb(255, 3, 4), rgb(128, 2, 4)},
                      BlendCase{0.5, rgb(255, 255, 255), rgb(0, 0, 0), rgb(128, 128, 128)},
                      // 0.2 is a little above 1/5 as a double: 0.2 * 5 rounds to 1, not 0.
                      BlendCase{0.2, rgb(0, 0, 100), rgb(5, 3, 0), rgb(1, 1, 80)},
                      BlendCase{0.25, rgb(0, 2, 6), rgb(2, 0, 0), rgb(0, 2, 4)}));

// The pictures differ by one row, and every kind 0 ... 6 must leave the source exactly as it was.
TEST(Morphs, PicturesOfDifferentSizesAreLeftAlone) {
  const TbsEffectBmp source = Picture(20, 10, SourceColour);
  const TbsEffectBmp target = Picture(20, 11, TargetColour);
  for (int kind = 0; kind <= 6; ++kind) {
    TbsEffectBmp picture = source;
    picture.MorphWith(kind, target, 0.5);
    EXPECT_EQ(picture, source) << "morph kind " << kind;
  }
}

// A picture one column wide leaves the slides and gradients no neighbouring column to move or fade
// into.
TEST(Morphs, OneColumnPicturesStayInside) {
  for (int kind = 0; kind <= 6; ++kind) {
    for (const double kf : {0.0, 0.5, 1.0}) {
      TbsEffectBmp picture = Picture(1, 4, SourceColour);
      const TbsEffectBmp target = Picture(1, 4, TargetColour);
      picture.MorphWith(kind, target, kf);  // must neither crash nor read outside
      // Matches the Left cases above, where column 0 always has weight 0.
      if (kind == 2) {
        EXPECT_EQ(picture.PixelAt(0, 2), TargetColour(0, 2));  // column 0 shows the target
      }
    }
  }
}

// The blend's fast paths against the exact rounding for every source and target value.
TEST(BlendKernel, AgreesWithExactRoundingForAllChannelPairs) {
  // Index i holds source i >> 8 and target i & 255, so the 65536 entries cover each byte pair
  // once.
  std::vector<std::uint8_t> sources(65536);
  std::vector<std::uint8_t> targets(65536);
  for (int i = 0; i < 65536; ++i) {
    sources[std::size_t(i)] = std::uint8_t(i >> 8);
    targets[std::size_t(i)] = std::uint8_t(i & 255);
  }
  std::mt19937 random(7);
  // Factors that sit on rounding hazards: 0.2 + 0.2 + 0.2 is not the same double as 0.6, the two
  // nextafter values straddle the half, and the tiny and near-1 factors test the ends.
  std::vector<double> factors{0.2, 0.2 + 0.2 + 0.2, 0.4, 0.8, 1.0 / 3, 1.0 / 6, 0.1, 0.7, 0.5, 0.25, 0.375,
                              1.0 / 1024, 1e-9, 1 - 1e-9, 0.9999, std::nextafter(0.5, 0.0),
                              std::nextafter(0.5, 1.0)};
  std::uniform_real_distribution<double> any(0.0, 1.0);
  // A fixed seed gives the same 20 extra factors on every run, so a failure can be repeated.
  for (int i = 0; i < 20; ++i) factors.push_back(any(random));
  for (const double kf : factors) {
    std::vector<std::uint8_t> blended = sources;
    effect_kernels::BlendBytes(blended.data(), targets.data(), blended.size(), kf);
    for (int i = 0; i < 65536; ++i) {
      const int s = sources[std::size_t(i)];
      const int t = targets[std::size_t(i)];
      // RoundExact(kf, t - s, s) is the reference: kf * (t - s) + s, rounded exactly with ties to
      // even, as the known products below show.
      ASSERT_EQ(blended[std::size_t(i)], effect_kernels::RoundExact(kf, t - s, s))
          << "kf " << kf << " source " << s << " target " << t;
    }
  }
}

// The gradients' weighted blend against integer rounding, up to the largest denominator.
TEST(BlendKernel, WeightedBlendAgreesWithIntegerRounding) {
  std::vector<std::uint8_t> sources(65536);
  std::vector<std::uint8_t> targets(65536);
  for (int i = 0; i < 65536; ++i) {
    sources[std::size_t(i)] = std::uint8_t(i >> 8);
    targets[std::size_t(i)] = std::uint8_t(i & 255);
  }
  // Denominators from 1 to 32768, with k at both ends, the middle and a third, so the fast path is
  // checked where the weights are coarsest and finest.
  for (const int n : {1, 2, 3, 5, 10, 255, 1000, 32767, 32768}) {
    for (const int k : {0, 1, n / 3, n / 2, n - 1, n}) {
      std::vector<std::uint8_t> blended = sources;
      // Every byte gets the same weight; integers up to 32768 are exact as floats, so the weight
      // itself adds no error.
      const std::vector<float> weights(blended.size(), float(k));
      effect_kernels::WeightedBlendBytes(blended.data(), targets.data(), weights.data(), blended.size(), n);
      for (int i = 0; i < 65536; ++i) {
        const int s = sources[std::size_t(i)];
        const int t = targets[std::size_t(i)];
        ASSERT_EQ(blended[std::size_t(i)], Weighted(s, t, k, n)) << k << "/" << n << " source " << s << " target " << t;
      }
    }
  }
}

TEST(BlendKernel, ExactRoundingOfKnownProducts) {
  struct Case {
    double factor;
    long long n, base, expected;
  };
  for (const Case& c : {Case{0.5, 1, 0, 0}, Case{0.5, 3, 0, 2}, Case{0.5, -1, 0, 0}, Case{0.5, -3, 0, -2},
                        Case{0.5, 1, 1, 2}, Case{0.2, 5, 0, 1}, Case{0.2, -5, 0, -1},
                        // 1/6 as a double is below 1/6: three of it stay under a half.
                        Case{1.0 / 6, 3, 0, 0}, Case{1.0 / 6, 3, 7, 7}, Case{1.0 / 6, -3, 0, 0},
                        // 0.3 as a double is below 0.3: 255 - 0.3 * 255 is above 178.5.
                        Case{0.3, -255, 255, 179}, Case{1.0, 255, 0, 255}, Case{0.0, 9, 4, 4}}) {
    EXPECT_EQ(effect_kernels::RoundExact(c.factor, c.n, c.base), c.expected)
        << c.factor << " * " << c.n << " + " << c.base;
  }
}

struct ChannelCase {
  std::string effect;
  int input;
  int expected;
};

class ChannelTransforms : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelTransforms, MapEveryChannel) {
  const ChannelCase& c = GetParam();
  TbsEffectBmp picture(3, 2);
  // One grey value on every channel, so each channel's output must be the same expected value.
  const std::uint8_t v = std::uint8_t(c.input);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.SetPixelAt(x, y, rgb(v, v, v));
  // The effect names select the call: inactive effects 0, 1 and 5 or Lighten and Darken by amount;
  // an unknown name would apply nothing.
  if (c.effect == "lighten") picture.ApplyInactiveEffect(0);
  if (c.effect == "darken") picture.ApplyInactiveEffect(1);
  if (c.effect == "invert") picture.ApplyInactiveEffect(5);
  if (c.effect == "lighten 2") picture.Lighten(2.0);
  if (c.effect == "Darken(0.3)") picture.Darken(0.3);
  if (c.effect == "Lighten(0.5)") picture.Lighten(0.5);
  const std::uint8_t e = std::uint8_t(c.expected);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(picture.PixelAt(x, y), rgb(e, e, e)) << x << "," << y;
  // The row padding stays zero (a width of 3 pads each row by 3 bytes).
  EXPECT_EQ(picture.RowPointer(0)[9], 0);
}

// The pairs fit lightening halfway toward 255, darkening to 0.7 of the value, and inverting to 255
// - v; Lighten(2.0) takes 7 to the ceiling of 255.
INSTANTIATE_TEST_SUITE_P(
    Values, ChannelTransforms,
    ::testing::Values(ChannelCase{"lighten", 0, 128},  // 127.5 -> 128
                      ChannelCase{"lighten", 255, 255}, ChannelCase{"lighten", 1, 128},
                      ChannelCase{"lighten", 2, 128},  // 128.5 -> 128
                      ChannelCase{"lighten", 4, 130},  // 129.5 -> 130
                      ChannelCase{"lighten 2", 7, 255},
                      ChannelCase{"darken", 255, 178},  // 178.5 -> 178
                      ChannelCase{"darken", 5, 4},      // 3.5 -> 4
                      ChannelCase{"darken", 15, 10},    // 10.5 -> 10
                      ChannelCase{"darken", 0, 0},
                      // The same transforms called by amount round the same way.
                      ChannelCase{"Darken(0.3)", 255, 178}, ChannelCase{"Darken(0.3)", 5, 4},
                      ChannelCase{"Lighten(0.5)", 2, 128}, ChannelCase{"invert", 0, 255}, ChannelCase{"invert", 200, 55}));

// The expected greys fit 0.3 red + 0.59 green + 0.11 blue, ties to even: rgb(10, 20, 30) is 3 +
// 11.8 + 3.3 = 18.1, so 18; rgb(5, 0, 0) is 1.5, so 2; rgb(15, 0, 0) is 4.5, so 4.
TEST(ChannelTransforms, GreyWeighsRedGreenAndBlue) {
  struct Case {
    Color input;
    int grey;
  };
  // Pure red is 76.5 exactly, which rounds to the even 76; 0.59 * 255 = 150.45; 0.11 * 255 = 28.05.
  const std::vector<Case> cases{{rgb(255, 0, 0), 76},    {rgb(0, 255, 0), 150},   {rgb(0, 0, 255), 28},
                                {rgb(255, 255, 255), 255}, {rgb(5, 0, 0), 2},     {rgb(15, 0, 0), 4},
                                {rgb(1, 1, 1), 1},        {rgb(10, 20, 30), 18}};
  // One row, one pixel per case, so each case is read back at its own x.
  TbsEffectBmp picture(int(cases.size()), 1);
  for (std::size_t i = 0; i < cases.size(); ++i) picture.SetPixelAt(int(i), 0, cases[i].input);
  picture.ApplyInactiveEffect(2);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::uint8_t g = std::uint8_t(cases[i].grey);
    EXPECT_EQ(picture.PixelAt(int(i), 0), rgb(g, g, g)) << "case " << i;
  }
}

// Each of the 1200 pixels must move all three channels by one offset d in -25 ... 24, that is a
// draw in 0 ... 49 minus 25.
TEST(Noise, AddsOneGreyOffsetPerPixelWithinTheAmount) {
  TbsEffectBmp picture(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixelAt(x, y, rgb(100, 120, 140));
  // With this fixed seed, both ends of the range turn up among the pixels, which the last two
  // checks rely on.
  std::mt19937 random(1);
  picture.AddNoise(50, random);
  int lowest = 99, highest = -99;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const Color c = picture.PixelAt(x, y);
      const int d = gdi::redOf(c) - 100;
      // Green and blue must carry the very offset that red shows: the noise is grey.
      EXPECT_EQ(gdi::greenOf(c) - 120, d);
      EXPECT_EQ(gdi::blueOf(c) - 140, d);
      lowest = std::min(lowest, d);
      highest = std::max(highest, d);
    }
  EXPECT_EQ(lowest, -25);  // 0 - 50 div 2
  EXPECT_EQ(highest, 24);  // 49 - 50 div 2
}

// Red 255 and green 0 mean any offset pushes one of them past a limit, so one side must clamp
// whichever way the offset goes.
TEST(Noise, ClampsAtTheChannelLimits) {
  TbsEffectBmp picture(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) picture.SetPixelAt(x, y, rgb(255, 0, 250));
  std::mt19937 random(3);
  picture.AddNoise(50, random);
  bool sawClampHigh = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const Color c = picture.PixelAt(x, y);
      const int blue = gdi::blueOf(c);
      EXPECT_TRUE(gdi::redOf(c) == 255 || gdi::greenOf(c) == 0);  // one side always clamps
      if (blue == 255) sawClampHigh = true;
      // Blue starts at 250, so the lowest offset of -25 leaves it at 225, and any offset above 5
      // clamps it to 255.
      EXPECT_GE(blue, 225);
    }
  EXPECT_TRUE(sawClampHigh);
}

// Split blur of a grey picture, channel by channel: the expected values follow the top-down,
// left-to-right order in place, with the pixel's own row or column standing in for a
// neighbour outside the picture.
struct BlurCase {
  int w, h;
  std::vector<int> input;
  std::vector<int> expected;
};

class SplitBlur : public ::testing::TestWithParam<BlurCase> {};

TEST_P(SplitBlur, AveragesTheFourDiagonalNeighbours) {
  const BlurCase& c = GetParam();
  TbsEffectBmp picture(c.w, c.h);
  for (int i = 0; i < c.w * c.h; ++i) {
    const std::uint8_t v = std::uint8_t(c.input[std::size_t(i)]);
    // Green is set to 255 - v so that the channels differ; only red is compared.
    picture.SetPixelAt(i % c.w, i / c.w, rgb(v, std::uint8_t(255 - v), v));
  }
  // Inactive effect 4 is the split blur under test.
  picture.ApplyInactiveEffect(4);
  for (int i = 0; i < c.w * c.h; ++i) {
    const int v = c.expected[std::size_t(i)];
    EXPECT_EQ(gdi::redOf(picture.PixelAt(i % c.w, i / c.w)), v) << "pixel " << i;
  }
}

// Worked, one row: x0 = (0 + 100) * 2 / 4 = 50; x1 reads the new x0: (50 + 200) * 2 / 4 = 125; x2
// = (125 + 40) * 2 / 4 = 82.5, which gives 82; x3 stands in for its missing right neighbour: (82 +
// 40) * 2 / 4 = 61.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SplitBlur,
    ::testing::Values(
        BlurCase{1, 1, {200}, {200}},
        // One row: upper and lower rows are the row itself. x0: (x0 + x1) * 2 / 4.
        BlurCase{4, 1, {0, 100, 200, 40}, {50, 125, 82, 61}},
        // One column: left and right are the column itself; rows blur downwards.
        BlurCase{1, 4, {0, 100, 200, 40}, {50, 125, 82, 61}},
        // 3 x 3, worked by hand: (0,0) = (0 + 120 + 40 + 160) / 4 = 80; (1,0) reads the new
        // (0,0): (80 + 120 + 80 + 200) / 4 = 120; the last row reads itself as the lower row.
        BlurCase{3, 3, {0, 40, 80, 120, 160, 200, 240, 20, 60}, {80, 120, 140, 115, 130, 85, 126, 96, 92}}));

TEST(EffectPicture, RowsAndPixelsRoundTripThroughBitmaps) {
  gdi::Bitmap bitmap(5, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) bitmap.setPixelAt(x, y, gdi::makePixel(std::uint8_t(x), std::uint8_t(y), 9));
  const TbsEffectBmp picture(bitmap);
  // 5 pixels of 3 bytes is 15, padded to 16, a multiple of 4.
  EXPECT_EQ(picture.Stride(), 5 * 3 + 1);
  EXPECT_EQ(picture.BufferSize(), std::size_t(16 * 2));
  // The negative height marks rows stored top-down, so row 0 is the picture's top.
  EXPECT_EQ(picture.InfoHeader().height, -2);
  EXPECT_EQ(picture.PixelAt(3, 1), rgb(3, 1, 9));
  // Pixel 3 starts at byte 9 in blue, green, red order, so its red value 3 sits at byte 11.
  EXPECT_EQ(picture.RowPointer(1)[9], 9);  // blue byte first
  EXPECT_EQ(picture.RowPointer(1)[11], 3);
  EXPECT_EQ(picture.ToBitmap(), bitmap);

  // A row is read as width * 3 bytes, without the padding byte; a buffer one byte short is refused
  // with invalid_argument.
  std::vector<std::uint8_t> row(15);
  picture.ReadRow(0, row);
  TbsEffectBmp copy(5, 2);
  copy.WriteRow(1, row);
  EXPECT_EQ(copy.PixelAt(4, 1), rgb(4, 0, 9));
  std::vector<std::uint8_t> shortRow(14);
  EXPECT_THROW(copy.WriteRow(0, shortRow), std::invalid_argument);
  // x 5 is one past the last column of a picture 5 wide.
  EXPECT_THROW((void)picture.PixelAt(5, 0), std::out_of_range);

  // The target starts at 1 x 1; the loop reads 5 x 2 from it, so the flip gives it the source's
  // size.
  TbsEffectBmp flipped(1, 1);
  picture.FlipVerticalInto(flipped);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(flipped.PixelAt(x, y), picture.PixelAt(x, 1 - y));
}

}  // namespace
}  // namespace skin
