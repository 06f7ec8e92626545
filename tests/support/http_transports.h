// The two transports of the blocking HTTP client, for tests that hold both to the same
// behaviour: the project's own for http:// URLs, and libcurl (as https:// URLs use it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/net/http_client.h"

namespace test_support {

enum class HttpTransport { Plain, Libcurl };

inline const auto kHttpTransports = ::testing::Values(HttpTransport::Plain, HttpTransport::Libcurl);

inline std::string httpTransportName(const ::testing::TestParamInfo<HttpTransport>& info) {
  return info.param == HttpTransport::Plain ? "Plain" : "Libcurl";
}

// options set to run http:// URLs on transport.
inline net::HttpOptions onTransport(net::HttpOptions options, HttpTransport transport) {
  options.httpOverLibcurl = transport == HttpTransport::Libcurl;
  return options;
}

}  // namespace test_support
