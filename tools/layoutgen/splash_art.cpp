/*
 * Paints the splash picture in memory and encodes it as a JPEG with an Exif segment.
 * drawSplashPicture fills the background pixel by pixel, stacks three prints back to front with
 * the raster helpers, then draws text through a device context, each step painting over the last.
 * splashJpeg encodes that bitmap and splices exifSegment's bytes in right after the encoder's APP0
 * segment.
 */
#include "tools/layoutgen/splash_art.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/jpeg_codec.h"
#include "tools/layoutgen/raster_art.h"

namespace layoutgen {
namespace {

constexpr gdi::Color kWhite = gdi::rgb(255, 255, 255);

void drawBackground(gdi::Bitmap& picture) {
  const gdi::Color topLeft = gdi::rgb(24, 30, 74);
  const gdi::Color bottomRight = gdi::rgb(28, 118, 140);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // Diagonal position weighted 0.6 across and 1 down: 0 at the top-left corner, nearing 1 at
      // the bottom-right.
      const double t = (x * 0.6 + y * 1.0) / (picture.width() * 0.6 + picture.height());
      // A soft glow behind the prints.
      const double glow = std::exp(-(std::pow(x - 190.0, 2) + std::pow(y - 170.0, 2)) / (2 * 150.0 * 150.0));
      const gdi::Color base = mixColors(topLeft, bottomRight, t);
      // The glow, a Gaussian falloff of spread 150 pixels around (190, 170), lightens the gradient
      // by up to 35 percent.
      picture.setPixelAt(x, y, gdi::toPixel(mixColors(base, gdi::rgb(120, 170, 220), glow * 0.35)));
    }
  }
}

// One print: shadow, white border and a small landscape inside.
void drawPrint(gdi::Bitmap& picture, int left, int top, int width, int height, int variant) {
  // Shadow offset 6 right and 8 down, blended at 70 of 255 so the background shows through.
  blendRect(picture, {left + 6, top + 8, left + width + 6, top + height + 8}, gdi::rgb(0, 0, 0), 70);
  blendRect(picture, {left, top, left + width, top + height}, gdi::rgb(250, 248, 242), 255);
  // The landscape is inset 10 pixels on three sides and 34 at the bottom, leaving a wider strip
  // below it.
  const gdi::Rect inside{left + 10, top + 10, left + width - 10, top + height - 34};
  const gdi::Color skyTop = variant == 0 ? gdi::rgb(255, 176, 102) : variant == 1 ? gdi::rgb(92, 156, 224) : gdi::rgb(170, 120, 200);
  const gdi::Color skyBottom = variant == 0 ? gdi::rgb(255, 228, 170) : variant == 1 ? gdi::rgb(190, 225, 250) : gdi::rgb(240, 190, 200);
  verticalGradient(picture, inside, skyTop, skyBottom);
  const int w = inside.right - inside.left, h = inside.bottom - inside.top;
  fillDisc(picture, inside.left + w * 0.72, inside.top + h * 0.32, h * 0.13, gdi::rgb(255, 250, 220));
  // Both hills overhang the landscape, this one 10 pixels to the left and the next 20 to the
  // right; the side border strips repainted at the end cover the overhang.
  fillTriangle(picture, {inside.left - 10, inside.bottom}, {inside.left + w * 2 / 5, inside.top + h * 2 / 5},
               {inside.left + w * 4 / 5, inside.bottom}, gdi::rgb(58, 96, 120));
  fillTriangle(picture, {inside.left + w * 2 / 5, inside.bottom}, {inside.left + w * 7 / 10, inside.top + h / 2},
               {inside.right + 20, inside.bottom}, gdi::rgb(40, 72, 98));
  // Snow caps.
  fillTriangle(picture, {inside.left + w * 2 / 5 - w / 14, inside.top + h * 2 / 5 + h / 9},
               {inside.left + w * 2 / 5, inside.top + h * 2 / 5}, {inside.left + w * 2 / 5 + w / 14, inside.top + h * 2 / 5 + h / 9},
               kWhite, 220);
  blendRect(picture, {inside.left, inside.bottom - h / 6, inside.right, inside.bottom}, gdi::rgb(30, 60, 80), 120);
  // The print's own border again over the hills that ran past it.
  blendRect(picture, {left, top, inside.left, top + height}, gdi::rgb(250, 248, 242), 255);
  blendRect(picture, {inside.right, top, left + width, top + height}, gdi::rgb(250, 248, 242), 255);
}

