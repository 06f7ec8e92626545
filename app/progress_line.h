// The live progress line that `albumora download` keeps rewriting on a terminal: the album,
// photos done of the album's total (and how many of them were skipped), bytes received, the
// rate so far and the time left, photos waiting to be tried again and how many are fetched at
// once. The line is made from a small state that the front end keeps up to date, so that a new
// figure is one field here and one piece of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct ProgressState {
  std::string album;        // the album id as the user named it
  int done = 0;             // photos whose turn has come (stored, skipped or failed)
  int total = 0;            // photos of the album
  int skipped = 0;          // of done, left alone because their files were there already
  std::uint64_t bytes = 0;  // received so far, photos still in flight included
  double seconds = 0;       // since the album's download began
  // How the download paces itself: photos waiting to be tried again, and photos fetched at
  // once now and at most (0 while not known).
  struct Pacing {
    int retriesWaiting = 0;
    int parallel = 0;
    int mostParallel = 0;
  } pacing{};
  // The time left (TimeLeftEstimate), nothing while it cannot be told.
  std::optional<double> secondsLeft = std::nullopt;
  int stored = 0;                 // of done, fetched and stored
  std::uint64_t storedBytes = 0;  // the bytes of the stored photos
};

// For example "V1: 3/20 photos  4.5 MB  1.2 MB/s  0:12 left  parallel 4/4", with ", 2 skipped"
// after the count when photos were skipped and "  2 retries waiting" before the parallelism
// while photos wait to be tried again; "V1: the album is empty" for an album without photos.
// The album id is escaped for the terminal. The rate is left out until there is something to
// base it on, the time left while secondsLeft is nothing.
std::string ProgressLineText(const ProgressState& state);

// The time an album's download has left, judged from what is still to come: the photos not
// done yet, each as large as the stored ones were on average, less what has arrived of those
// in flight, at the rate bytes arrived lately (smoothed over a few seconds, so that a pause or
// a burst moves it gently). It says nothing rather than something wrong: not before a photo
// is stored and a couple of seconds have passed, not while nothing has arrived for the
// smoothing time, and never "0:00" while photos are still to come. Fed the album's state as it goes (a new estimate per album).
class TimeLeftEstimate {
 public:
  // How long the rate is smoothed over, and how long the download runs before it is judged.
  static constexpr double kSmoothingSeconds = 5;
  static constexpr double kWarmUpSeconds = 2;
  // The shortest time between two looks at the rate.
  static constexpr double kSampleSeconds = 0.2;

  // Takes the album's state as it is now; returns the time left, or nothing.
  std::optional<double> Update(const ProgressState& state);

 private:
  double lastSeconds_ = 0;
  std::uint64_t lastBytes_ = 0;
  double lastArrival_ = 0;  // when bytes were last seen arriving
  std::optional<double> rate_;  // bytes per second, smoothed
};

}  // namespace app
