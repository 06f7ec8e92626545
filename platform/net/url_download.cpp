#include "platform/net/url_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/net/http_text.h"
#include "platform/net/url_text.h"

namespace net {
namespace {

// Bodies up to this size are kept in memory until they are complete.
constexpr std::size_t kGatheredBodyBytes = 1 << 20;

// Bytes of a body's beginning kept to tell a document from a file.
constexpr std::size_t kHeadBytes = 64;

// Whether a body that begins with head is a markup document (a web page, an XML error
// answer): after an optional byte-order mark and blanks, a tag, a declaration or a comment.
bool beginsWithMarkup(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  while (!head.empty() && (head.front() == ' ' || head.front() == '\t' || head.front() == '\r' || head.front() == '\n')) {
    head.remove_prefix(1);
  }
  if (head.size() < 2 || head[0] != '<') return false;
  const unsigned char next = static_cast<unsigned char>(head[1]);
  return std::isalpha(next) != 0 || next == '!' || next == '?';
}

// The media type of a Content-Type value, lower case, without parameters.
std::string mediaType(std::string_view contentType) {
  return asciiLower(trimBlanks(contentType.substr(0, contentType.find(';'))));
}

// Temporary files are named ".albumora-" + 16 hex digits + ".part".
constexpr std::string_view kTemporaryPrefix = ".albumora-";
constexpr std::string_view kTemporarySuffix = ".part";
constexpr std::size_t kTemporaryDigits = 16;

bool isTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size()) return false;
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
  const std::string_view digits = name.substr(kTemporaryPrefix.size(), kTemporaryDigits);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string folderOf(const std::string& fileName) {
  const std::string folder = std::filesystem::path(fileName).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A rename that fails for one of these would fail for every file of the folder.
bool isFolderWide(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC: case EDQUOT: case EROFS: case EACCES: case EPERM: case EIO: return true;
    default: return false;
  }
}

}  // namespace

StorageError::StorageError(const std::string& what, std::string folder, int errorNumber, bool affectsFolder)
    : std::runtime_error(what + ": " + std::strerror(errorNumber)),
      folder_(std::move(folder)),
      errorNumber_(errorNumber),
      affectsFolder_(affectsFolder) {}

std::string StorageError::reason() const { return std::strerror(errorNumber_); }

// Whether a file made without a name (O_TMPFILE) can be given one later: through its entry
// under /proc/self/fd, which needs /proc.
bool canNameAnonymousFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// A new, empty file in folder, created with the usual permissions, that appears under a name
// only when moveTo gives it its final one.
//
// A large body, written while it arrives, goes into a file with a random temporary name
// (".albumora-*.part"), which holds a lock while it is open: that tells
// removeStaleTemporaryFiles that it is in use. A small one, written at once, goes into a file
// without any name where the file system offers that: nothing is left behind whatever
// happens, and naming it is one step instead of a creation and a rename.
class TemporaryFile {
 public:
  enum class Kind { Named, Unnamed };

