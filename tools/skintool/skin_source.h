// Splits a compressed skin package into its parts for the skin tool's checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "skin/data/skin_package.h"

namespace skintool {

// The package's parts, read without the skin data's forgiveness.
struct OpenedPackage {
  std::int32_t version = 0;
  std::optional<gdi::Bitmap> picture, inactivePicture, mask;
  std::vector<gdi::Bitmap> activePictures;
  std::string description;
  std::vector<skin::NativeArtEntry> nativeArt;
};

// Decompresses and splits a package; throws on anything unreadable.
OpenedPackage SplitPackage(const std::vector<std::uint8_t>& compressed);

}  // namespace skintool
