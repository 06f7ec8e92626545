// The live progress line that `albumora download` keeps rewriting on a terminal: the album,
// photos done of the album's total (and how many of them were skipped), bytes received, the
// rate so far and the time left at that rate, photos waiting to be tried again and how many
// are fetched at once. The line is made from a small state that the front end keeps up to
// date, so that a new figure is one field here and one piece of text.
#pragma once

#include <cstdint>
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
};

// For example "V1: 3/20 photos  4.5 MB  1.2 MB/s  0:12 left  parallel 4/4", with ", 2 skipped"
// after the count when photos were skipped and "  2 retries waiting" before the parallelism
// while photos wait to be tried again; "V1: the album is empty" for an album without photos.
// The album id is escaped for the terminal. The rate and the time left are left out until there
// is something to base them on.
std::string ProgressLineText(const ProgressState& state);

}  // namespace app