  TemporaryFile(const std::string& folderName, Kind kind) : folder_(folderName.empty() ? "." : folderName) {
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
  ~TemporaryFile() {
    if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Appends data; throws StorageError when the file system refuses it.
  void write(std::string_view data) {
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
  void setModificationTime(std::chrono::system_clock::time_point modified) {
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
  void finish() {
    if (finished_ || path_.empty()) return;
    const int lock = ::dup(fd_);
    const int fd = std::exchange(fd_, lock);
    finished_ = true;
    if (::close(fd) != 0) throw StorageError("Cannot finish a file in " + folder_, folder_, errno, true);
  }

  // Finishes the file and gives it the target's name, replacing a file of that name.
  void moveTo(const std::string& target) {
    finish();
    if (path_.empty()) {
      if (::linkat(AT_FDCWD, procPath().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        kept_ = true;
        return;
      }
      if (errno != EEXIST) throw StorageError("Cannot store " + target, folder_, errno, isFolderWide(errno));
      // A file of that name is there: it is replaced in one step, through a temporary name
      // (locked, like every named temporary file while it is ours).
      if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 ||
          !createNamed([this](const char* path) {
            return ::linkat(AT_FDCWD, procPath().c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0 ? fd_ : -1;
          })) {
        throw StorageError("Cannot store " + target, folder_, errno, isFolderWide(errno));
      }
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      throw StorageError("Cannot store " + target, folder_, errno, isFolderWide(errno));
    }
    kept_ = true;
  }

 private:
  std::string procPath() const { return "/proc/self/fd/" + std::to_string(fd_); }

  // Gives path_ a fresh random temporary name in the folder and makes the file there with
  // make(path), which returns the file's handle or -1 (errno set). False when it failed.
  template <class Make>
  bool createNamed(Make make) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
      char name[48];
      std::snprintf(name, sizeof name, "%s%016llx%s", kTemporaryPrefix.data(), static_cast<unsigned long long>(random()),
                    kTemporarySuffix.data());
      const std::string path = (std::filesystem::path(folder_) / name).string();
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

DownloadedBody::DownloadedBody() = default;
DownloadedBody::DownloadedBody(DownloadedBody&&) noexcept = default;
DownloadedBody& DownloadedBody::operator=(DownloadedBody&&) noexcept = default;
DownloadedBody::~DownloadedBody() = default;

HttpClient::BodySink DownloadedBody::receiver(std::uint64_t limit, std::string folder) {
  // A photo usually arrives in a few pieces: gathering a small body in memory and writing it
  // with one call spares the file system most of its work; a large body goes to a temporary
  // file in the target folder as it arrives.
  return [this, limit, folder = std::move(folder)](std::string_view piece) {
    if (piece.size() > limit - size_) {
      throw HttpError("The file is larger than the limit of " + std::to_string(limit) + " bytes", HttpFailure::TooLarge);
    }
    size_ += piece.size();
    if (head_.size() < kHeadBytes) head_.append(piece.substr(0, kHeadBytes - head_.size()));
    if (!spilled_ && piece.size() <= kGatheredBodyBytes - gathered_.size()) {
      gathered_.append(piece);
      return true;
    }
    if (!spilled_) {
      spilled_ = std::make_unique<TemporaryFile>(folder, TemporaryFile::Kind::Named);
      spilled_->write(gathered_);
      std::string().swap(gathered_);
    }
    spilled_->write(piece);
    return true;
  };
}

void DownloadedBody::checkReceived(std::string_view contentType) const {
  // No photo is empty: an empty answer is a failure of the service, not a file.
  if (size_ == 0) throw HttpError("The server sent an empty body", 200, HttpFailure::EmptyBody);
  // A service's error or login page saved as a photo would be a lie; an image of any type is
  // what was asked for.
  const std::string type = mediaType(contentType);
  if (type.starts_with("image/")) return;
  if (type == "text/html") {
    throw HttpError("The server sent a web page (text/html) instead of a photo", 200, HttpFailure::WrongContent);
  }
  if (beginsWithMarkup(head_)) {
    throw HttpError("The server sent an HTML or XML document" + (type.empty() ? std::string() : " (" + type + ")") +
                        " instead of a photo",
                    200, HttpFailure::WrongContent);
  }
}

std::string DownloadedBody::requestUrl(const std::string& url) {
  if (url.empty()) throw HttpError("No URL");
  return escapeUrlText(url);
}

DownloadedBody DownloadedBody::fetch(HttpClient& client, const std::string& url, const std::string& folder) {
  const std::string request = requestUrl(url);
  DownloadedBody body;
  client.get(request, body.receiver(client.options().maxFileBytes, folder), BodyEncoding::AsSent);
  body.checkReceived();
  return body;
}

void DownloadedBody::stage(const std::string& folder) {
  if (stored_) throw std::logic_error("The body is stored already");
  writeTemporary(folder);
}

void DownloadedBody::writeTemporary(const std::string& folder) {
  if (!spilled_) {
    spilled_ = std::make_unique<TemporaryFile>(folder, TemporaryFile::Kind::Unnamed);
    spilled_->write(gathered_);
    std::string().swap(gathered_);
  }
  // Once: a body staged before it is stored comes here twice.
  if (modified_) spilled_->setModificationTime(*std::exchange(modified_, std::nullopt));
  spilled_->finish();
}

void DownloadedBody::storeAs(const std::string& fileName) {
  if (stored_) throw std::logic_error("The body is stored already");
  if (fileName.empty()) throw std::runtime_error("No file name");
  stored_ = true;
  writeTemporary(folderOf(fileName));
  std::unique_ptr<TemporaryFile> file = std::move(spilled_);
  file->moveTo(fileName);
}

std::uint64_t downloadToFile(HttpClient& client, const std::string& url, const std::string& fileName) {
  // A missing name fails before any request goes out; fetch checks the URL.
  if (fileName.empty()) throw std::runtime_error("No file name");
  DownloadedBody body = DownloadedBody::fetch(client, url, folderOf(fileName));
  body.storeAs(fileName);
  return body.size();
}

int removeStaleTemporaryFiles(const std::string& folder) {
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

bool DownloadUrlToFile(const std::string& Url, const std::string& FileName) {
  try {
    downloadToFile(threadHttpClient(), Url, FileName);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace net
