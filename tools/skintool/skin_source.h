// Splits a compressed skin package into its parts for the skin tool's checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "skin/data/skin_package.h"

namespace skintool {

// The package's parts, read without the skin data's forgiveness: every picture is checked
// whole, none is decoded.
struct OpenedPackage {
  std::int32_t version = 0;
  std::optional<gdi::Size> picture, inactivePicture, mask;
  std::vector<gdi::Size> activePictures;
  std::string description;
  struct Art {
    std::int32_t picture = 0;
    std::int32_t factor = 2;
    gdi::Size size;
  };
  std::vector<Art> nativeArt;
};

// Decompresses and splits a package; throws on anything unreadable.
OpenedPackage SplitPackage(const std::vector<std::uint8_t>& compressed);

}  // namespace skintool
