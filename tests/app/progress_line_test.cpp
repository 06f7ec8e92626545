// The time left on the live line, fed the progress of an album as it would come: it follows
// the bytes and photos still to come, moves gently, and says nothing rather than something
// wrong.
#include "app/progress_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace app {
namespace {

// An album of `photos` photos of `photoBytes` each, arriving one at a time at `rate` bytes/s
// (after `pause` seconds in which nothing arrives), as seen at `seconds`.
ProgressState steadyAlbum(int photos, double photoBytes, double rate, double seconds, double pause = 0) {
  ProgressState state{"V1"};
  state.total = photos;
  state.seconds = seconds;
  const double arrived = std::min(photos * photoBytes, rate * std::max(0.0, seconds - pause));
  state.bytes = std::uint64_t(arrived);
  state.stored = state.done = int(arrived / photoBytes + 1e-9);
  state.storedBytes = std::uint64_t(state.stored * photoBytes);
  state.pacing.parallel = 1;
  return state;
}

// Six photos of 200 KB at 100 KB/s: the estimate is close to the truth from the start and
// never climbs as the bytes of a photo arrive.
TEST(TimeLeftEstimate, FollowsTheBytesStillToCome) {
  TimeLeftEstimate estimate;
  std::optional<double> previous;
  for (double t = 0.25; t < 12; t += 0.25) {
    const ProgressState state = steadyAlbum(6, 200'000, 100'000, t);
    const std::optional<double> left = estimate.Update(state);
    if (state.stored == 0 || t < TimeLeftEstimate::kWarmUpSeconds) {
      EXPECT_FALSE(left) << t;
      continue;
    }
    ASSERT_TRUE(left) << t;
    const double truth = 12 - t;
    EXPECT_NEAR(*left, truth, 0.15 * truth + 1) << t;
    if (previous) {
      EXPECT_LE(*left, *previous + 0.01) << t;
    }
    previous = left;
  }
  EXPECT_EQ(estimate.Update(steadyAlbum(6, 200'000, 100'000, 12.5)), 0.0);
}

// The first photo arrives at once and the rest wait (say, for retries): no estimate from one
// quick photo, and never "0:00" while photos remain; once bytes flow again it says something.
TEST(TimeLeftEstimate, SaysNothingRatherThanSomethingWrong) {
  TimeLeftEstimate estimate;
  ProgressState state{"V1"};
  state.total = 12;
  state.done = state.stored = 1;
  state.bytes = state.storedBytes = 15'000;
  for (const double t : {0.02, 0.5, 1.0, 1.5}) {
    state.seconds = t;
    EXPECT_FALSE(estimate.Update(state)) << t;
    EXPECT_EQ(ProgressLineText(state).find("left"), std::string::npos);
  }
  // Nothing arrives for a long while: the smoothed rate falls away and with it the estimate.
  for (double t = 2; t <= 60; t += 0.25) {
    state.seconds = t;
    const std::optional<double> left = estimate.Update(state);
    if (left) {
      EXPECT_GE(*left, 1.0) << t;
    }
  }
  state.seconds = 60;
  EXPECT_FALSE(estimate.Update(state));
  // Bytes flow again at 15 KB/s, a photo a second: 10 photos are left after the next one.
  for (int second = 1; second <= 6; ++second) {
    for (int quarter = 1; quarter <= 4; ++quarter) {
      state.seconds = 60 + second - 1 + quarter * 0.25;
      state.bytes = std::uint64_t(15'000 * (second + quarter * 0.25));
      estimate.Update(state);
    }
    ++state.done;
    ++state.stored;
    state.storedBytes = state.bytes;
  }
  state.seconds += 0.25;
  const std::optional<double> left = estimate.Update(state);
  ASSERT_TRUE(left);
  EXPECT_GT(*left, 3.0);   // 12 - 7 photos at about a second each
  EXPECT_LT(*left, 12.0);
  state.secondsLeft = left;
  EXPECT_NE(ProgressLineText(state).find(" left"), std::string::npos);
}

// Skipped photos cost no time, and an empty album says so.
TEST(TimeLeftEstimate, SkippedPhotosAndEmptyAlbums) {
  TimeLeftEstimate estimate;
  ProgressState state{"V1"};
  EXPECT_FALSE(estimate.Update(state));
  EXPECT_EQ(ProgressLineText(state), "V1: the album is empty");
  state.total = 4;
  state.done = state.skipped = 4;
  EXPECT_EQ(estimate.Update(state), 0.0);
  state.secondsLeft = 0.0;
  EXPECT_EQ(ProgressLineText(state), "V1: 4/4 photos, 4 skipped  0 B  0:00 left");
}

}  // namespace
}  // namespace app
