// C standard files (std::FILE) opened by a path of any name, with 64-bit positions, size and
// resizing: what the C library spells differently on each system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace sys {

// std::fopen with a path (UTF-16 on Windows, so every name opens); nullptr with errno set.
std::FILE* openCFile(const std::filesystem::path& path, const char* mode);
// fseek and ftell with 64-bit offsets; seek returns 0 on success.
int seekCFile(std::FILE* file, std::int64_t offset, int whence);
std::int64_t tellCFile(std::FILE* file);
// The file's size, -1 when it cannot be read. Flush written data first.
std::int64_t cFileSize(std::FILE* file);
// Cuts or extends the file to size; false on failure. Flush written data first.
bool resizeCFile(std::FILE* file, std::int64_t size);

}  // namespace sys
