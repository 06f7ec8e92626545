/*
 * Ends a transfer that is stopped, past its deadline, or slower than a floor of bytes per second
 * over the last stallTimeout. check enforces all three; waitMilliseconds keeps each socket wait
 * short enough that check runs again soon. Samples of the running total, taken at most once per
 * slice, form the window for the rate.
 */
#include "platform/net/transfer_watch.h"

#include <algorithm>
#include <string>

namespace net {

TransferWatch::TransferWatch(const HttpOptions& options, std::optional<Clock::time_point> deadline,
                             const std::atomic<bool>* stop)
    : stop_(stop),
      deadline_(deadline),
      requestTimeout_(options.requestTimeout),
      stallTimeout_(options.stallTimeout),
      floor_(std::uint64_t(std::max(1L, options.minBytesPerSecond))),
      start_(Clock::now()) {
  // The first sample, at zero bytes, marks where the window starts.
  samples_.push_back({start_, 0});
}

void TransferWatch::check() {
  if (stop_ != nullptr && stop_->load()) throw HttpError("The transfer was stopped", HttpFailure::Stopped);
  const Clock::time_point now = Clock::now();
  if (deadline_ && now >= *deadline_) {
    throw HttpError("The request timed out after " + std::to_string(requestTimeout_.count()) + " ms", HttpFailure::TimedOut);
  }
  // A stall timeout of zero or less turns the rate test off.
  if (stallTimeout_.count() <= 0) return;
  if (now - samples_.back().time >= kSlice) samples_.push_back({now, total_});
  while (samples_.size() >= 2 && samples_[1].time <= now - stallTimeout_) samples_.pop_front();
  // With a floor of 1000 and a stallTimeout of 30, the window must hold 30000 bytes.
  const std::uint64_t needed = floor_ * std::uint64_t(stallTimeout_.count());
  // No rate test is made until a whole window has passed since the start.
  if (now - start_ >= stallTimeout_ && total_ - samples_.front().total < needed) {
    throw HttpError("The transfer was slower than " + std::to_string(floor_) + " bytes/s for " +
                    std::to_string(stallTimeout_.count()) + " s",
                    HttpFailure::TimedOut);
  }
}

int TransferWatch::waitMilliseconds() const {
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kSlice);
  if (deadline_) {
    // Rounding up keeps a deadline 0.3 ms away from giving a 0 ms wait; a passed deadline gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now());
    wait = std::clamp(left, std::chrono::milliseconds(0), wait);
  }
  return int(wait.count());
}

}  // namespace net
