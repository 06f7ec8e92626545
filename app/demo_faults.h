// The faults the demo service can answer photo requests with, so that a download's retries,
// back-off and pacing can be seen without a real flaky service: 503 with Retry-After: 1, 429,
// a reset connection, or a body cut short. Which request gets which is decided from a seed,
// the photo's path and how often that photo was asked for, so a seed gives the same faults for
// every photo however the requests interleave.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace app {

struct DemoFaults {
  double rate = 0;  // the share of photo requests that fail, 0 to 1
  std::uint64_t seed = 1;
};

enum class DemoFault { None, Unavailable, TooManyRequests, Reset, CutShort };

class DemoFaultPicker {
 public:
  explicit DemoFaultPicker(DemoFaults faults) : faults_(faults) {}

  // The fault for this request of path (the photo's path); any thread.
  DemoFault pick(const std::string& path);

 private:
  const DemoFaults faults_;
  std::mutex mutex_;
  std::map<std::string, std::uint64_t> asked_;  // requests per path so far
};

}  // namespace app
