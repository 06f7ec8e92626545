// Several GETs at once against a real server on 127.0.0.1: bodies to their own sinks, failures
// to their own transfers, connections kept and reused, and a stop flag that ends them all.
#include "platform/net/parallel_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <string>

#include "tests/support/http_test_server.h"
#include "tests/support/refusing_port.h"

namespace {

using namespace std::chrono_literals;

struct Result {
  std::string body;
  bool ended = false;
  std::string failure;
  net::HttpFailure kind = net::HttpFailure::Other;
  net::HttpAnswerInfo answer;
};

class ParallelHttpClientTest : public ::testing::Test {
 protected:
  // Starts url on the client, collecting into results_[name].
  void start(const std::string& name, const std::string& url) {
    Result& result = results_[name];
    client_.start(
        url,
        [&result](std::string_view piece) {
          result.body.append(piece);
          return true;
        },
        net::BodyEncoding::AsSent,
        [&result](std::exception_ptr failure, const net::HttpAnswerInfo& answer) {
          result.ended = true;
          result.answer = answer;
          try {
            if (failure) std::rethrow_exception(failure);
          } catch (const net::HttpError& error) {
            result.failure = error.what();
            result.kind = error.kind();
          } catch (const std::exception& error) {
            result.failure = error.what();
          }
        });
  }
  // Runs the client until every transfer has ended (or a time-out).
  void runAll() {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (client_.idleLanes() < client_.lanes() && std::chrono::steady_clock::now() < until) client_.wait(50ms);
  }

  test_support::HttpTestServer server_;
  net::ParallelHttpClient client_{4};
  std::map<std::string, Result> results_;
};

// Forty bodies over four lanes: each arrives whole at its own sink, over four connections at
// most; failures end only their own transfer.
TEST_F(ParallelHttpClientTest, ManyTransfersShareAFewConnectionsAndFailAlone) {
  for (int i = 0; i < 40; ++i) server_.serve("/" + std::to_string(i), "body " + std::to_string(i) + std::string(i * 100, 'x'));
  server_.serveStatus("/missing", 404);
  server_.serveTruncated("/cut", "part", 5000);
  std::vector<std::string> names{"missing", "cut"};
  for (int i = 0; i < 40; ++i) names.push_back(std::to_string(i));
  std::size_t next = 0;
  const auto until = std::chrono::steady_clock::now() + 10s;
  while ((next < names.size() || client_.idleLanes() < client_.lanes()) && std::chrono::steady_clock::now() < until) {
    while (next < names.size() && client_.idleLanes() > 0) {
      start(names[next], server_.url("/" + names[next]));
      ++next;
    }
    client_.wait(50ms);
  }
  for (int i = 0; i < 40; ++i) {
    const Result& result = results_[std::to_string(i)];
    EXPECT_TRUE(result.ended) << i;
    EXPECT_EQ(result.failure, "") << i;
    EXPECT_EQ(result.body, "body " + std::to_string(i) + std::string(i * 100, 'x')) << i;
  }
  EXPECT_NE(results_["missing"].failure.find("HTTP status 404"), std::string::npos) << results_["missing"].failure;
  EXPECT_FALSE(results_["cut"].failure.empty());
  EXPECT_LE(server_.connections(), 5u);  // four lanes, and one again after the cut connection
}

// A cancelled transfer is never told; the lane takes the next one.
TEST_F(ParallelHttpClientTest, ACancelledTransferIsNeverTold) {
  server_.serveDelayed("/late", "late", 300ms);
  server_.serve("/now", "now");
  start("late", server_.url("/late"));
  client_.cancelAll();
  EXPECT_EQ(client_.idleLanes(), client_.lanes());
  start("now", server_.url("/now"));
  runAll();
  EXPECT_FALSE(results_["late"].ended);
  EXPECT_EQ(results_["now"].body, "now");
}

// Transfers that stall end at once when the stop flag is raised, each told that it was stopped.
TEST_F(ParallelHttpClientTest, AStopFlagEndsEveryTransfer) {
  server_.serveStalled("/a", "partial", 20s);
  server_.serveStalled("/b", "", 20s);
  std::atomic<bool> stop{false};
  client_.setStopFlag(&stop);
  start("a", server_.url("/a"));
  start("b", server_.url("/b"));
  for (int i = 0; i < 4; ++i) client_.wait(20ms);
  const auto stopped = std::chrono::steady_clock::now();
  stop = true;
  runAll();
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, 2s);
  EXPECT_EQ(results_["a"].failure, "The transfer was stopped");
  EXPECT_EQ(results_["b"].failure, "The transfer was stopped");
}

