#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gdi {

Bitmap::Bitmap(int width, int height, Pixel fill) { reset(width, height, fill); }

std::size_t Bitmap::setSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension ||
      std::size_t(width) * std::size_t(height) > kMaxPixels) {
    throw std::length_error("bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                            " is out of range");
  }
  if (width == 0 || height == 0) width = height = 0;
  width_ = width;
  height_ = height;
  return std::size_t(width) * std::size_t(height);
}

void Bitmap::reset(int width, int height, Pixel fill) {
  const std::size_t count = setSize(width, height);
  if (fill == 0) {
    // Zeroed as one block clear, much quicker than storing the pixels one by one.
    pixels_.clear();
    pixels_.resize(count);
  } else {
    pixels_.assign(count, fill);
  }
}

void Bitmap::reshape(int width, int height) { pixels_.resize(setSize(width, height)); }

void Bitmap::fill(Pixel value) { std::fill(pixels_.begin(), pixels_.end(), value); }

}  // namespace gdi
