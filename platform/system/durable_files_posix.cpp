/*
 * POSIX writes behind the durable-file interface: files are opened with open(2) and filled by a
 * loop that retries interrupted and short writes. Appends keep one descriptor opened with
 * O_APPEND; the durable calls follow the write with fsync, for the file and, after a rename, for
 * its folder. Failures become std::system_error with the errno value and the path in UTF-8.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/system/durable_files.h"
#include "platform/system/utf8_path.h"

namespace sys {

namespace {

std::system_error FileError(const std::filesystem::path& path, int error) {
  return std::system_error(error, std::generic_category(), "cannot write " + utf8FromPath(path));
}

// Writes all of bytes at fd; the errno value of a failure, or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    // An interrupted write wrote nothing and is tried again.
    if (wrote < 0 && errno == EINTR) continue;
    // A write of zero bytes has no errno to report, so it is given as EIO rather than looping on
    // it forever.
    if (wrote <= 0) return wrote < 0 ? errno : EIO;
    // A short write leaves the rest for the next turn: 10 bytes with 4 written leaves 6.
    bytes.remove_prefix(std::size_t(wrote));
  }
  return 0;
}

int OpenForWriting(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
  if (fd < 0) throw FileError(path, errno);
  return fd;
}

void WriteAndSync(const std::filesystem::path& path, std::string_view bytes, int flags) {
  const int fd = OpenForWriting(path, flags);
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // close runs even after a failed write or fsync, but only the first error is reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) throw FileError(path, error);
}

}  // namespace

struct AppendingFile::Handle {
  explicit Handle(int opened) : fd(opened) {}
  ~Handle() { ::close(fd); }
  int fd;
};

AppendingFile::AppendingFile(std::filesystem::path path) : path_(std::move(path)) {}
AppendingFile::~AppendingFile() = default;

void AppendingFile::append(std::string_view bytes) {
  if (!handle_) {
    // The file is opened at the first append, so constructing never touches it; O_APPEND puts
    // every write at the current end.
    handle_ = std::make_unique<Handle>(OpenForWriting(path_, O_APPEND));
  }
  if (const int error = WriteAll(handle_->fd, bytes); error != 0) throw FileError(path_, error);
}

void appendToFile(const std::filesystem::path& path, std::string_view bytes) { AppendingFile(path).append(bytes); }

void syncFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names) {
  if (names.empty()) return;
#ifdef __linux__
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(folder, errno);
  // syncfs flushes the whole file system holding folder, so names only decides whether there is
  // work at all.
  const int error = ::syncfs(fd) != 0 ? errno : 0;
  ::close(fd);
  if (error != 0) throw FileError(folder, error);
#else
  for (const std::filesystem::path& name : names) {
    if (std::filesystem::exists(folder / name)) syncFile(folder / name);
  }
#endif
}

void replaceDurably(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path beside = target;
  beside += ".new";
  WriteAndSync(beside, bytes, O_TRUNC);
  // rename puts the new file in target's place in one step; on failure the .new file is removed so
  // nothing is left beside target.
  if (::rename(beside.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(beside.c_str());
    throw FileError(target, error);
  }
  // The rename is an entry of the folder: on the device once the folder is flushed.
  std::filesystem::path folder = target.parent_path();
  // A bare file name lives in the current folder, which is then the one flushed.
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(target, errno);
  const int error = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  if (error != 0) throw FileError(target, error);
}

void syncFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(path, errno);
  const int error = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  if (error != 0) throw FileError(path, error);
}

// Does nothing and never fails on this system.
void markHidden(const std::filesystem::path&) {}

}  // namespace sys
