#include "platform/net/temporary_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>

namespace net {
namespace {

// Temporary files are named ".albumora-" + 16 hex digits + ".part".
constexpr std::string_view kTemporaryPrefix = ".albumora-";
constexpr std::string_view kTemporarySuffix = ".part";
constexpr std::size_t kTemporaryDigits = 16;

}  // namespace

bool isTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size()) return false;
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
  const std::string_view digits = name.substr(kTemporaryPrefix.size(), kTemporaryDigits);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string newTemporaryName() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  char name[48];
  std::snprintf(name, sizeof name, "%s%016llx%s", kTemporaryPrefix.data(), static_cast<unsigned long long>(random()),
                kTemporarySuffix.data());
  return name;
}

// A rename that fails for one of these would fail for every file of the folder.
bool isFolderWideError(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC: case EROFS: case EACCES: case EPERM: case EIO: return true;
#ifdef EDQUOT
    case EDQUOT: return true;
#endif
    default: return false;
  }
}

}  // namespace net
