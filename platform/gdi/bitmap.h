// An off-screen picture with direct pixel access: top-down rows of 32-bit pixels (see color.h).
// A bitmap also remembers the depth and palette it was read with, so that writing it back
// keeps a skin picture's depth (1, 4, 8, 16, 24 or 32 bits per pixel).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"

namespace gdi {

class Bitmap {
 public:
  // Limits that keep a hostile size from asking for unbounded memory.
  static constexpr int kMaxDimension = 32768;
  static constexpr std::size_t kMaxPixels = std::size_t(1) << 28;

  Bitmap() = default;
  // A width x height bitmap filled with one pixel value. Throws std::length_error beyond the limits.
  Bitmap(int width, int height, Pixel fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {width_, height_}; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // Resizes to width x height; the content is lost and set to fill.
  void reset(int width, int height, Pixel fill = 0);
  // Resizes to width x height in the memory the bitmap already has where it is large enough,
  // without setting the pixels: they keep whatever values were there (memory added is zero).
  // For a caller that writes every pixel itself, such as a picture rebuilt on every paint.
  void reshape(int width, int height);
  // Resizes to width x height keeping the pixels of the part both sizes share (top left) and
  // setting the rest to fill, in the memory the bitmap already has where it is large enough.
  void resizeKeeping(int width, int height, Pixel fill);
  void fill(Pixel value);

  Pixel* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  const Pixel* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  std::span<Pixel> pixels() { return pixels_; }
  std::span<const Pixel> pixels() const { return pixels_; }

  Pixel pixelAt(int x, int y) const { return row(y)[x]; }
  void setPixelAt(int x, int y, Pixel p) { row(y)[x] = p; }
  Color colorAt(int x, int y) const { return toColor(pixelAt(x, y)); }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The depth the picture came with (24 for a bitmap made in memory) and, for depths up to 8,
  // its palette as colour values.
  int bitsPerPixel() const { return bitsPerPixel_; }
  void setBitsPerPixel(int bits) { bitsPerPixel_ = bits; }
  const std::vector<Color>& palette() const { return palette_; }
  void setPalette(std::vector<Color> palette) { palette_ = std::move(palette); }

  friend bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  // Checks the limits and sets the size; returns the pixel count.
  std::size_t setSize(int width, int height);

  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 24;
  std::vector<Pixel> pixels_;
  std::vector<Color> palette_;
};

}  // namespace gdi
