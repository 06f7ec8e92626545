/*
 * Builds a Windows icon file of a photo-print picture with rounded corners. drawIconImage paints
 * the picture at one size and fills a mask of which pixels lie in the rounded shape. iconImage and
 * pngIconImage each call it and turn picture and mask into one image: a bitmap with AND mask, or a
 * PNG whose opaque region is the mask's runs. iconFile picks the form per size, writes the header
 * and one 16-byte entry per image, then appends the images in the same order so each entry's
 * offset lands on its image.
 */
#include "tools/layoutgen/icon_art.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/png_codec.h"
#include "platform/gdi/region.h"
#include "tools/layoutgen/raster_art.h"

namespace layoutgen {
namespace {

// Little-endian writers: put16(out, 0x1234) appends 0x34 then 0x12, and put32 appends four bytes
// lowest first.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v & 0xFF));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// One icon image: BITMAPINFOHEADER (height doubled for the mask), bottom-up BGRA rows, then the
// AND mask rows (1 = see-through), each padded to 32 bits.
std::vector<std::uint8_t> iconImage(int size) {
  std::vector<bool> inside;
  const gdi::Bitmap picture = drawIconImage(size, inside);
  std::vector<std::uint8_t> out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(size));
  // The height covers the colour rows and the AND mask stacked together, hence twice the image's
  // height.
  put32(out, static_cast<std::uint32_t>(size * 2));
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  // Rows go bottom-up, so y starts at size - 1; alpha is 255 inside the shape and 0 outside.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const gdi::Color c = picture.colorAt(x, y);
      const bool on = inside[std::size_t(y * size + x)];
      out.insert(out.end(), {gdi::blueOf(c), gdi::greenOf(c), gdi::redOf(c), std::uint8_t(on ? 255 : 0)});
    }
  }
  // One bit per pixel, rounded up to whole 32-bit words: size 16 gives 4 bytes a row, size 48
  // gives 8.
  const int maskRowBytes = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(std::size_t(maskRowBytes), 0);
    for (int x = 0; x < size; ++x) {
      // Bits fill each byte from its top bit: x = 9 sets 0x40 in byte 1.
      if (!inside[std::size_t(y * size + x)]) row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// One icon image as a PNG file: the rounded shape opaque, the rest see-through.
std::vector<std::uint8_t> pngIconImage(int size) {
  std::vector<bool> inside;
  const gdi::Bitmap picture = drawIconImage(size, inside);
  std::vector<gdi::Rect> runs;
  // Each row's spans of inside pixels become one-pixel-high rectangles, e.g. inside at x 3..7 on
  // row y gives {3, y, 8, y + 1}; their region tells encodePng what stays opaque.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size;) {
      if (!inside[std::size_t(y * size + x)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < size && inside[std::size_t(y * size + x)]) ++x;
      runs.push_back({start, y, x, y + 1});
    }
  }
  const gdi::Region opaque = gdi::Region::fromRects(runs);
  return gdi::encodePng(picture, &opaque);
}

}  // namespace

gdi::Bitmap drawIconImage(int size, std::vector<bool>& inside) {
  gdi::Bitmap picture(size, size, 0);
  inside.assign(std::size_t(size * size), false);
  const double radius = size / 6.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Each pixel centre is clamped into the inner square, and the pixel is inside when within
      // radius of that point, so only the corners are cut: at size 32 (radius about 5.33) pixel
      // (0, 0) lies about 6.84 away and is outside.
      const double cx = std::clamp(x + 0.5, radius, size - radius);
      const double cy = std::clamp(y + 0.5, radius, size - radius);
      inside[std::size_t(y * size + x)] = std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius;
    }
  }
  // White print border, sunset sky, sun and hills.
  blendRect(picture, {0, 0, size, size}, gdi::rgb(250, 248, 242), 255);
  // At least two pixels wide: size 16 gives 2, size 64 gives 6.
  const int border = std::max(2, size / 10);
  const gdi::Rect sky{border, border, size - border, size - border};
  verticalGradient(picture, sky, gdi::rgb(255, 150, 90), gdi::rgb(255, 220, 160));
  const int w = sky.right - sky.left, h = sky.bottom - sky.top;
  fillDisc(picture, sky.left + w * 0.7, sky.top + h * 0.33, h * 0.16, gdi::rgb(255, 250, 225));
  fillTriangle(picture, {sky.left - 2, sky.bottom}, {sky.left + w * 2 / 5, sky.top + h * 2 / 5}, {sky.left + w * 4 / 5, sky.bottom},
               gdi::rgb(50, 88, 118));
  fillTriangle(picture, {sky.left + w * 2 / 5, sky.bottom}, {sky.left + w * 7 / 10, sky.top + h / 2}, {sky.right + 3, sky.bottom},
               gdi::rgb(30, 60, 90));
  // The hill triangles reach past the sky on both sides (left - 2, right + 3), so the side strips
  // of the border are painted again over them.
  blendRect(picture, {0, 0, border, size}, gdi::rgb(250, 248, 242), 255);
  blendRect(picture, {size - border, 0, size, size}, gdi::rgb(250, 248, 242), 255);
  // Dark outline one pixel inside the shape's edge.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const auto at = [&](int px, int py) { return px >= 0 && py >= 0 && px < size && py < size && inside[std::size_t(py * size + px)]; };
      // An edge pixel is inside with at least one of its four neighbours outside or off the
      // picture.
      if (at(x, y) && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1))) {
        picture.setPixelAt(x, y, gdi::toPixel(gdi::rgb(40, 48, 80)));
      }
      if (!at(x, y)) picture.setPixelAt(x, y, 0);
    }
  }
  return picture;
}

std::vector<std::uint8_t> iconFile(std::span<const int> sizes) {
  // Images of up to 64 pixels as bitmaps, which every system reads; larger ones as PNG, as
  // the system reads them since Windows Vista (a 256-pixel bitmap alone would take 260 KB).
  std::vector<std::vector<std::uint8_t>> images;
  for (const int size : sizes) images.push_back(size <= 64 ? iconImage(size) : pngIconImage(size));
  std::vector<std::uint8_t> out;
  out.reserve(6 + 16 * images.size());
  put16(out, 0);
  put16(out, 1);  // icon
  put16(out, static_cast<unsigned>(images.size()));
  // The first image follows the 6-byte header and 16 bytes per entry: two images start at 38.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // images was built from sizes in the same order, so sizes[i] describes images[i].
    out.push_back(std::uint8_t(sizes[i] >= 256 ? 0 : sizes[i]));  // 0 stands for 256
    out.push_back(std::uint8_t(sizes[i] >= 256 ? 0 : sizes[i]));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, static_cast<std::uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace layoutgen
