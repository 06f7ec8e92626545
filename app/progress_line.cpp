#include "app/progress_line.h"

#include <cstdio>

#include "app/terminal_text.h"

namespace app {
namespace {

std::string Bytes(double bytes) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
  int unit = 0;
  while (bytes >= 1000 && unit < 4) bytes /= 1000, ++unit;
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, kUnits[unit]);
  return text;
}

std::string Duration(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

std::string ProgressLineText(const ProgressState& state) {
  std::string line = TerminalText(state.album) + ": ";
  if (state.total <= 0) return line + "the album is empty";
  line += std::to_string(state.done) + "/" + std::to_string(state.total) + " photos";
  if (state.skipped > 0) line += ", " + std::to_string(state.skipped) + " skipped";
  line += "  " + Bytes(double(state.bytes));
  if (state.seconds > 0 && state.bytes > 0) line += "  " + Bytes(double(state.bytes) / state.seconds) + "/s";
  // Skipped photos cost no time: the time left is judged by the photos that were fetched.
  const int fetched = state.done - state.skipped;
  if (state.seconds > 0 && fetched > 0 && state.total >= state.done) {
    line += "  " + Duration(state.seconds / fetched * (state.total - state.done)) + " left";
  }
  const ProgressState::Pacing& pacing = state.pacing;
  if (pacing.retriesWaiting > 0) {
    line += "  " + std::to_string(pacing.retriesWaiting) + (pacing.retriesWaiting == 1 ? " retry" : " retries") + " waiting";
  }
  if (pacing.mostParallel > 0) {
    line += "  parallel " + std::to_string(pacing.parallel) + "/" + std::to_string(pacing.mostParallel);
  }
  return line;
}

}  // namespace app
