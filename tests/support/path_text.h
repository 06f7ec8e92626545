// Paths as the tests write them into commands and compare them with what the program says:
// UTF-8 text on every system (a std::filesystem::path's string() is the ANSI code page on
// Windows, which cannot hold a Chinese name).
#pragma once

#include <filesystem>
#include <string>

#include "platform/system/utf8_path.h"

namespace test_support {

// The path with the system's own separators, as the program shows paths and takes them.
inline std::string nativeText(std::filesystem::path path) {
  path.make_preferred();
  return sys::utf8FromPath(path);
}

// The path with '/' between its names on every system: for comparing listings of files.
inline std::string genericText(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace test_support
