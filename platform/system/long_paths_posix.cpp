/*
 * The standard library makes paths absolute, and system paths pass through unchanged.
 */
#include "platform/system/long_paths.h"

namespace sys {

std::filesystem::path absolutePath(const std::filesystem::path& path) { return std::filesystem::absolute(path); }

std::filesystem::path systemPath(const std::filesystem::path& path) { return path; }

}  // namespace sys
