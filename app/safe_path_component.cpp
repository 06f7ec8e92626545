#include "app/safe_path_component.h"

#include "app/utf8_text.h"

namespace app {
namespace {

bool isRefused(char32_t c) {
  if (IsControlCharacter(c)) return true;
  switch (c) {
    case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*': return true;
    default: return false;
  }
}

}  // namespace

std::string safePathComponent(std::string_view text, std::size_t maxBytes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8Sequence(text, at, codePoint);
    const std::string_view piece = length == 0 || isRefused(codePoint) ? std::string_view("_") : text.substr(at, length);
    if (out.size() + piece.size() > maxBytes) break;
    out.append(piece);
    at += length == 0 ? 1 : length;
  }
  if (out == ".") return "_";
  if (out == "..") return "__";
  return out;
}

}  // namespace app
