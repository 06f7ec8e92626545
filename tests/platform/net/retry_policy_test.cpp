// The timing of retries and the pacing of a downloading client, on times given by hand.
#include "platform/net/retry_policy.h"

#include <gtest/gtest.h>

#include "platform/net/request_pacer.h"
#include "platform/net/url_download.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::exception_ptr statusFailure(long status) {
  return std::make_exception_ptr(net::HttpError("status", status, net::HttpFailure::Status));
}

net::HttpAnswerInfo answerWith(long status, std::optional<seconds> retryAfter = std::nullopt) {
  net::HttpAnswerInfo answer;
  answer.status = status;
  answer.retryAfter = retryAfter;
  return answer;
}

// 0.5 s, 1 s, 2 s, ... each spread over three quarters to five quarters by the jitter, never
// above 30 s.
TEST(RetryPolicy, TheBackOffDoublesWithJitterUpToABound) {
  const net::RetryPolicy policy;
  const struct {
    int failed;
    double jitter;
    long long expected;
  } cases[] = {
      {1, 0.0, 375}, {1, 0.5, 500}, {1, 0.999, 625}, {2, 0.5, 1000}, {3, 0.0, 1500},
      {4, 0.5, 4000}, {7, 0.5, 30000}, {7, 0.0, 22500}, {30, 0.999, 30000}, {1000, 0.5, 30000},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(double(net::backoffDelay(policy, c.failed, c.jitter).count()), double(c.expected), 1.0)
        << c.failed << " " << c.jitter;
  }
}

// A 503 or 429 with Retry-After holds the host for that long (the photo's own retry no sooner
// than that); one asking for more than the bound fails the photo with the reason. The hold
// stands even when the photo has no attempt left: the service said so for every request.
TEST(RetryPolicy, RetryAfterHoldsTheHostUpToTheBound) {
  const net::RetryPolicy policy;
  const net::RetryDecision held = net::decideRetry(policy, statusFailure(503), answerWith(503, seconds(10)), 1, 0.5);
  EXPECT_TRUE(held.retry);
  EXPECT_EQ(held.wait, milliseconds(10000));
  EXPECT_EQ(held.hostWait, milliseconds(10000));
  EXPECT_TRUE(held.slowDown);

  const net::RetryDecision shortWait = net::decideRetry(policy, statusFailure(429), answerWith(429, seconds(0)), 3, 0.5);
  EXPECT_TRUE(shortWait.retry);
  EXPECT_EQ(shortWait.wait, milliseconds(2000));  // the back-off, longer than the service's wait

  const net::RetryDecision tooLong = net::decideRetry(policy, statusFailure(429), answerWith(429, seconds(301)), 1, 0.5);
  EXPECT_FALSE(tooLong.retry);
  EXPECT_FALSE(tooLong.hostWait.has_value());
  EXPECT_NE(tooLong.reason.find("301 s"), std::string::npos) << tooLong.reason;

  const net::RetryDecision usedUp = net::decideRetry(policy, statusFailure(503), answerWith(503, seconds(5)), 4, 0.5);
  EXPECT_FALSE(usedUp.retry);
  EXPECT_EQ(usedUp.hostWait, milliseconds(5000));

  // Retry-After on another status is no word on timing.
  const net::RetryDecision other = net::decideRetry(policy, statusFailure(500), answerWith(500, seconds(60)), 1, 0.5);
  EXPECT_FALSE(other.hostWait.has_value());
  EXPECT_FALSE(other.slowDown);
  EXPECT_EQ(other.wait, milliseconds(500));

  net::RetryPolicy none;
  none.retries = 0;
  EXPECT_FALSE(net::decideRetry(none, statusFailure(503), answerWith(503), 1, 0.5).retry);
}

// A local storage failure is never a passing one, nor is a failure that is not an error.
TEST(RetryPolicy, LocalFailuresAreNotTriedAgain) {
  EXPECT_FALSE(net::isPassingFailure(std::make_exception_ptr(net::StorageError("no room", "/x", 28, true))));
  EXPECT_FALSE(net::isPassingFailure(std::make_exception_ptr(std::runtime_error("?"))));
  EXPECT_FALSE(net::isPassingFailure(nullptr));
}

// The number of requests at once halves on "too fast", once per burst of answers from the
// same round, never below one; a run of successes adds one again, up to the most allowed.
TEST(RequestPacer, HalvesOncePerBurstAndGrowsBackAfterSuccesses) {
  net::RequestPacer pacer(4);
  const std::uint64_t burst = pacer.round();
  pacer.slowDown(burst);
  pacer.slowDown(burst);
  pacer.slowDown(burst);
  EXPECT_EQ(pacer.atOnce(), 2);
  pacer.slowDown(pacer.round());
  EXPECT_EQ(pacer.atOnce(), 1);
  pacer.slowDown(pacer.round());
  EXPECT_EQ(pacer.atOnce(), 1);
  for (int i = 1; i < net::RequestPacer::kSuccessesToGrow; ++i) pacer.succeeded();
  EXPECT_EQ(pacer.atOnce(), 1);
  pacer.succeeded();
  EXPECT_EQ(pacer.atOnce(), 2);
  // A "too fast" in the middle of a run starts the run again.
  for (int i = 1; i < net::RequestPacer::kSuccessesToGrow; ++i) pacer.succeeded();
  pacer.slowDown(burst);  // from a request of an old round: no drop, but the run is over
  EXPECT_EQ(pacer.atOnce(), 2);
  pacer.succeeded();
  EXPECT_EQ(pacer.atOnce(), 2);
  for (int i = 0; i < 10 * net::RequestPacer::kSuccessesToGrow; ++i) pacer.succeeded();
  EXPECT_EQ(pacer.atOnce(), 4);
  EXPECT_EQ(pacer.mostAtOnce(), 4);
}

// A held host stays held until the latest time it was held for; other hosts are free.
TEST(RequestPacer, HostsAreHeldOneByOne) {
  net::RequestPacer pacer(4);
  pacer.holdHost("http://a", milliseconds(5000));
  pacer.holdHost("http://a", milliseconds(3000));
  EXPECT_EQ(pacer.hostFreeAt("http://a"), milliseconds(5000));
  EXPECT_EQ(pacer.hostFreeAt("http://b"), milliseconds(0));
}

}  // namespace
