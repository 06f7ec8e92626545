/*
 * ASCII-only text helpers. AsciiLower leaves bytes outside A to Z unchanged, so non-ASCII letters
 * never match across case.
 */
#include "platform/classlib/text_utils.h"

namespace classlib {

bool SameText(std::string_view a, std::string_view b) {
  // Lengths must match first, because the comparison goes byte by byte.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool IsValidIdent(std::string_view text) {
  if (text.empty()) return false;
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!isAlpha(text[0])) return false;
  for (char c : text) {
    // The first character passes this loop too, since anything isAlpha accepts also passes here.
    if (!isAlpha(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

}  // namespace classlib
