/*
 * Writes the bytes to a hidden temporary beside the target with open and write. commit then
 * renames the temporary over the target, and the destructor unlinks it until commit succeeds.
 * Failures become std::system_error with the errno value.
 */
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/system/pending_file.h"
#include "platform/system/utf8_path.h"

namespace sys {

namespace {

std::system_error FileError(const std::filesystem::path& target, int error) {
  return std::system_error(error, std::generic_category(), "cannot write " + utf8FromPath(target));
}

// Opens a new file of a name no one else uses, beside target, with the mode a new target
// would get (0666 less the umask).
int OpenTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  // The process id plus this counter gives each attempt a new name, within a process and across
  // processes.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                          std::to_string(counter.fetch_add(1)) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // With O_EXCL an existing name fails with EEXIST, which moves on to the next name. Any other
    // failure returns -1 with errno set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path target, std::span<const std::uint8_t> bytes)
    : target_(std::move(target)) {
  // A target that ends in a separator has no file name to put a temporary beside.
  if (target_.filename().empty()) throw FileError(target_, EISDIR);
  const int fd = OpenTemporaryBeside(target_, temporary_);
  if (fd < 0) throw FileError(target_, errno);
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write that returns zero is reported as EIO rather than retried forever.
      error = wrote < 0 ? errno : EIO;
      break;
    }
    done += std::size_t(wrote);
  }
  // close can report a delayed write error, and it counts only when no earlier error was kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary_.c_str());
    throw FileError(target_, error);
  }
}

PendingFile::~PendingFile() {
  if (!committed_) ::unlink(temporary_.c_str());
}

void PendingFile::commit() {
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileError(target_, errno);
  committed_ = true;
}

void writeWholeFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  PendingFile file(target, bytes);
  file.commit();
}

}  // namespace sys
