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
  const std::size_t count = std::size_t(width) * std::size_t(height);
  if (fill == 0) {
    // Zeroed as one block clear, much quicker than storing the pixels one by one.
    pixels_.clear();
    pixels_.resize(count);
  } else {
    pixels_.assign(count, fill);
  }
}

void Bitmap::fill(Pixel value) { std::fill(pixels_.begin(), pixels_.end(), value); }

}  // namespace gdi
