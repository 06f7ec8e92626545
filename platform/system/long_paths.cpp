/*
 * Turns a Windows path with a drive or share into its extended form. The root (\\?\C: or
 * \\?\UNC\server\share) is split off first. The rest is cut at each '\' or '/' and rebuilt from a
 * stack of names, so separators, "." and ".." are settled before the system stops reading them.
 */
#include "platform/system/long_paths.h"

#include <algorithm>
#include <vector>

namespace sys {
namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

std::wstring extendedLengthPath(std::wstring_view fullPath) {
  if (fullPath.starts_with(L"\\\\?\\") || fullPath.starts_with(L"\\\\.\\")) return std::wstring(fullPath);
  std::wstring root;
  std::wstring_view rest;
  if (fullPath.size() >= 3 && isDriveLetter(fullPath[0]) && fullPath[1] == L':' && isSeparator(fullPath[2])) {
    root = L"\\\\?\\" + std::wstring(fullPath.substr(0, 2));
    rest = fullPath.substr(3);
  } else if (fullPath.size() >= 2 && isSeparator(fullPath[0]) && isSeparator(fullPath[1])) {
    // \\server\share: both names belong to the root.
    std::wstring_view after = fullPath.substr(2);
    std::vector<std::wstring_view> names;
    while (names.size() < 2 && !after.empty()) {
      // find_first_of gives npos on the last name, and min turns that into the rest's length.
      const std::size_t end = std::min(after.size(), after.find_first_of(L"\\/"));
      // Empty names from repeated separators are skipped, and a path of only \\server gives fewer
      // than two names.
      if (end > 0) names.push_back(after.substr(0, end));
      after.remove_prefix(std::min(after.size(), end + 1));
    }
    if (names.size() < 2) return {};
    root = L"\\\\?\\UNC\\" + std::wstring(names[0]) + L"\\" + std::wstring(names[1]);
    rest = after;
  } else {
    return {};
  }
  std::vector<std::wstring_view> names;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.size(), rest.find_first_of(L"\\/"));
    const std::wstring_view name = rest.substr(0, end);
    rest.remove_prefix(std::min(rest.size(), end + 1));
    if (name.empty() || name == L".") continue;
    if (name == L"..") {
      // A ".." at the root is dropped, so it never takes away the drive or share: C:\..\a gives
      // \\?\C:\a.
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  std::wstring path = root;
  for (const std::wstring_view name : names) (path += L'\\') += name;
  if (names.empty()) path += L'\\';
  return path;
}

}  // namespace sys
