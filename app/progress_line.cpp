#include "app/progress_line.h"

#include <algorithm>
#include <cmath>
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
  if (state.secondsLeft) line += "  " + Duration(*state.secondsLeft) + " left";
  const ProgressState::Pacing& pacing = state.pacing;
  if (pacing.retriesWaiting > 0) {
    line += "  " + std::to_string(pacing.retriesWaiting) + (pacing.retriesWaiting == 1 ? " retry" : " retries") + " waiting";
  }
  if (pacing.mostParallel > 0) {
    line += "  parallel " + std::to_string(pacing.parallel) + "/" + std::to_string(pacing.mostParallel);
  }
  return line;
}

std::optional<double> TimeLeftEstimate::Update(const ProgressState& state) {
  if (state.total <= 0) return std::nullopt;
  // Nothing is left once every photo has had its turn: that much is known at once.
  if (state.done >= state.total) return 0.0;
  // The rate, from the bytes that arrived since the last look, smoothed exponentially so that
  // each second weighs the same however often the line is drawn.
  // A look shortly after the last one is left to the next: a few bytes over a few
  // milliseconds say nothing about the rate.
  const double elapsed = state.seconds - lastSeconds_;
  if (elapsed >= kSampleSeconds && state.bytes >= lastBytes_) {
    const double recent = double(state.bytes - lastBytes_) / elapsed;
    const double weight = 1 - std::exp(-elapsed / kSmoothingSeconds);
    rate_ = rate_ ? *rate_ + weight * (recent - *rate_) : recent;
    if (state.bytes > lastBytes_) lastArrival_ = state.seconds;
    lastSeconds_ = state.seconds;
    lastBytes_ = state.bytes;
  }
  // Nothing to judge by yet, or nothing arrived lately (photos waiting to be tried again, a
  // stalled server): no figure would be right.
  if (state.stored <= 0 || state.seconds < kWarmUpSeconds || !rate_ || *rate_ < 1 ||
      state.seconds - lastArrival_ > kSmoothingSeconds) {
    return std::nullopt;
  }
  // Skipped and failed photos cost nothing more; each photo still to come is judged as large
  // as the stored ones were on average, and what arrived of those in flight is already here.
  const double photoBytes = double(state.storedBytes) / state.stored;
  const double inFlight = std::min(double(state.bytes - std::min(state.bytes, state.storedBytes)),
                                   photoBytes * std::max(state.pacing.parallel, 1));
  const double toCome = std::max(0.0, photoBytes * (state.total - state.done) - inFlight);
  // A photo still to come takes a second at least: "0:00" would say the album is done.
  return std::max(1.0, toCome / *rate_);
}

}  // namespace app
