// TbsFBitmap: a 24-bit copy of a bitmap for direct pixel access through row pointers: rows
// top-down, bytes blue, green, red, each row padded by (width mod 4) bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"

namespace skin {

class TbsFBitmap {
 public:
  explicit TbsFBitmap(const gdi::Bitmap& source);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int RowStride() const { return width_ * 3 + Padding(); }
  int Padding() const { return width_ % 4; }
  std::size_t Size() const { return buffer_.size(); }
  // Row y's first byte; row 0 is the top row.
  std::span<std::uint8_t* const> Rows() { return rows_; }
  std::uint8_t* Row(int y) { return rows_.at(std::size_t(y)); }
  const std::uint8_t* Row(int y) const { return rows_.at(std::size_t(y)); }
  // Colour value 0x00BBGGRR of one pixel; throws std::out_of_range outside the picture.
  gdi::Color PixelAt(int x, int y) const;
  gdi::Bitmap ToBitmap() const;

  TbsFBitmap(const TbsFBitmap& other) : TbsFBitmap(other.ToBitmap()) {}
  TbsFBitmap& operator=(const TbsFBitmap& other);
  // Moving keeps the row pointers valid: the buffer moves with them.
  TbsFBitmap(TbsFBitmap&&) noexcept = default;
  TbsFBitmap& operator=(TbsFBitmap&&) noexcept = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::vector<std::uint8_t*> rows_;  // into buffer_
};

}  // namespace skin
