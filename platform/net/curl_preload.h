// Loading libcurl ahead of its first use, on a thread of its own. Kept apart from
// curl_library.h so that callers need none of curl's headers (on Windows they bring in the
// system's headers and their macros).
#pragma once

#include <thread>

namespace net {

// Loads libcurl (curlLibrary) on a thread of its own while the caller goes on with other work,
// so that the first transfer finds it loaded, or waits only for what is left of the load, instead
// of loading it then (some milliseconds of mapping its chain of libraries). A failure is told
// by that first use, as ever. The object waits for the thread when it goes.
class CurlLibraryPreload {
 public:
  CurlLibraryPreload();
  ~CurlLibraryPreload();
  CurlLibraryPreload(const CurlLibraryPreload&) = delete;
  CurlLibraryPreload& operator=(const CurlLibraryPreload&) = delete;

 private:
  std::thread thread_;
};

}  // namespace net
