#include "platform/net/url_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace net {
namespace {

// Bodies up to this size are kept in memory until they are complete.
constexpr std::size_t kGatheredBodyBytes = 1 << 20;

std::runtime_error fileError(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

// A new, empty file in folder with a random name, created with the usual permissions.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folderName) {
    const std::filesystem::path folder = folderName.empty() ? std::filesystem::path(".") : std::filesystem::path(folderName);
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
      char name[48];
      std::snprintf(name, sizeof name, ".albumora-%016llx.part", static_cast<unsigned long long>(random()));
      path_ = (folder / name).string();
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) throw fileError("Cannot create a file in", folder.string());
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

DownloadedBody::DownloadedBody() = default;
DownloadedBody::DownloadedBody(DownloadedBody&&) noexcept = default;
DownloadedBody& DownloadedBody::operator=(DownloadedBody&&) noexcept = default;
DownloadedBody::~DownloadedBody() = default;

DownloadedBody DownloadedBody::fetch(HttpClient& client, const std::string& url, const std::string& folder) {
  if (url.empty()) throw HttpError("No URL");
  // A photo usually arrives in a few pieces: gathering a small body in memory and writing it
  // with one call spares the file system most of its work; a large body goes to a temporary
  // file in the target folder as it arrives.
  DownloadedBody body;
  client.get(url, [&](std::string_view piece) {
    if (!body.spilled_ && piece.size() <= kGatheredBodyBytes - body.gathered_.size()) {
      body.gathered_.append(piece);
      return true;
    }
    if (!body.spilled_) {
      body.spilled_ = std::make_unique<TemporaryFile>(folder);
      if (!body.spilled_->write(body.gathered_)) return false;
      std::string().swap(body.gathered_);
    }
    return body.spilled_->write(piece);
  });
  return body;
}

void DownloadedBody::storeAs(const std::string& fileName) {
  if (stored_) throw std::logic_error("The body is stored already");
  if (fileName.empty()) throw std::runtime_error("No file name");
  stored_ = true;
  std::unique_ptr<TemporaryFile> file = std::move(spilled_);
  if (!file) {
    file = std::make_unique<TemporaryFile>(std::filesystem::path(fileName).parent_path().string());
    if (!file->write(gathered_)) throw fileError("Cannot write", fileName);
    std::string().swap(gathered_);
  }
  file->moveTo(fileName);
}

void downloadToFile(HttpClient& client, const std::string& url, const std::string& fileName) {
  // A missing name fails before any request goes out; fetch checks the URL.
  if (fileName.empty()) throw std::runtime_error("No file name");
  DownloadedBody::fetch(client, url, std::filesystem::path(fileName).parent_path().string()).storeAs(fileName);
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
