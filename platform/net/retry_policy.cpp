/*
 * Sorts failures into passing ones and the rest, turns the attempt count into a doubling back-off
 * with jitter, and combines that with a Retry-After that asks to slow down into one decision for
 * the caller.
 */
#include "platform/net/retry_policy.h"

#include <algorithm>
#include <cmath>

namespace net {
namespace {

bool isPassingStatus(long status) {
  switch (status) {
    case 408: case 429: case 500: case 502: case 503: case 504: return true;
    default: return false;
  }
}

}  // namespace

bool isPassingFailure(const std::exception_ptr& failure) {
  // No failure at all counts as not passing.
  if (!failure) return false;
  try {
    // The failure is rethrown so that its type can be matched by catch clauses.
    std::rethrow_exception(failure);
  } catch (const HttpError& error) {
    switch (error.kind()) {
      case HttpFailure::Refused:
      case HttpFailure::Reset:
      case HttpFailure::TimedOut:
      case HttpFailure::CutShort:
        return true;
      case HttpFailure::Status:
        // A status failure passes only for the statuses listed in isPassingStatus.
        return isPassingStatus(error.status());
      default:
        return false;
    }
  } catch (...) {
    // The local side (a file that cannot be written) or a fault of the program: another
    // request would not mend it.
    return false;
  }
}

std::chrono::milliseconds backoffDelay(const RetryPolicy& policy, int failedAttempts, double jitter) {
  // The count is clamped so that 2 to the power of doublings stays finite; attempt 1 gives no
  // doubling.
  const double doublings = std::clamp(failedAttempts - 1, 0, 30);
  const double base = std::min(double(policy.firstBackoff.count()) * std::exp2(doublings),
                               double(policy.longestBackoff.count()));
  // With firstBackoff 500 and attempt 3, base is 2000; jitter 0 gives 1500, 0.5 gives 2000, and 1
  // gives 2500.
  const double spread = base * (0.75 + 0.5 * std::clamp(jitter, 0.0, 1.0));
  // The spread is capped again: a base of 30000 with jitter 1 would be 37500 and becomes 30000.
  return std::chrono::milliseconds(std::llround(std::min(spread, double(policy.longestBackoff.count()))));
}

RetryDecision decideRetry(const RetryPolicy& policy, const std::exception_ptr& failure, const HttpAnswerInfo& answer,
                          int attemptsMade, double jitter) {
  RetryDecision decision;
  // A failure that is not passing gets the default decision, with no retry and no slow-down.
  if (!isPassingFailure(failure)) return decision;
  decision.slowDown = asksToSlowDown(answer.status);
  std::optional<std::chrono::milliseconds> serverWait;
  if (decision.slowDown && answer.retryAfter) {
    // A wait beyond the bound ends the photo at once, with no retry and no hostWait.
    if (*answer.retryAfter > policy.longestServerWait) {
      decision.reason = "the service asked to wait " + std::to_string(answer.retryAfter->count()) +
                        " s before asking again, longer than " + std::to_string(policy.longestServerWait.count()) +
                        " s";
      return decision;
    }
    serverWait = *answer.retryAfter;
    decision.hostWait = serverWait;
  }
  // With retries 3, the decision after attempts 1 to 3 is to retry; after the fourth it is not,
  // though slowDown and hostWait still stand.
  if (attemptsMade > policy.retries) return decision;
  decision.retry = true;
  // The wait is never shorter than the server asked for, nor shorter than the back-off.
  decision.wait = std::max(backoffDelay(policy, attemptsMade, jitter), serverWait.value_or(std::chrono::milliseconds(0)));
  return decision;
}

}  // namespace net
