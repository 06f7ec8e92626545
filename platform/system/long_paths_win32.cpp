#include <windows.h>

#include <algorithm>

#include "platform/system/long_paths.h"

namespace sys {
namespace {

bool isExtended(const std::wstring& path) { return path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\"); }

// What GetFullPathNameW makes of path (any length), or path itself when it fails.
std::wstring fullPathName(const std::wstring& path) {
  std::wstring full(std::max<std::size_t>(path.size() + MAX_PATH, 1), L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

std::filesystem::path absolutePath(const std::filesystem::path& path) {
  if (path.empty() || isExtended(path.native())) return path;
  return std::filesystem::path(fullPathName(path.native()));
}

std::filesystem::path systemPath(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  if (text.empty() || isExtended(text)) return path;
  // A relative path is measured by the absolute path the system makes of it.
  const std::wstring full = fullPathName(text);
  if (full.size() <= kShortPathLimit) return path;
  const std::wstring extended = extendedLengthPath(full);
  return extended.empty() ? path : std::filesystem::path(extended);
}

}  // namespace sys
