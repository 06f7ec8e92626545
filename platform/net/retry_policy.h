// Which failed downloads are worth another attempt, and when it may go out. A passing fault of
// the network or the service (a refused or reset connection, a time-out, a body cut short, 408,
// 429, 500, 502, 503, 504) is tried again after a back-off that doubles from attempt to attempt,
// with jitter so that many clients (or many photos) do not come back in step; anything else
// would only fail the same way again. A 429 or 503 that says when to come back (Retry-After) is
// obeyed, for the whole host, up to a bound: a service that asks for a longer wait fails the
// photo with that reason instead of holding the download for it.
#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "platform/net/http_client.h"

namespace net {

struct RetryPolicy {
  // Further attempts after a failed first one; 0 turns retrying off.
  int retries = 3;
  // The back-off before the first retry; it doubles for each further one, up to longestBackoff.
  std::chrono::milliseconds firstBackoff{500};
  std::chrono::milliseconds longestBackoff{30000};
  // The longest Retry-After the client waits for.
  std::chrono::seconds longestServerWait{300};
};

// Whether failure (an HttpError, a StorageError, anything thrown) is a passing fault that the
// same request may get past when it is made again.
bool isPassingFailure(const std::exception_ptr& failure);

// Whether an answer with this status tells the client that it asks too fast (429, 503).
inline bool asksToSlowDown(long status) { return status == 429 || status == 503; }

// The back-off after failedAttempts failed attempts (1 for the first): firstBackoff doubled
// failedAttempts - 1 times, capped at longestBackoff, then spread by jitter (in [0, 1)) over
// three quarters to five quarters of that.
std::chrono::milliseconds backoffDelay(const RetryPolicy& policy, int failedAttempts, double jitter);

// What to do after an attempt failed.
struct RetryDecision {
  // Make another attempt, no sooner than wait from now.
  bool retry = false;
  std::chrono::milliseconds wait{0};
  // The service said when it takes requests again: no request to its host before then.
  std::optional<std::chrono::milliseconds> hostWait;
  // The service said that it is asked too fast: fewer requests at once.
  bool slowDown = false;
  // Why the photo fails when it is not tried again and the failure's own text does not say
  // all (a Retry-After longer than the policy allows); empty otherwise.
  std::string reason;
};

// The decision after the attemptsMade-th attempt (1 for the first) failed with failure, whose
// final answer (if any) is answer; jitter in [0, 1) spreads the back-off.
RetryDecision decideRetry(const RetryPolicy& policy, const std::exception_ptr& failure, const HttpAnswerInfo& answer,
                          int attemptsMade, double jitter);

}  // namespace net
