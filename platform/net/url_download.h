// Downloading one URL into one file, synchronously. The file appears under its name only when
// the whole body arrived: the body goes into a temporary file in the same folder, which is
// renamed over the target on success and removed on any failure, so an interrupted or failed
// download never leaves a partial or wrong file under the target name (nor replaces a file
// that was there).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/net/http_client.h"
#include "platform/system/sha256.h"

namespace net {

// The local side failed: a file in the target folder could not be made, written or put under
// its name. folder() is the folder concerned and reason() the system's reason.
class StorageError : public std::runtime_error {
 public:
  StorageError(const std::string& what, std::string folder, int errorNumber, bool affectsFolder);
  const std::string& folder() const { return folder_; }
  std::string reason() const;
  int errorNumber() const { return errorNumber_; }
  // Whether the folder as a whole refuses files (full, read-only, no permission, gone, failing
  // device), so that every further file there would fail the same way; false for a fault of
  // one name (say, a folder already standing under it).
  bool affectsFolder() const { return affectsFolder_; }

 private:
  std::string folder_;
  int errorNumber_;
  bool affectsFolder_;
};

class TemporaryFile;

// The whole body of a successful response, held until it is given a file name: a small body
// in memory, a large one in a temporary file in the folder named when it was fetched. Dropping
// it unstored leaves nothing behind. Lets a caller fetch a photo before it knows (or while it
// confirms) the name the photo gets.
class DownloadedBody {
 public:
  DownloadedBody();
  DownloadedBody(DownloadedBody&&) noexcept;
  DownloadedBody& operator=(DownloadedBody&&) noexcept;
  ~DownloadedBody();

  // GETs url with client, as sent (no compressed transfer asked for or unpacked), the
  // characters a URL cannot hold escaped first; a body too large to hold in memory goes to a
  // temporary file in folder, which must be the folder of the file it is later stored as.
  // Throws HttpError for a failed transfer, an empty body, or a body over the client's
  // maxFileBytes, and StorageError when the temporary file cannot be written.
  static DownloadedBody fetch(HttpClient& client, const std::string& url, const std::string& folder);

  // What fetch requests for url: url with the characters a URL cannot hold escaped. Throws
  // HttpError for an empty url.
  static std::string requestUrl(const std::string& url);

  // The sink that gathers a GET's body into this one: at most limit bytes (a larger body
  // fails with HttpError), a body too large to hold in memory in a temporary file in folder.
  // This body must stay where it is while the sink is in use.
  HttpClient::BodySink receiver(std::uint64_t limit, std::string folder);
  // After a successful transfer into receiver(): throws HttpError for an empty body, and for
  // a web page or an XML document where a file was asked for (contentType text/html, or a
  // body that begins with markup) unless contentType names an image type, which is taken as
  // it is. contentType is the answer's Content-Type, empty when unknown.
  void checkReceived(std::string_view contentType = {}) const;

  // The file this body becomes gets modified as its modification time.
  void keepModificationTime(std::chrono::system_clock::time_point modified) { modified_ = modified; }

  // Writes the body into a finished temporary file in folder, which must be the folder of the
  // file it is later stored as, so that storeAs only has to give it its name. Throws
  // StorageError when the file cannot be written.
  void stage(const std::string& folder);

  // Puts the body under fileName (replacing a file of that name) through a temporary file in
  // the same folder. Once only; throws StorageError when the file cannot be written or
  // renamed, and std::logic_error when called again.
  void storeAs(const std::string& fileName);

  // Bytes of the body.
  std::uint64_t size() const { return size_; }

  // From now on receiver() digests the body as it arrives (SHA-256), on the receiving thread,
  // and keeps its first leadBytes bytes at least (for a look at the file's own metadata).
  void digestAsReceived(std::size_t leadBytes);
  // The digest of the body received, as 64 lower-case hex digits; empty when not digested.
  std::string sha256();
  // The body's first bytes: at least the leadBytes asked for (fewer when the body is shorter).
  std::string_view leadingBytes() const;

 private:
  void writeTemporary(const std::string& folder);

  std::string gathered_;
  std::unique_ptr<TemporaryFile> spilled_;
  std::string head_;  // the first bytes, for checkReceived (and leadingBytes)
  std::size_t headLimit_;
  std::unique_ptr<sys::Sha256> digest_;
  std::string sha256_;
  std::optional<std::chrono::system_clock::time_point> modified_;
  std::uint64_t size_ = 0;
  bool stored_ = false;
};

// Downloads url into fileName with client. Throws HttpError for a failed transfer (no
// connection, time-out, an HTTP error status, a body shorter than announced, an empty or too
// large body) and StorageError when the file cannot be written or renamed. Returns the bytes
// stored.
std::uint64_t downloadToFile(HttpClient& client, const std::string& url, const std::string& fileName);

// Removes the temporary files of downloads in folder that no download of this or any other
// process is still writing: what an interrupted run left behind. Returns how many went.
int removeStaleTemporaryFiles(const std::string& folder);

// The platform's URL-to-file call: true exactly when the whole body of a successful response
// is in fileName; every failure gives false. Uses the calling thread's client, so successive
// calls on one thread reuse the connection to the host.
bool DownloadUrlToFile(const std::string& Url, const std::string& FileName);

}  // namespace net
