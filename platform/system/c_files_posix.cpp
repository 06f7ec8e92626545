/*
 * The POSIX side of the C-file helpers: the path's native bytes go to fopen, and 64-bit offsets
 * pass through off_t to fseeko, ftello, fstat and ftruncate on the stream's descriptor.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/c_files.h"

namespace sys {

std::FILE* openCFile(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int seekCFile(std::FILE* file, std::int64_t offset, int whence) { return fseeko(file, off_t(offset), whence); }

std::int64_t tellCFile(std::FILE* file) { return std::int64_t(ftello(file)); }

std::int64_t cFileSize(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0) return -1;
  return std::int64_t(info.st_size);
}

bool resizeCFile(std::FILE* file, std::int64_t size) { return ftruncate(fileno(file), off_t(size)) == 0; }

}  // namespace sys
