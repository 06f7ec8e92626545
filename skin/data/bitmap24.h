// TbsBitmap24: the 24-bit picture buffer the skin's pixel work shares (the effects of
// TbsEffectBmp and the row access of TbsFBitmap): rows top-down, bytes blue, green, red, each
// row padded by (width mod 4) bytes to the 4-byte row alignment of 24-bit rows. The padding is
// zero and stays zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"

namespace skin {

// The header a 24-bit top-down picture is described with (the height is negative for top-down).
struct TbsBitmapInfoHeader {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
};

class TbsBitmap24 {
 public:
  // A zero-filled picture of width x height (negative sizes count as 0; a picture without
  // pixels is 0 x 0). Throws std::length_error beyond the limits of gdi::Bitmap.
  TbsBitmap24(int width, int height);
  // A copy of the bitmap's pixels.
  explicit TbsBitmap24(const gdi::Bitmap& bitmap);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes per row: width x 3 plus Padding().
  int Stride() const { return stride_; }
  int Padding() const { return width_ % 4; }
  std::size_t BufferSize() const { return pixels_.size(); }
  TbsBitmapInfoHeader InfoHeader() const { return {40, width_, -height_, 1, 24, 0}; }

  gdi::Bitmap ToBitmap() const;
  // One pixel as a colour value 0x00BBGGRR. Throws std::out_of_range outside the picture.
  gdi::Color PixelAt(int x, int y) const;
  void SetPixelAt(int x, int y, gdi::Color color);
  // The bytes of row y (throws std::out_of_range for a row outside the picture).
  std::uint8_t* RowPointer(int y);
  const std::uint8_t* RowPointer(int y) const;

  friend bool operator==(const TbsBitmap24&, const TbsBitmap24&) = default;

 protected:
  bool SameSize(const TbsBitmap24& other) const { return width_ == other.width_ && height_ == other.height_; }
  // The whole buffer, rows one after the other.
  std::span<std::uint8_t> Buffer() { return pixels_; }
  std::span<const std::uint8_t> Buffer() const { return pixels_; }

 private:
  void CheckInside(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace skin
