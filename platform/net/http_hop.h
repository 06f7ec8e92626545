// One request of a GET that HttpClient follows from redirect to redirect: what a transport is
// asked to do for it, and what it answers.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/http_client.h"

namespace net {

struct HttpHop {
  // Takes the body of a 2xx answer; other bodies are read and dropped.
  const HttpClient::BodySink* sink = nullptr;
  BodyEncoding encoding = BodyEncoding::Compressed;
  const HttpOptions* options = nullptr;
  std::optional<std::chrono::steady_clock::time_point> deadline;  // of the whole request
  const std::atomic<bool>* stop = nullptr;
  // The body length the server announced, set before the first piece reaches the sink.
  std::optional<std::uint64_t> announcedLength;
  // The Content-Type of the answer, as sent (empty when none), set once it has ended.
  std::string contentType;
};

struct HttpHopAnswer {
  long status = 0;
  std::string location;  // for a redirect (3xx) that names one
};

inline bool isRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace net
