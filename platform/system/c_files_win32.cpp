/*
 * The Windows side of the C-file helpers: paths go through systemPath to _wfopen, and the C
 * runtime's 64-bit calls do the seeking, sizing and resizing on the stream's descriptor.
 */
#include <io.h>

#include <string>

#include "platform/system/c_files.h"
#include "platform/system/long_paths.h"

namespace sys {

std::FILE* openCFile(const std::filesystem::path& path, const char* mode) {
  const std::string narrow(mode);
  // The mode is widened one byte per character.
  return _wfopen(systemPath(path).c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

int seekCFile(std::FILE* file, std::int64_t offset, int whence) { return _fseeki64(file, offset, whence); }

std::int64_t tellCFile(std::FILE* file) { return _ftelli64(file); }

std::int64_t cFileSize(std::FILE* file) { return _filelengthi64(_fileno(file)); }

bool resizeCFile(std::FILE* file, std::int64_t size) { return _chsize_s(_fileno(file), size) == 0; }

}  // namespace sys
