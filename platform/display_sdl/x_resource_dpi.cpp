/*
 * Scans resource-database text line by line for Xft.dpi entries and trims blanks around both key
 * and value. It keeps the last such line's value only when that value parses in full as a finite
 * positive number.
 */
#include "platform/display_sdl/x_resource_dpi.h"

#include <charconv>
#include <cmath>

namespace display {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> XftDpiOf(std::string_view resources) {
  std::optional<double> found;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    // The final line need not end in a newline, and a trailing carriage return is trimmed away, so
    // text with CRLF line ends also works.
    resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string_view value = Trimmed(line.substr(colon + 1));
    double dpi = 0;
    // from_chars must consume the whole value: "144" gives 144, while "144dpi" stops early and
    // leaves nothing. A bad line after a good one also leaves nothing.
    const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
    // The database keeps the last value given for a resource.
    if (error == std::errc{} && stop == value.data() + value.size() && std::isfinite(dpi) && dpi > 0) found = dpi;
    else found.reset();
  }
  return found;
}

}  // namespace display
