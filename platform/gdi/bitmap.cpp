#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstring>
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

void Bitmap::resizeKeeping(int width, int height, Pixel fill) {
  const int oldWidth = width_;
  const int oldHeight = height_;
  const std::size_t count = setSize(width, height);
  // Grown with a little room (a sixteenth) rather than the vector's doubling: a window often
  // grows again by a few pixels, and a doubled surface would hold megabytes it never uses.
  if (count > pixels_.capacity()) pixels_.reserve(count + count / 16);
  if (count > pixels_.size()) pixels_.resize(count);
  Pixel* base = pixels_.data();
  const auto at = [base](int y, int rowWidth) { return base + std::size_t(y) * std::size_t(rowWidth); };
  const int rows = std::min(height_, oldHeight);
  if (width_ <= oldWidth) {
    // Rows move towards the start: first row first, so that no row is overwritten before it moves.
    for (int y = 0; y < rows; ++y) std::memmove(at(y, width_), at(y, oldWidth), std::size_t(width_) * sizeof(Pixel));
  } else {
    // Rows move towards the end: last row first; each row's new right part takes fill.
    for (int y = rows - 1; y >= 0; --y) {
      std::memmove(at(y, width_), at(y, oldWidth), std::size_t(oldWidth) * sizeof(Pixel));
      std::fill(at(y, width_) + oldWidth, at(y + 1, width_), fill);
    }
  }
  std::fill(at(std::max(rows, 0), width_), base + count, fill);
  pixels_.resize(count);
}

void Bitmap::fill(Pixel value) { std::fill(pixels_.begin(), pixels_.end(), value); }

}  // namespace gdi
