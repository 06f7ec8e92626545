// Colours and pixels. A Color is the platform colour value 0x00BBGGRR that skin descriptions
// and drawing calls use; a Pixel is how a bitmap stores one pixel in memory: 0x00RRGGBB in a
// 32-bit word, that is the bytes blue, green, red, unused.
#pragma once

#include <cstdint>

namespace gdi {

using Color = std::uint32_t;
using Pixel = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}
constexpr std::uint8_t redOf(Color c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t greenOf(Color c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t blueOf(Color c) { return std::uint8_t((c >> 16) & 0xFF); }

constexpr Pixel makePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Pixel(b) | (Pixel(g) << 8) | (Pixel(r) << 16);
}
constexpr std::uint8_t pixelBlue(Pixel p) { return std::uint8_t(p & 0xFF); }
constexpr std::uint8_t pixelGreen(Pixel p) { return std::uint8_t((p >> 8) & 0xFF); }
constexpr std::uint8_t pixelRed(Pixel p) { return std::uint8_t((p >> 16) & 0xFF); }

constexpr Pixel toPixel(Color c) { return makePixel(redOf(c), greenOf(c), blueOf(c)); }
constexpr Color toColor(Pixel p) { return rgb(pixelRed(p), pixelGreen(p), pixelBlue(p)); }

}  // namespace gdi
