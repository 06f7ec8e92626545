// The live progress line that `albumora download` keeps rewriting on a terminal: photos done
// of the album's total, bytes stored, the rate so far and the time left at that rate.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// For example "3/20 photos  4.5 MB  1.2 MB/s  0:12 left". seconds is the time since the
// album's download began; the rate and the time left are left out until there is something
// to base them on.
std::string ProgressLineText(int done, int total, std::uint64_t bytes, double seconds);

}  // namespace app
