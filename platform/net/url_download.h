// Downloading one URL into one file, synchronously. The file appears under its name only when
// the whole body arrived: the body goes into a temporary file in the same folder, which is
// renamed over the target on success and removed on any failure, so an interrupted or failed
// download never leaves a partial or wrong file under the target name (nor replaces a file
// that was there).
#pragma once

#include <string>

#include "platform/net/http_client.h"

namespace net {

// Downloads url into fileName with client. Throws HttpError for a failed transfer (no
// connection, time-out, an HTTP error status, a body shorter than announced) and
// std::runtime_error when the file cannot be written or renamed.
void downloadToFile(HttpClient& client, const std::string& url, const std::string& fileName);

// The platform's URL-to-file call: true exactly when the whole body of a successful response
// is in fileName; every failure gives false. Uses the calling thread's client, so successive
// calls on one thread reuse the connection to the host.
bool DownloadUrlToFile(const std::string& Url, const std::string& FileName);

}  // namespace net
