// `skintool lint`: what a skin author needs to hear that the loader forgives silently.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "skin/data/skin_description.h"

namespace skintool {

struct LintFinding {
  bool error = false;
  std::string section;
  std::string key;
  std::string message;
};

// Stands for a picture that is named but could not be read: nothing is checked against it.
inline constexpr gdi::Size kUnreadablePicture{-1, -1};

struct LintInput {
  skin::TbsSkinDescription description;
  // Sizes of the pictures the package holds (nothing: the picture is absent or unreadable).
  std::optional<gdi::Size> picture;
  std::optional<gdi::Size> mask;
  std::vector<std::optional<gdi::Size>> activePictures;
};

std::vector<LintFinding> LintSkin(const LintInput& input);
// "error: [section] key: message"
std::string FormatFinding(const LintFinding& finding);

}  // namespace skintool
