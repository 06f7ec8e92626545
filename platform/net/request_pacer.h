// How many requests a downloading client keeps in flight, and when it may ask each host again.
//
// The number starts at the most allowed. An answer that says the service is asked too fast
// (429, 503) halves it, once for all the requests that were under way together (their answers
// tend to come back as one burst); a run of successes adds one again, never above the most
// allowed. A host that said when it takes requests again (Retry-After) gets none before then,
// whichever photo the next request is for. Times are on the caller's clock, in milliseconds
// since its start.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace net {

class RequestPacer {
 public:
  // Successes in a row after which one more request may be in flight.
  static constexpr int kSuccessesToGrow = 8;

  explicit RequestPacer(int mostAtOnce);

  int atOnce() const { return atOnce_; }
  int mostAtOnce() const { return mostAtOnce_; }

  // Changes whenever the number drops; a request remembers the round it started in.
  std::uint64_t round() const { return round_; }

  // A request ended well.
  void succeeded();
  // A request started in startedInRound was told to slow down: halves the number unless it
  // dropped already since that request started.
  void slowDown(std::uint64_t startedInRound);

  // No request to host before until.
  void holdHost(const std::string& host, std::chrono::milliseconds until);
  // When host may be asked again; zero when it never was held.
  std::chrono::milliseconds hostFreeAt(const std::string& host) const;

 private:
  int mostAtOnce_;
  int atOnce_;
  int successes_ = 0;
  std::uint64_t round_ = 0;
  std::map<std::string, std::chrono::milliseconds> heldUntil_;
};

}  // namespace net
