// Several GETs at once against a real server on 127.0.0.1: bodies to their own sinks, failures
// to their own transfers, connections kept and reused, and a stop flag that ends them all.
#include "platform/net/parallel_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>

#include "tests/support/http_test_server.h"

namespace {

using namespace std::chrono_literals;

struct Result {
  std::string body;
  bool ended = false;
  std::string failure;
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
        [&result](std::exception_ptr failure) {
          result.ended = true;
          try {
            if (failure) std::rethrow_exception(failure);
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

}  // namespace
