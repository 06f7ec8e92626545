/*
 * POSIX version of MakeWritableFolder. It runs mkdir and accepts a directory that is already
 * there, then proves a write with a probe file that leaves nothing behind.
 */
#include "app/writable_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace app {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code MakeWritableFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0777) != 0) {
    if (errno != EEXIST) return LastError();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return LastError();
    // EEXIST also comes back for a file or other non-directory under that name; stat tells which
    // it is.
    if (!S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  }
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  // File systems without files that have no name: a named one, gone at once.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
  // mkostemp replaces the six X's with a unique suffix and creates the file exclusively, so no
  // existing file is touched.
  std::string probe = folder + "/.albumora-probe-XXXXXX";
  fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return LastError();
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace app