// What an answer says beside its body reaches the caller: the wait a 503 or 429 asks for (in
// seconds or as a date), the content type, and the time the file last changed.
TEST_F(ParallelHttpClientTest, AnswersTellTheirWaitTypeAndTime) {
  using Server = test_support::HttpTestServer;
  server_.route("/seconds", Server::statusAnswer(503, "7"));
  server_.route("/date", [](const httplib::Request&, httplib::Response& response) {
    // Ninety seconds from now as an HTTP date.
    const std::time_t later = std::time(nullptr) + 90;
    const std::tm parts = *std::gmtime(&later);
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    response.status = 429;
    response.set_header("Retry-After", date);
    response.set_content("slow down", "text/plain");
  });
  server_.route("/none", Server::statusAnswer(503));
  server_.route("/photo", Server::bodyAnswer("jpeg", "image/jpeg", {{"Last-Modified", "Wed, 01 May 2024 08:00:00 GMT"}}));
  for (const char* name : {"seconds", "date", "none", "photo"}) start(name, server_.url(std::string("/") + name));
  runAll();
  EXPECT_EQ(results_["seconds"].answer.status, 503);
  EXPECT_EQ(results_["seconds"].answer.retryAfter, std::chrono::seconds(7));
  ASSERT_TRUE(results_["date"].answer.retryAfter.has_value());
  EXPECT_GE(results_["date"].answer.retryAfter->count(), 85);
  EXPECT_LE(results_["date"].answer.retryAfter->count(), 91);
  EXPECT_FALSE(results_["none"].answer.retryAfter.has_value());
  const net::HttpAnswerInfo& photo = results_["photo"].answer;
  EXPECT_EQ(photo.status, 200);
  EXPECT_EQ(photo.contentType, "image/jpeg");
  ASSERT_TRUE(photo.lastModified.has_value());
  EXPECT_EQ(photo.lastModified->time_since_epoch(), std::chrono::seconds(1714550400));
  EXPECT_EQ(results_["photo"].failure, "");
}

// Each failure says its kind, so that a caller can tell a passing fault from a lasting one.
TEST_F(ParallelHttpClientTest, FailuresSayTheirKind) {
  using Server = test_support::HttpTestServer;
  server_.route("/reset", Server::resetAnswer());
  server_.route("/cut", Server::cutShortAnswer(std::string(4000, 'c')));
  server_.route("/busy", Server::statusAnswer(503));
  server_.route("/late", server_.lateAnswer(Server::bodyAnswer("late"), 3s));
  net::HttpOptions quick = net::defaultHttpOptions();
  quick.requestTimeout = 300ms;
  net::ParallelHttpClient impatient(1, quick);
  bool lateEnded = false;
  net::HttpFailure lateKind = net::HttpFailure::Other;
  impatient.start(server_.url("/late"), [](std::string_view) { return true; }, net::BodyEncoding::AsSent,
                  [&](std::exception_ptr failure, const net::HttpAnswerInfo&) {
                    lateEnded = true;
                    try {
                      std::rethrow_exception(failure);
                    } catch (const net::HttpError& error) {
                      lateKind = error.kind();
                    }
                  });
  for (const char* name : {"reset", "cut", "busy"}) start(name, server_.url(std::string("/") + name));
  const test_support::RefusingPort refusing;
  start("refused", refusing.url("/x"));
  runAll();
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!lateEnded && std::chrono::steady_clock::now() < until) impatient.wait(50ms);
#ifndef _WIN32
  EXPECT_EQ(results_["reset"].kind, net::HttpFailure::Reset) << results_["reset"].failure;
