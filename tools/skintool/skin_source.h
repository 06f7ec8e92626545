// Opens what a skin author hands the tool: a compressed skin file, a bare zlib stream as stored
// in a layout, or a skin description with its BMP pictures beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace skintool {

bool LooksLikeDescription(const std::filesystem::path& path);

// The package's parts, read without the skin data's forgiveness.
struct OpenedPackage {
  std::int32_t version = 0;
  std::optional<gdi::Bitmap> picture, inactivePicture, mask;
  std::vector<gdi::Bitmap> activePictures;
  std::string description;
};

// Decompresses and splits a package; throws on anything unreadable.
OpenedPackage SplitPackage(const std::vector<std::uint8_t>& compressed);

}  // namespace skintool
