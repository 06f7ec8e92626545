// PNG files for screenshots and picture comparisons, on libpng's simplified interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace gdi {

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the bitmap as an 8-bit RGB PNG. Throws PngError for an empty bitmap or a libpng failure.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);
void writePngFile(const Bitmap& bitmap, const std::filesystem::path& path);

// Reads any PNG into a 24-bit bitmap; transparent parts are laid over black.
Bitmap decodePng(std::span<const std::uint8_t> data, std::size_t maxPixels = Bitmap::kMaxPixels);
Bitmap readPngFile(const std::filesystem::path& path, std::size_t maxPixels = Bitmap::kMaxPixels);

}  // namespace gdi