#else
  // The test server cannot reset a connection on Windows (it has no way to find the socket of
  // an answer): there the answer ends short instead.
  EXPECT_EQ(results_["reset"].kind, net::HttpFailure::CutShort) << results_["reset"].failure;
#endif
  EXPECT_EQ(results_["cut"].kind, net::HttpFailure::CutShort) << results_["cut"].failure;
  EXPECT_EQ(results_["busy"].kind, net::HttpFailure::Status);
  EXPECT_EQ(results_["refused"].kind, net::HttpFailure::Refused) << results_["refused"].failure;
  EXPECT_TRUE(lateEnded);
  EXPECT_EQ(lateKind, net::HttpFailure::TimedOut);
}

}  // namespace

namespace {

// Photos as the walk fetches them: one packed unasked arrives unpacked, one packed beyond
// unpacking fails with the reason, and one announced over the limit fails before a byte of it
// reaches its sink.
TEST_F(ParallelHttpClientTest, PackedAndOversizedPhotosAreNeverStoredAsSent) {
  const std::string photo(50'000, 'p');
  std::string gzipped;
  httplib::detail::gzip_compressor().compress(photo.data(), photo.size(), true, [&](const char* data, std::size_t size) {
    gzipped.append(data, size);
    return true;
  });
  using Server = test_support::HttpTestServer;
  server_.route("/gzip.jpg", Server::bodyAnswer(gzipped, "image/jpeg", {{"Content-Encoding", "gzip"}}));
  server_.route("/br.jpg", Server::bodyAnswer("\x1b\x03\x00", "image/jpeg", {{"Content-Encoding", "br"}}));
  server_.route("/huge.jpg", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(std::size_t(4) << 30, "image/jpeg",
                                  [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    sink.write(std::string(100'000, 'h').data(), 100'000);
                                    return offset < 1'000'000;
                                  });
  });
  net::HttpOptions bounded = net::defaultHttpOptions();
  bounded.maxFileBytes = 1'000'000;
  net::ParallelHttpClient client(2, bounded);
  std::map<std::string, Result> results;
  for (const char* name : {"gzip", "br", "huge"}) {
    Result& result = results[name];
    client.start(server_.url(std::string("/") + name + ".jpg"), [&result](std::string_view piece) {
      result.body.append(piece);
      return true;
    }, net::BodyEncoding::AsSent, [&result](std::exception_ptr failure, const net::HttpAnswerInfo&) {
      result.ended = true;
      try {
        if (failure) std::rethrow_exception(failure);
      } catch (const net::HttpError& error) {
        result.failure = error.what();
        result.kind = error.kind();
      }
    });
    if (client.idleLanes() == 0) {
      const auto until = std::chrono::steady_clock::now() + 10s;
      while (client.idleLanes() < client.lanes() && std::chrono::steady_clock::now() < until) client.wait(50ms);
    }
  }
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (client.idleLanes() < client.lanes() && std::chrono::steady_clock::now() < until) client.wait(50ms);
  EXPECT_EQ(results["gzip"].failure, "");
  EXPECT_TRUE(results["gzip"].body == photo);
  EXPECT_EQ(results["br"].failure, "The server sent the body in an encoding that cannot be unpacked: br");
  EXPECT_EQ(results["br"].kind, net::HttpFailure::WrongContent);
  EXPECT_EQ(results["br"].body, "");
  EXPECT_EQ(results["huge"].failure, "The file is larger than the limit of 1000000 bytes");
  EXPECT_EQ(results["huge"].kind, net::HttpFailure::TooLarge);
  EXPECT_EQ(results["huge"].body.size(), 0u);
}

}  // namespace
