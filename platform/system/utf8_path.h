// File names are UTF-8 text everywhere in the program; the file system's own form differs (bytes
// on Linux, UTF-16 on Windows). Every path made from or turned into text goes through these two
// functions, so a Chinese album name is the same name on the disk of either system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sys {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The character that joins folder and file names in the paths the program makes and shows:
// the one each system's own programs show.
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// Whether text ends in a folder separator ('/' on either system, or kFolderSeparator).
inline bool endsWithFolderSeparator(std::string_view text) {
  return !text.empty() && (text.back() == '/' || text.back() == kFolderSeparator);
}

// folder and name joined by kFolderSeparator (none added when folder ends in one already).
inline std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !endsWithFolderSeparator(path)) path += kFolderSeparator;
  path += name;
  return path;
}

}  // namespace sys
