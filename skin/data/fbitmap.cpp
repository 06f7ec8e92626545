#include "skin/data/fbitmap.h"

#include <stdexcept>
#include <string>

namespace skin {

TbsFBitmap::TbsFBitmap(const gdi::Bitmap& source) : width_(source.width()), height_(source.height()) {
  const std::size_t stride = std::size_t(RowStride());
  buffer_.assign(stride * std::size_t(height_), 0);
  rows_.resize(std::size_t(height_));
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = buffer_.data() + stride * std::size_t(y);
    rows_[std::size_t(y)] = row;
    const gdi::Pixel* from = source.row(y);
    for (int x = 0; x < width_; ++x) {
      row[3 * x] = gdi::pixelBlue(from[x]);
      row[3 * x + 1] = gdi::pixelGreen(from[x]);
      row[3 * x + 2] = gdi::pixelRed(from[x]);
    }
  }
}

TbsFBitmap& TbsFBitmap::operator=(const TbsFBitmap& other) {
  if (this != &other) *this = TbsFBitmap(other.ToBitmap());
  return *this;
}

gdi::Color TbsFBitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the picture");
  }
  const std::uint8_t* p = Row(y) + 3 * x;
  return gdi::rgb(p[2], p[1], p[0]);
}

gdi::Bitmap TbsFBitmap::ToBitmap() const {
  gdi::Bitmap bitmap(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = Row(y);
    for (int x = 0; x < width_; ++x) bitmap.setPixelAt(x, y, gdi::makePixel(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
  }
  return bitmap;
}

}  // namespace skin
