// TbsEffectBmp: a 24-bit picture (TbsBitmap24) with the pixel effects of the skins: the morphs, the timed cross-fades
// between two looks of a skin part, and the colour transforms that render an inactive window
// from its active picture.
//
// Every computed channel follows one rule: the exact real-number value of the formula, rounded
// to the nearest integer with ties to even, then clamped to 0 ... 255.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"
#include "skin/data/bitmap24.h"

namespace gdi {
class DeviceContext;
}

namespace skin {

class TbsEffectBmp : public TbsBitmap24 {
 public:
  // A zero-filled picture of width x height (negative sizes count as 0). Throws
  // std::length_error beyond the limits of gdi::Bitmap.
  TbsEffectBmp(int width, int height) : TbsBitmap24(width, height) {}
  // A copy of the bitmap's pixels.
  explicit TbsEffectBmp(const gdi::Bitmap& bitmap) : TbsBitmap24(bitmap) {}

  // Sets the whole picture onto the device context with its top-left corner at x, y.
  void DrawAt(gdi::DeviceContext& dc, int x, int y) const;

  // Copy width x 3 bytes of row y out of or into buffer; a shorter buffer throws
  // std::invalid_argument.
  void ReadRow(int y, std::span<std::uint8_t> buffer) const;
  void WriteRow(int y, std::span<const std::uint8_t> buffer);
  // Writes pixel (x, y) of this picture to (x, height - 1 - y) of other, which is first made
  // the same size as this one when it is not.
  void FlipVerticalInto(TbsEffectBmp& other) const;

  // Morphs. This picture holds the look being left and is changed in place; target holds the
  // look being entered and is only read. kf = 0 means all source, 1 all target; it is taken
  // as 0 ... 1 (a larger factor gives the same picture as 1). Nothing happens when the two
  // pictures differ in size.
  void BlendWith(const TbsEffectBmp& target, double kf);
  void CentreGradientWith(const TbsEffectBmp& target, double kf);
  void HorizontalCentreGradient(const TbsEffectBmp& target, double kf);
  void VerticalCentreGradient(const TbsEffectBmp& target, double kf);
  void LeftGradientWith(const TbsEffectBmp& target, double kf);
  void RightGradientWith(const TbsEffectBmp& target, double kf);
  void LeftSlideWith(const TbsEffectBmp& target, double kf);
  void RightSlideWith(const TbsEffectBmp& target, double kf);
  void PushWith(const TbsEffectBmp& target, double kf);
  // The morph of a skin's morph kind: 0 blend, 1 centre gradient, 2 left gradient, 3 right
  // gradient, 4 left slide, 5 right slide, 6 push; another value blends.
  void MorphWith(int morphKind, const TbsEffectBmp& target, double kf);

  // Colour transforms, in place.
  void Lighten(double amount);  // towards white; amount taken as 0 ... 1
  void Darken(double amount);   // towards black; amount taken as 0 ... 1
  // Both take the amount as a decimal of six places (0.3 is exactly three tenths), so
  // Darken(0.3) and the inactive darkening are the same transform.
  void ToGrey();                // 0.3 red + 0.59 green + 0.11 blue
  void InvertColours();
  // Adds one value r - amount div 2, r uniform in 0 ... amount - 1, to the three channels of
  // each pixel. An amount below 1 does nothing.
  void AddNoise(int amount);
  void AddNoise(int amount, std::mt19937& random);
  // Averages the four diagonal neighbours at distance amount, in place, top to bottom and left
  // to right. A neighbour row or column outside the picture is replaced by the pixel's own row
  // or column, so every read stays inside the picture. An amount below 1 does nothing.
  void BlurSplit(int amount);
  // The inactive-window effect of a skin: 0 lighten 0.5, 1 darken 0.3, 2 grey, 3 noise 50,
  // 4 split blur 1, 5 invert; another value does nothing.
  void ApplyInactiveEffect(int effect);

  friend bool operator==(const TbsEffectBmp&, const TbsEffectBmp&) = default;

 private:
  // Blends every column x >= 0 of the list (weight numerator k[x] over denominator n; k = n
  // keeps the source, 0 takes the target) for all rows.
  void BlendColumns(const TbsEffectBmp& target, std::span<const int> columnWeights, int firstColumn, int n);
  void CopyColumnsFrom(const TbsEffectBmp& target, int first, int last);
  void MapChannels(const std::array<std::uint8_t, 256>& table);
};

}  // namespace skin
