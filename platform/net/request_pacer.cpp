/*
 * Counts how many requests may be in flight and when each host may be asked again; the halving and
 * growing rules are kept here.
 */
#include "platform/net/request_pacer.h"

#include <algorithm>

namespace net {

// A mostAtOnce of zero or less becomes 1, so at least one request can always be in flight.
RequestPacer::RequestPacer(int mostAtOnce) : mostAtOnce_(std::max(1, mostAtOnce)), atOnce_(mostAtOnce_) {}

void RequestPacer::succeeded() {
  // At the most allowed, successes are not counted, so the run starts afresh after a drop.
  if (atOnce_ >= mostAtOnce_) return;
  // With kSuccessesToGrow at 8, a number of 2 reaches 3 on the eighth success in a row.
  if (++successes_ < kSuccessesToGrow) return;
  successes_ = 0;
  ++atOnce_;
}

void RequestPacer::slowDown(std::uint64_t startedInRound) {
  // Any slow-down breaks the run of successes, even one that does not halve.
  successes_ = 0;
  // Only the first slow-down from a round halves; the rest of that burst started in an older round
  // and changes nothing. For example, 5 becomes 2 once, not 1.
  if (startedInRound != round_) return;
  atOnce_ = std::max(1, atOnce_ / 2);
  ++round_;
}

void RequestPacer::holdHost(const std::string& host, std::chrono::milliseconds until) {
  // A host seen for the first time is added with zero, which any hold then exceeds.
  std::chrono::milliseconds& held = heldUntil_[host];
  // A later, shorter hold never brings the free time forward.
  held = std::max(held, until);
}

std::chrono::milliseconds RequestPacer::hostFreeAt(const std::string& host) const {
  const auto found = heldUntil_.find(host);
  return found == heldUntil_.end() ? std::chrono::milliseconds(0) : found->second;
}

}  // namespace net
