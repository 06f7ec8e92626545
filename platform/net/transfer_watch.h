// The limits every plain HTTP transfer runs under, checked while it waits and as bytes arrive:
// the caller's stop flag, the deadline of the whole request, and the rate floor (fewer than
// minBytesPerSecond over the last stallTimeout: a silent server and a trickling one alike).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/net/http_client.h"

namespace net {

class TransferWatch {
 public:
  using Clock = std::chrono::steady_clock;
  // How long one wait lasts at most, so that a stop is seen soon.
  static constexpr std::chrono::milliseconds kSlice{100};

  TransferWatch(const HttpOptions& options, std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop);

  // Throws HttpError when the transfer is to end now.
  void check();
  // Counts bytes that arrived.
  void received(std::size_t bytes) { total_ += bytes; }
  // Milliseconds the next wait may last: a slice, cut at the deadline.
  int waitMilliseconds() const;

 private:
  struct Sample {
    Clock::time_point time;
    std::uint64_t total;
  };
  const std::atomic<bool>* stop_;
  std::optional<Clock::time_point> deadline_;
  std::chrono::milliseconds requestTimeout_;
  std::chrono::seconds stallTimeout_;
  std::uint64_t floor_;
  Clock::time_point start_;
  std::uint64_t total_ = 0;
  std::deque<Sample> samples_;  // the byte count now and then, over the last stallTimeout
};

}  // namespace net
