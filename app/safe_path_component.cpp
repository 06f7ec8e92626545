#include "app/safe_path_component.h"

#include <algorithm>
#include <array>

#include "app/utf8_text.h"
#include "platform/classlib/text_utils.h"

namespace app {
namespace {

bool isRefused(char32_t c) {
  if (IsControlCharacter(c) || SetsWritingDirection(c)) return true;
  switch (c) {
    case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*': return true;
    default: return false;
  }
}

// text with every refused character or invalid byte replaced, cut at a character boundary to
// at most maxBytes bytes.
std::string withoutRefusedCharacters(std::string_view text, std::size_t maxBytes) {
  std::string out;
  out.reserve(std::min(text.size(), maxBytes));
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8Sequence(text, at, codePoint);
    const std::string_view piece = length == 0 || isRefused(codePoint) ? std::string_view("_") : text.substr(at, length);
    if (out.size() + piece.size() > maxBytes) break;
    out.append(piece);
    at += length == 0 ? 1 : length;
  }
  return out;
}

// Whether Windows takes the name for a device rather than a file: its stem (the part before
// the first dot, trailing spaces left out) is one of the reserved device names.
bool isReservedDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (stem.ends_with(' ')) stem.remove_suffix(1);
  for (const std::string_view device : {"con", "prn", "aux", "nul"}) {
    if (classlib::SameText(stem, device)) return true;
  }
  if (stem.size() < 4) return false;
  const std::string_view prefix = stem.substr(0, 3);
  if (!classlib::SameText(prefix, "com") && !classlib::SameText(prefix, "lpt")) return false;
  const std::string_view number = stem.substr(3);
  constexpr std::array<std::string_view, 3> kSuperscriptDigits = {"\u00B9", "\u00B2", "\u00B3"};
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
         std::find(kSuperscriptDigits.begin(), kSuperscriptDigits.end(), number) != kSuperscriptDigits.end();
}

// text (made safe and cut to fit) followed by tail, its leading and ending dots and its ending
// spaces replaced.
std::string joined(std::string_view text, std::string_view tail, std::size_t textBytes) {
  std::string name = withoutRefusedCharacters(text, textBytes);
  name.append(tail);
  // Dots that begin a name would hide it (and "." and ".." are path steps): each becomes '_',
  // so ".." with tail "3.jpg" is "__3.jpg" and "../x" is "___x".
  for (char& c : name) {
    if (c != '.') break;
    c = '_';
  }
  for (auto end = name.rbegin(); end != name.rend() && (*end == '.' || *end == ' '); ++end) *end = '_';
  return name;
}

}  // namespace

std::string safePathComponent(std::string_view text, std::string_view tail, std::size_t maxBytes) {
  const std::size_t textBytes = maxBytes > tail.size() ? maxBytes - tail.size() : 0;
  std::string name = joined(text, tail, textBytes);
  if (!isReservedDeviceName(name)) return name;
  // The leading '_' takes a byte from the text when the name is as long as it may be.
  if (name.size() >= maxBytes && textBytes > 0) name = joined(text, tail, textBytes - 1);
  return "_" + name;
}

}  // namespace app
