#include "app/progress_line.h"

#include <cstdio>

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

std::string ProgressLineText(int done, int total, std::uint64_t bytes, double seconds) {
  std::string line = std::to_string(done) + "/" + std::to_string(total) + " photos  " + Bytes(double(bytes));
  if (seconds > 0 && bytes > 0) line += "  " + Bytes(double(bytes) / seconds) + "/s";
  if (seconds > 0 && done > 0 && total >= done) line += "  " + Duration(seconds / done * (total - done)) + " left";
  return line;
}

}  // namespace app
