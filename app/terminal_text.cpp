#include "app/terminal_text.h"

#include <cstdio>

#include "app/utf8_text.h"

namespace app {

std::string TerminalText(std::string_view text, bool keepLineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = Utf8Sequence(text, at, c);
    if (length == 0) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
      out += escape;
      ++at;
      continue;
    }
    if (!IsControlCharacter(c) || (keepLineBreaks && c == '\n')) {
      out.append(text.substr(at, length));
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char escape[12];
      std::snprintf(escape, sizeof escape, c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    }
    at += length;
  }
  return out;
}

}  // namespace app
