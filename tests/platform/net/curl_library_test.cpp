// Without a loadable libcurl, what needs it fails with an HttpError that names the library
// (also when a preload on a thread of its own tried first), and plain http:// goes on working. Alone in its program: libcurl is loaded once per process,
// so no other test may have loaded it first.
#include "platform/net/curl_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/net/curl_preload.h"
#include "platform/net/http_client.h"
#include "platform/net/parallel_http_client.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scoped_environment.h"

namespace {

TEST(CurlLibraryTest, AMissingLibraryIsAClearFailureAndPlainHttpNeedsNone) {
  test_support::ScopedEnvironment environment;
  environment.set("ALBUMORA_CURL_LIBRARY", "libalbumora-no-such-curl.so");
  { net::CurlLibraryPreload preload; }  // fails quietly: the uses below say why
  test_support::HttpTestServer server;
  server.serve("/list", "<r/>");
  net::HttpClient client;
  EXPECT_EQ(client.getString(server.url("/list")), "<r/>");
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      client.getString("https://127.0.0.1:1/list");
      ADD_FAILURE() << "https worked without libcurl";
    } catch (const net::HttpError& error) {
      EXPECT_NE(std::string(error.what()).find("libalbumora-no-such-curl.so could not be loaded"), std::string::npos)
          << error.what();
    }
  }
  EXPECT_THROW(net::ParallelHttpClient(2), net::HttpError);
  EXPECT_EQ(client.getString(server.url("/list")), "<r/>");
}

}  // namespace
