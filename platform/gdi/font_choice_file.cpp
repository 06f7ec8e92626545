/*
 * Finds where the font choices are kept, reads them back only while their fingerprint still
 * matches, and writes them without making folders outside the user's cache. loadFontChoices reads
 * the whole file, parses it with readFontChoices and then calls fingerprintHolds. That check
 * compares fontconfig's version, the present values of the listed environment variables and a
 * fresh stat of each recorded path. saveFontChoices turns the choices into text before touching
 * the disk, so choices that cannot be written make no folder.
 */
#include "platform/gdi/font_choice_file.h"

#include <array>
#include <cstdlib>
#include <system_error>

#include "platform/system/files.h"
#include "platform/system/utf8_path.h"

namespace gdi {

namespace {

// This order is the order of fontconfigEnvironment() and so of the env and unset records; the
// vectors are compared as a whole, so reordering or adding a name makes every kept file out of
// date.
constexpr std::array<std::string_view, 13> kEnvironmentNames{
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL", "LC_CTYPE", "LANG",
    "LANGUAGE", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"};

// Keeps unset (nullopt) apart from set but empty, so the two give different fingerprints.
std::optional<std::string> environmentValue(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The user's own cache folder: $XDG_CACHE_HOME when it is an absolute path, else ~/.cache;
// empty without either.
std::filesystem::path ownCacheFolder() {
  // An empty or relative value, e.g. "cache", falls through to $HOME/.cache.
  if (const auto cache = environmentValue("XDG_CACHE_HOME"); cache && !cache->empty() && cache->front() == '/') {
    return std::filesystem::path(*cache).lexically_normal();
  }
  if (const auto home = environmentValue("HOME"); home && !home->empty()) {
    return (std::filesystem::path(*home) / ".cache").lexically_normal();
  }
  return {};
}

// Makes folder when it is missing, but only inside the user's own cache folder, and that one
// only where the folder above it (the home folder) is there: no folder outside the user's own
// is ever made, whatever the environment names. The folders made are the user's alone. True
// when folder is there now.
bool makeFolderInOwnCache(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that is already there is accepted wherever it is; the limits below govern only the
  // making of new ones.
  if (std::filesystem::is_directory(folder, error)) return true;
  const std::filesystem::path cache = ownCacheFolder();
  // The cache folder itself may be made, but its parent, normally the home folder, must already
  // exist.
  if (cache.empty() || !std::filesystem::is_directory(cache.parent_path(), error)) return false;
  // Folder is normalised first, so /home/u/.cache/x/../../y becomes ../y and is refused; folder
  // equal to cache gives "." and only the cache folder is made.
  const std::filesystem::path below = folder.lexically_normal().lexically_relative(cache);
  if (below.empty() || *below.begin() == "..") return false;
  std::filesystem::path made = cache;
  // True for a folder it made, which is then set to owner-only rights, or for one already there; a
  // file in the way fails.
  const auto makeOne = [](const std::filesystem::path& path) {
    std::error_code failure;
    if (!std::filesystem::create_directory(path, failure)) return !failure && std::filesystem::is_directory(path, failure);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, failure);
    return !failure;
  };
  // Each level is made in turn from the cache folder down, so the first level that fails stops the
  // rest.
  if (!makeOne(made)) return false;
  for (const std::filesystem::path& step : below) {
    if (step == ".") continue;
    made /= step;
    if (!makeOne(made)) return false;
  }
  // Checked again on folder as given, since the steps were built from its normalised form.
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::optional<std::filesystem::path> fontChoicesLocation() {
  // An empty $ALBUMORA_FONT_CACHE counts as unset and falls through to the cache folder.
  if (const auto chosen = environmentValue("ALBUMORA_FONT_CACHE")) {
    if (*chosen == "off") return std::nullopt;
    if (!chosen->empty()) return std::filesystem::path(*chosen);
  }
  const std::filesystem::path cache = ownCacheFolder();
  if (cache.empty()) return std::nullopt;
  return cache / "albumora" / "font-choices";
}

std::span<const std::string_view> fontconfigEnvironmentNames() { return kEnvironmentNames; }

std::vector<EnvironmentValue> fontconfigEnvironment() {
  std::vector<EnvironmentValue> out;
  for (std::string_view name : kEnvironmentNames) out.push_back({std::string(name), environmentValue(name)});
  return out;
}

// Every field of sys::fileState is kept, so equality compares existence, modification time to the
// nanosecond, size and inode as well as the path.
PathState pathState(const std::string& path) {
  PathState state;
  state.path = path;
  const sys::FileState found = sys::fileState(sys::pathFromUtf8(path));
  state.exists = found.exists;
  state.seconds = found.seconds;
  state.nanoseconds = found.nanoseconds;
  state.size = found.size;
  state.inode = found.identity;
  return state;
}

// The cheapest checks come first and the first difference stops it; a path missing both when saved
// and now compares equal, while one that has since appeared does not.
bool fingerprintHolds(const FontChoices& choices, int fontconfigVersion) {
  if (choices.fontconfigVersion != fontconfigVersion) return false;
  if (choices.environment != fontconfigEnvironment()) return false;
  for (const PathState& state : choices.paths) {
    if (pathState(state.path) != state) return false;
  }
  return true;
}

std::optional<FontChoices> loadFontChoices(const std::filesystem::path& file, int fontconfigVersion) {
  const auto opened = sys::openReadableFile(file);
  // Empty and oversize files are refused before any buffer is allocated.
  if (!opened || opened->size() == 0 || opened->size() > kMaxFontChoicesBytes) return std::nullopt;
  std::string text(static_cast<std::size_t>(opened->size()), '\0');
  // A short read rejects the file rather than parsing part of it.
  if (opened->readAt(0, text.data(), text.size()) != text.size()) return std::nullopt;
  auto choices = readFontChoices(text);
  if (!choices || !fingerprintHolds(*choices, fontconfigVersion)) return std::nullopt;
  return choices;
}

bool saveFontChoices(const std::filesystem::path& file, const FontChoices& choices) {
  const auto text = writeFontChoices(choices);
  // A path with no file name, such as one ending in a slash, is refused.
  if (!text || file.filename().empty()) return false;
  // A bare file name lives in the current folder, which makeFolderInOwnCache accepts only because
  // it already exists.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (!makeFolderInOwnCache(folder)) return false;
  return sys::replaceFileContents(file, *text);
}

}  // namespace gdi
