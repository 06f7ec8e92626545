#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gdi {

Bitmap::Bitmap(int width, int height, Pixel fill) { reset(width, height, fill); }

void Bitmap::reset(int width, int height, Pixel fill) {
  if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension ||
      std::size_t(width) * std::size_t(height) > kMaxPixels) {
    throw std::length_error("bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                            " is out of range");
  }
  if (width == 0 || height == 0) width = height = 0;
  width_ = width;
  height_ = height;
  pixels_.assign(std::size_t(width) * std::size_t(height), fill);
}

void Bitmap::fill(Pixel value) { std::fill(pixels_.begin(), pixels_.end(), value); }

}  // namespace gdi
