/*
 * POSIX forms of the readable file, file state, folder making and tree removal. A read-only
 * descriptor owned by a UniqueHandle backs PosixReadableFile, whose readAt uses pread so no shared
 * position moves; fileState takes time, size and inode from stat, and the folder helpers lean on
 * std::filesystem with error codes.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/files.h"
#include "platform/system/unique_handle.h"

namespace sys {
namespace {

struct DescriptorTraits {
  using Handle = int;
  static int empty() { return -1; }
  static void close(int fd) { ::close(fd); }
};
using Descriptor = UniqueHandle<DescriptorTraits>;

class PosixReadableFile final : public ReadableFile {
 public:
  PosixReadableFile(Descriptor fd, std::uint64_t size) : fd_(std::move(fd)), size_(size) {}
  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      // pread may return fewer bytes than asked, so the loop asks again from where it stopped; it
      // stops at 0 (end of file) or an error other than EINTR.
      const ssize_t got = ::pread(fd_.get(), bytes + done, count - done, static_cast<off_t>(offset + done));
      if (got > 0) {
        done += static_cast<std::size_t>(got);
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
    return done;
  }

 private:
  Descriptor fd_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ReadableFile> openReadableFile(const std::filesystem::path& path) {
  // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. Reads of a regular
  // file are not affected by it.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return nullptr;
  struct stat info {};
  // fstat on the open descriptor checks the file actually opened; anything not regular is refused
  // and fd closes the descriptor as it goes.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  return std::make_unique<PosixReadableFile>(std::move(fd), static_cast<std::uint64_t>(info.st_size));
}

FileState fileState(const std::filesystem::path& path) {
  FileState state;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return state;
  state.exists = true;
  state.seconds = info.st_mtim.tv_sec;
  state.nanoseconds = info.st_mtim.tv_nsec;
  state.size = static_cast<std::uint64_t>(info.st_size);
  state.identity = info.st_ino;
  return state;
}

}  // namespace sys

namespace sys {

std::error_code makeFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The path is checked again after making, so a non-folder standing there gives not_a_directory,
  // and a failing check gives that check's error.
  if (!error && !std::filesystem::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
  return error;
}

std::error_code removeTree(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  return error;
}

}  // namespace sys
