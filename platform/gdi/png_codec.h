// PNG files for screenshots and picture comparisons, on libpng's simplified interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"

namespace gdi {

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the bitmap as an 8-bit RGB PNG, or RGBA when opaque is given: pixels inside the region
// opaque, the others fully transparent. Throws PngError for an empty bitmap or a libpng failure.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, const Region* opaque = nullptr);
// The file appears whole or not at all (see platform/system/pending_file.h).
void writePngFile(const Bitmap& bitmap, const std::filesystem::path& path, const Region* opaque = nullptr);

// Reads any PNG into a 24-bit bitmap; transparent parts are laid over black.
Bitmap decodePng(std::span<const std::uint8_t> data, std::size_t maxPixels = Bitmap::kMaxPixels);
Bitmap readPngFile(const std::filesystem::path& path, std::size_t maxPixels = Bitmap::kMaxPixels);

}  // namespace gdi
