// `skintool lint`: what a skin author needs to hear that the loader forgives silently.
#pragma once

#include <filesystem>
#include <map>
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
  // The skin cannot load at all (not only looks other than it says): `pack` refuses it.
  bool stopsLoad = false;
  // Neither error nor warning: what the skin has, told for the author's information.
  bool note = false;
};

// Stands for a picture that is named but could not be read: nothing is checked against it.
inline constexpr gdi::Size kUnreadablePicture{-1, -1};

struct LintInput {
  skin::TbsSkinDescription description;
  // Sizes of the pictures the package holds (nothing: the picture is absent or unreadable).
  std::optional<gdi::Size> picture;
  std::optional<gdi::Size> mask;
  std::vector<std::optional<gdi::Size>> activePictures;
  std::optional<gdi::Size> inactivePicture;
  // Sizes of the native art the skin has, by picture key ("picture", "inactivepicture",
  // "mask", or a further picture's number) and factor.
  std::map<std::string, std::map<int, std::optional<gdi::Size>>> nativeArt;
};

std::vector<LintFinding> LintSkin(const LintInput& input);
// Lints a skin description with the pictures beside it, or a compressed skin file. Pictures
// that cannot be read are findings; a file that is no skin at all throws.
std::vector<LintFinding> LintSkinFile(const std::filesystem::path& path);
// "error: [section] key: message" (or "warning: ...", "note: ...")
std::string FormatFinding(const LintFinding& finding);

}  // namespace skintool