void drawText(gdi::Bitmap& picture, std::string_view text, gdi::FontSpec fontSpec, int x, int y, gdi::Color color,
              bool shadow) {
  // Each call makes its own device context on the picture; the transparent background mode keeps
  // the glyph cells from painting over the art.
  gdi::DeviceContext dc(picture);
  dc.setFont(gdi::Font(std::move(fontSpec)));
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  if (shadow) {
    dc.setTextColor(gdi::rgb(8, 12, 36));
    // The shadow goes first, 3 pixels down and right, so the text drawn next covers it.
    dc.textOut(x + 3, y + 3, text);
  }
  dc.setTextColor(color);
  dc.textOut(x, y, text);
}

gdi::FontSpec font(std::string name, int height, bool bold) {
  gdi::FontSpec fontSpec;
  fontSpec.name = std::move(name);
  fontSpec.height = height;
  fontSpec.bold = bold;
  return fontSpec;
}

// An APP1 segment: "Exif\0\0", a little-endian TIFF header and one IFD naming the software.
std::vector<std::uint8_t> exifSegment() {
  const std::string software = "Albumora layoutgen";
  // Little-endian TIFF header: byte order, magic 42, and the first IFD at offset 8.
  std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto put16 = [&tiff](unsigned v) { tiff.insert(tiff.end(), {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)}); };
  const auto put32 = [&tiff](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) tiff.push_back(std::uint8_t(v >> (8 * i)));
  };
  put16(1);                                                    // one entry
  put16(0x0131);                                               // Software
  put16(2);                                                    // ASCII
  put32(static_cast<std::uint32_t>(software.size() + 1));      // with its NUL
  // Text offset 26: the 8-byte header, the 2-byte entry count, one 12-byte entry and the 4-byte
  // next-IFD link.
  put32(8 + 2 + 12 + 4);                                       // the text follows the IFD
  put32(0);                                                    // no next IFD
  tiff.insert(tiff.end(), software.begin(), software.end());
  tiff.push_back(0);
  std::vector<std::uint8_t> segment = {0xFF, 0xE1};
  // The big-endian length counts its own two bytes, the six-byte Exif tag and the TIFF data, but
  // not the marker.
  const std::size_t length = 2 + 6 + tiff.size();
  segment.push_back(std::uint8_t(length >> 8));
  segment.push_back(std::uint8_t(length & 0xFF));
  segment.insert(segment.end(), {'E', 'x', 'i', 'f', 0, 0});
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  return segment;
}

}  // namespace

gdi::Bitmap drawSplashPicture() {
  gdi::Bitmap picture(kSplashWidth, kSplashHeight);
  drawBackground(picture);
  // Back to front: each later print is drawn over the earlier one, offset up and to the right.
  drawPrint(picture, 46, 96, 220, 190, 2);
  drawPrint(picture, 76, 76, 220, 190, 1);
  drawPrint(picture, 110, 58, 220, 190, 0);
  // The caption falls in the top print's bottom strip, since that print's landscape ends at 58 +
  // 190 - 34 = 214.
  drawText(picture, "夏日 · 2026", font("Arial", -14, false), 124, 224, gdi::rgb(90, 90, 100), false);

  drawText(picture, "Albumora", font("Arial", -52, true), 354, 112, kWhite, true);
  blendRect(picture, {356, 184, 600, 187}, gdi::rgb(255, 196, 110), 255);
  drawText(picture, "QQ 相册下载器", font("Arial", -24, false), 356, 200, gdi::rgb(220, 232, 250), false);
  drawText(picture, "Albums, one click, every photo.", font("Arial", -15, false), 356, 240, gdi::rgb(190, 210, 235), false);
  drawText(picture, "Tessaly", font("Arial", -12, true), 572, 342, gdi::rgb(170, 195, 225), false);
  return picture;
}

std::vector<std::uint8_t> splashJpeg() {
  std::vector<std::uint8_t> jpeg = gdi::encodeJpeg(drawSplashPicture(), 88);
  // libjpeg writes SOI and then the JFIF APP0 segment; the Exif segment goes right after it.
  if (jpeg.size() < 6 || jpeg[2] != 0xFF || jpeg[3] != 0xE0) throw std::runtime_error("unexpected JPEG header");
  // The APP0 length at bytes 4 and 5 counts itself but not the marker at bytes 2 and 3, so the
  // segment ends at 4 + length, byte 20 for a length of 16.
  const std::size_t app0End = 4 + ((std::size_t(jpeg[4]) << 8) | jpeg[5]);
  const std::vector<std::uint8_t> exif = exifSegment();
  jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(app0End), exif.begin(), exif.end());
  return jpeg;
}

}  // namespace layoutgen
