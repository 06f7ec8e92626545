/*
 * Hashes a string in one call, or reads a file in 64 KiB pieces that feed the digest and count the
 * file's size together.
 */
#include "platform/system/sha256.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/system/c_files.h"
#include "platform/system/utf8_path.h"

namespace sys {

std::string sha256Hex(std::string_view bytes) {
  Sha256 digest;
  digest.add(bytes);
  return digest.hexDigest();
}

FileDigest digestFile(const std::filesystem::path& path) {
  std::FILE* file = openCFile(path, "rb");
  if (file == nullptr) throw std::system_error(errno, std::generic_category(), "cannot read " + utf8FromPath(path));
  FileDigest result;
  Sha256 digest;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    digest.add(std::string_view(buffer.data(), got));
    result.size += got;
    // A short read means end of file or an error, and ferror below tells the two apart.
    if (got < buffer.size()) break;
  }
  const bool failed = std::ferror(file) != 0;
  // errno is kept before fclose can change it, and a failed read with no errno is reported as EIO.
  const int error = errno;
  std::fclose(file);
  if (failed) throw std::system_error(error != 0 ? error : EIO, std::generic_category(), "cannot read " + utf8FromPath(path));
  result.sha256 = digest.hexDigest();
  return result;
}

}  // namespace sys
