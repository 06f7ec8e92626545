/*
 * Helpers for header text: asciiLower copies the text and folds only A-Z, trimBlanks narrows a
 * view without copying, and listItems uses both to take comma lists apart.
 */
#include "platform/net/http_text.h"

namespace net {

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The view points into the caller's text, so it must not outlive that text.
  return text;
}

std::vector<std::string> listItems(std::string_view value) {
  std::vector<std::string> items;
  for (;;) {
    const std::size_t comma = value.find(',');
    const std::string_view item = trimBlanks(value.substr(0, comma));
    if (!item.empty()) items.push_back(asciiLower(item));
    // For example, "a, ,B" gives "a" and "b", and the loop ends after the last item because no
    // comma is left.
    if (comma == std::string_view::npos) return items;
    value.remove_prefix(comma + 1);
  }
}

}  // namespace net
