#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/net/temporary_file.h"

namespace net {
namespace {

// Whether a file made without a name (O_TMPFILE) can be given one later: through its entry
// under /proc/self/fd, which needs /proc.
bool canNameAnonymousFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

class PosixTemporaryFile final : public TemporaryFile {
 public:
  PosixTemporaryFile(const std::string& folderName, Kind kind) : folder_(folderName.empty() ? "." : folderName) {
    if (kind == Kind::Unnamed && canNameAnonymousFiles()) {
      fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd_ >= 0) return;
      // The file system cannot make such files: a named one does the same job.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        throw StorageError("Cannot create a file in " + folder_, folder_, errno, true);
      }
    }
    if (!createNamed([](const char* path) {
          return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        })) {
      // Our own name was refused: the folder takes no new file.
      throw StorageError("Cannot create a file in " + folder_, folder_, errno, true);
    }
  }
  ~PosixTemporaryFile() override {
    if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }

  // Appends data; throws StorageError when the file system refuses it.
  void write(std::string_view data) override {
    while (!data.empty()) {
      const ssize_t written = ::write(fd_, data.data(), data.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        throw StorageError("Cannot write into " + folder_, folder_, errno, true);
      }
      data.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Gives the file modified as its modification time (once every byte is written). A file
  // system that refuses leaves the time of the download: the photo is there all the same.
  void setModificationTime(std::chrono::system_clock::time_point modified) override {
    const auto since = modified.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds.count());
    times[1].tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    ::futimens(fd_, times);
  }

  // Closes a named file for writing. The lock is kept (on a second handle of the same open
  // file) until the file is given its name or removed, so no clean-up takes the finished file.
  void finish() override {
    if (finished_ || path_.empty()) return;
    const int lock = ::dup(fd_);
    const int fd = std::exchange(fd_, lock);
    finished_ = true;
    if (::close(fd) != 0) throw StorageError("Cannot finish a file in " + folder_, folder_, errno, true);
  }

  // Finishes the file and gives it the target's name, replacing a file of that name.
  void moveTo(const std::string& target) override {
    finish();
    if (path_.empty()) {
      if (::linkat(AT_FDCWD, procPath().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        kept_ = true;
        return;
      }
      if (errno != EEXIST) throw StorageError("Cannot store " + target, folder_, errno, isFolderWideError(errno));
      // A file of that name is there: it is replaced in one step, through a temporary name
      // (locked, like every named temporary file while it is ours).
      if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 ||
          !createNamed([this](const char* path) {
            return ::linkat(AT_FDCWD, procPath().c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0 ? fd_ : -1;
          })) {
        throw StorageError("Cannot store " + target, folder_, errno, isFolderWideError(errno));
      }
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      throw StorageError("Cannot store " + target, folder_, errno, isFolderWideError(errno));
    }
    kept_ = true;
  }

 private:
  std::string procPath() const { return "/proc/self/fd/" + std::to_string(fd_); }

  // Gives path_ a fresh random temporary name in the folder and makes the file there with
  // make(path), which returns the file's handle or -1 (errno set). False when it failed.
  template <class Make>
  bool createNamed(Make make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string path = (std::filesystem::path(folder_) / newTemporaryName()).string();
      const int fd = make(path.c_str());
      if (fd < 0 && errno != EEXIST) return false;
      if (fd < 0) continue;
      path_ = path;
      if (fd == fd_) return true;  // a name for the file already open (and locked)
      fd_ = fd;
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
      // A clean-up caught the new file between its making and its locking and removes it.
      ::close(std::exchange(fd_, -1));
      path_.clear();
      errno = EEXIST;
    }
    return false;
  }

  std::string folder_;
  std::string path_;  // empty while the file has no name
  int fd_ = -1;
  bool finished_ = false;
  bool kept_ = false;
};

}  // namespace

std::unique_ptr<TemporaryFile> TemporaryFile::make(const std::string& folder, Kind kind) {
  return std::make_unique<PosixTemporaryFile>(folder, kind);
}

int removeUnusedTemporaryFiles(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  if (error) return 0;
  int removed = 0;
  for (const auto& entry : entries) {
    if (!isTemporaryName(entry.path().filename().string())) continue;
    // Only a file that nobody holds locked is stale; a download under way keeps its lock.
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace net
