// The font choices fontconfig made, kept between runs so that a run whose every font question
// was answered before never starts fontconfig. This file holds the choices themselves and
// their text form; font_choice_file.h decides where they live and whether they still hold.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gdi/font_resolver.h"

namespace gdi {

// What stat() said of a path when the choices were made. A path that did not exist is
// recorded too: its appearance changes what fontconfig would read.
struct PathState {
  std::string path;
  bool exists = false;
  std::int64_t seconds = 0;      // modification time
  std::int64_t nanoseconds = 0;
  std::uint64_t size = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const PathState&, const PathState&) = default;
};

// An environment variable that steers fontconfig, set or not.
struct EnvironmentValue {
  std::string name;
  std::optional<std::string> value;
  friend bool operator==(const EnvironmentValue&, const EnvironmentValue&) = default;
};

// One face of the fallback order and how to tell which characters it has: from the face's
// own character map (when that gives exactly fontconfig's set), or from fontconfig's set
// kept as ranges of code points.
struct FallbackFace {
  ResolvedFace face;
  bool useCharacterMap = true;
  std::vector<std::pair<char32_t, char32_t>> ranges;  // inclusive, ascending, when !useCharacterMap
  friend bool operator==(const FallbackFace&, const FallbackFace&) = default;
};

struct FontChoices {
  using Style = std::pair<bool, bool>;  // bold, italic
  using FamilyKey = std::tuple<std::vector<std::string>, bool, bool>;
  using MatchKey = std::tuple<std::string, bool, bool>;

  // The fingerprint: what fontconfig read and the font files the answers name.
  int fontconfigVersion = 0;
  std::vector<EnvironmentValue> environment;
  std::vector<PathState> paths;

  std::map<FamilyKey, std::optional<ResolvedFace>> families;  // FontResolver::findFamily
  std::map<MatchKey, std::optional<ResolvedFace>> matches;    // FontResolver::bestMatch
  std::map<Style, std::vector<FallbackFace>> fallbacks;       // the order of faceWithCharacter

  friend bool operator==(const FontChoices&, const FontChoices&) = default;
};

// Limits of the text form: a file beyond them is not the program's.
inline constexpr std::size_t kMaxFontChoicesBytes = 4u << 20;
inline constexpr std::size_t kMaxFontChoicesRecords = 20000;
inline constexpr std::size_t kMaxFontChoicesText = 4096;   // one name or path
inline constexpr std::size_t kMaxFontChoicesFamilies = 64;  // families of one question
inline constexpr std::size_t kMaxFontChoicesRanges = 200000;

// The text form: one record a line, fields separated by spaces, strings escaped, ending in a
// line with a checksum of everything before it. std::nullopt when a string cannot be written
// (it holds a NUL byte or is longer than the limit).
std::optional<std::string> writeFontChoices(const FontChoices& choices);
// The body of a text form with its checksum line added (writeFontChoices ends this way).
std::string sealFontChoices(std::string body);
// The choices of a text written by writeFontChoices; std::nullopt for anything else (wrong
// header, unknown record, bad field, limits passed, missing or wrong checksum).
std::optional<FontChoices> readFontChoices(std::string_view text);

}  // namespace gdi
