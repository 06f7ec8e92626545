#include "platform/net/url_download.h"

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
#include "platform/net/temporary_file.h"
#include "platform/net/url_text.h"
#include "platform/net/web_page.h"
#include "platform/system/utf8_path.h"

namespace net {
namespace {

// Bodies up to this size are kept in memory until they are complete.
constexpr std::size_t kGatheredBodyBytes = 1 << 20;

// Bytes of a body's beginning kept to tell a document from a file.
constexpr std::size_t kHeadBytes = 64;

std::string folderOf(const std::string& fileName) {
  const std::string folder = sys::utf8FromPath(sys::pathFromUtf8(fileName).parent_path());
  return folder.empty() ? "." : folder;
}

}  // namespace

StorageError::StorageError(const std::string& what, std::string folder, int errorNumber, bool affectsFolder)
    : std::runtime_error(what + ": " + std::strerror(errorNumber)),
      folder_(std::move(folder)),
      errorNumber_(errorNumber),
      affectsFolder_(affectsFolder) {}

std::string StorageError::reason() const { return std::strerror(errorNumber_); }

DownloadedBody::DownloadedBody() : headLimit_(kHeadBytes) {}
DownloadedBody::DownloadedBody(DownloadedBody&&) noexcept = default;
DownloadedBody& DownloadedBody::operator=(DownloadedBody&&) noexcept = default;
DownloadedBody::~DownloadedBody() = default;

HttpClient::BodySink DownloadedBody::receiver(std::uint64_t limit, std::string folder) {
  // A photo usually arrives in a few pieces: gathering a small body in memory and writing it
  // with one call spares the file system most of its work; a large body goes to a temporary
  // file in the target folder as it arrives.
  return [this, limit, folder = std::move(folder)](std::string_view piece) {
    if (piece.size() > limit - size_) throw FileTooLargeError(limit);
    size_ += piece.size();
    if (digest_) digest_->add(piece);
    if (head_.size() < headLimit_) head_.append(piece.substr(0, headLimit_ - head_.size()));
    if (!spilled_ && piece.size() <= kGatheredBodyBytes - gathered_.size()) {
      gathered_.append(piece);
      return true;
    }
    if (!spilled_) {
      spilled_ = TemporaryFile::make(folder, TemporaryFile::Kind::Named);
      spilled_->write(gathered_);
      std::string().swap(gathered_);
    }
    spilled_->write(piece);
    return true;
  };
}

void DownloadedBody::digestAsReceived(std::size_t leadBytes) {
  digest_ = std::make_unique<sys::Sha256>();
  headLimit_ = std::max(kHeadBytes, leadBytes);
}

std::string DownloadedBody::sha256() {
  if (digest_) {
    sha256_ = digest_->hexDigest();
    digest_.reset();
  }
  return sha256_;
}

std::string_view DownloadedBody::leadingBytes() const { return head_; }

void DownloadedBody::checkReceived(std::string_view contentType) const {
  // No photo is empty: an empty answer is a failure of the service, not a file.
  if (size_ == 0) throw HttpError("The server sent an empty body", 200, HttpFailure::EmptyBody);
  // A service's error or login page saved as a photo would be a lie; an image of any type is
  // what was asked for.
  const std::string type = mediaType(contentType);
  if (type.starts_with("image/")) return;
  if (isWebPageType(type)) {
    throw HttpError("The server sent a web page (" + type + ") instead of a photo", 200, HttpFailure::WrongContent);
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
    spilled_ = TemporaryFile::make(folder, TemporaryFile::Kind::Unnamed);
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

int removeStaleTemporaryFiles(const std::string& folder) { return removeUnusedTemporaryFiles(folder); }

bool DownloadUrlToFile(const std::string& Url, const std::string& FileName) {
  try {
    downloadToFile(threadHttpClient(), Url, FileName);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace net
