#include "platform/net/url_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>

namespace net {
namespace {

// Bodies up to this size are kept in memory until they are complete.
constexpr std::size_t kGatheredBodyBytes = 1 << 20;

std::runtime_error fileError(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// A new, empty file beside target with a random name, created with the usual permissions.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
      char name[48];
      std::snprintf(name, sizeof name, ".albumora-%016llx.part", static_cast<unsigned long long>(random()));
      path_ = (folder / name).string();
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) throw fileError("Cannot create a file in the folder of", target);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t written = ::write(fd_, data.data(), data.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  // Closes the file and gives it the target's name.
  void moveTo(const std::string& target) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw fileError("Cannot finish", path_);
    if (::rename(path_.c_str(), target.c_str()) != 0) throw fileError("Cannot store", target);
    kept_ = true;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace

void downloadToFile(HttpClient& client, const std::string& url, const std::string& fileName) {
  if (url.empty()) throw HttpError("No URL");
  if (fileName.empty()) throw std::runtime_error("No file name");
  // A photo usually arrives in a few pieces: gathering a small body in memory and writing it
  // with one call spares the file system most of its work; a large body goes to the temporary
  // file as it arrives.
  std::string gathered;
  std::optional<TemporaryFile> temporary;
  client.get(url, [&](std::string_view piece) {
    if (!temporary && piece.size() <= kGatheredBodyBytes - gathered.size()) {
      gathered.append(piece);
      return true;
    }
    if (!temporary) {
      temporary.emplace(fileName);
      if (!temporary->write(gathered)) return false;
      std::string().swap(gathered);
    }
    return temporary->write(piece);
  });
  if (!temporary) {
    temporary.emplace(fileName);
    if (!temporary->write(gathered)) throw fileError("Cannot write", fileName);
  }
  temporary->moveTo(fileName);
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
