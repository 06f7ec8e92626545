/*
 * Size checks, channel copies and bounds-checked pixel and row access for the 24-bit buffer. Both
 * constructors go through the sized one, so every buffer is zero-filled and its padding stays
 * zero.
 */
#include "skin/data/bitmap24.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace skin {

TbsBitmap24::TbsBitmap24(int width, int height) {
  // Negative sizes become 0 before the limit checks; the product is computed in size_t so it
  // cannot overflow int.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > gdi::Bitmap::kMaxDimension || height > gdi::Bitmap::kMaxDimension ||
      std::size_t(width) * std::size_t(height) > gdi::Bitmap::kMaxPixels) {
    throw std::length_error("picture size " + std::to_string(width) + " x " + std::to_string(height) +
                            " is out of range");
  }
  // A picture with no pixels in one direction is made 0 x 0 in both.
  if (width == 0 || height == 0) width = height = 0;
  width_ = width;
  height_ = height;
  // Width 5 gives 15 + 1 = 16 bytes and width 6 gives 18 + 2 = 20; 3w plus (w mod 4) is always a
  // multiple of 4.
  stride_ = width * 3 + width % 4;
  pixels_.assign(std::size_t(stride_) * std::size_t(height), 0);
}

TbsBitmap24::TbsBitmap24(const gdi::Bitmap& bitmap) : TbsBitmap24(bitmap.width(), bitmap.height()) {
  for (int y = 0; y < height_; ++y) {
    const gdi::Pixel* from = bitmap.row(y);
    std::uint8_t* to = RowPointer(y);
    // Writes only the 3 x width pixel bytes of each row, so the padding keeps its zeros.
    for (int x = 0; x < width_; ++x, to += 3) {
      to[0] = gdi::pixelBlue(from[x]);
      to[1] = gdi::pixelGreen(from[x]);
      to[2] = gdi::pixelRed(from[x]);
    }
  }
}

gdi::Bitmap TbsBitmap24::ToBitmap() const {
  gdi::Bitmap bitmap(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* from = RowPointer(y);
    gdi::Pixel* to = bitmap.row(y);
    // Reads each pixel's bytes back in the reverse of their stored order.
    for (int x = 0; x < width_; ++x, from += 3) to[x] = gdi::makePixel(from[2], from[1], from[0]);
  }
  return bitmap;
}

void TbsBitmap24::CheckInside(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the picture");
  }
}

gdi::Color TbsBitmap24::PixelAt(int x, int y) const {
  CheckInside(x, y);
  const std::uint8_t* p = RowPointer(y) + 3 * x;
  // The bytes are stored blue first, so the colour is built from them in reverse order.
  return gdi::rgb(p[2], p[1], p[0]);
}

void TbsBitmap24::SetPixelAt(int x, int y, gdi::Color color) {
  CheckInside(x, y);
  std::uint8_t* p = RowPointer(y) + 3 * x;
  p[0] = gdi::blueOf(color);
  p[1] = gdi::greenOf(color);
  p[2] = gdi::redOf(color);
}

std::uint8_t* TbsBitmap24::RowPointer(int y) {
  // Rows are checked before any pointer arithmetic, so no pointer outside the buffer is formed.
  if (y < 0 || y >= height_) throw std::out_of_range("row " + std::to_string(y) + " is outside the picture");
  return pixels_.data() + std::size_t(y) * std::size_t(stride_);
}

const std::uint8_t* TbsBitmap24::RowPointer(int y) const {
  if (y < 0 || y >= height_) throw std::out_of_range("row " + std::to_string(y) + " is outside the picture");
  return pixels_.data() + std::size_t(y) * std::size_t(stride_);
}

}  // namespace skin
