// Where the font choices are kept between runs, and whether kept choices still hold: the file
// records what fontconfig read (configuration files and folders, font and cache folders, the
// environment that steers it) and the font files its answers name; a difference in any of
// them, as stat() sees it, means the choices are not used.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font_choices.h"

namespace gdi {

// The file of the choices: $ALBUMORA_FONT_CACHE (the value "off" keeps no file), else
// $XDG_CACHE_HOME/albumora/font-choices, else $HOME/.cache/albumora/font-choices;
// std::nullopt when no file is to be kept.
std::optional<std::filesystem::path> fontChoicesLocation();

// The environment variables that change what fontconfig reads or answers.
std::span<const std::string_view> fontconfigEnvironmentNames();
// Their values now, in the order of fontconfigEnvironmentNames().
std::vector<EnvironmentValue> fontconfigEnvironment();

// What stat() says of the path now.
PathState pathState(const std::string& path);

// Whether the fingerprint of the choices (fontconfig's version, the environment, every path)
// is what it is now.
bool fingerprintHolds(const FontChoices& choices, int fontconfigVersion);

// The choices kept in the file when they still hold; std::nullopt when the file is missing,
// unreadable, malformed or out of date.
std::optional<FontChoices> loadFontChoices(const std::filesystem::path& file, int fontconfigVersion);

// Writes the choices to the file through a temporary file in the same folder renamed over it,
// so that a reader, in this process or another, sees the old file or the new one whole. A
// missing folder is made only inside the user's own cache folder ($XDG_CACHE_HOME or ~/.cache,
// made itself when the folder above it is there); elsewhere, a file that $ALBUMORA_FONT_CACHE
// names included, no folder is ever made. Returns false when it could not; nothing is left
// behind then.
bool saveFontChoices(const std::filesystem::path& file, const FontChoices& choices);

}  // namespace gdi
