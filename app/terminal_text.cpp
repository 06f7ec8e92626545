/*
 * Escapes text for a terminal and turns escapes back. Escaped walks the text by UTF-8 code point
 * with ForEachUtf8: printable ones pass as their own bytes, and the rest, and every invalid byte,
 * become visible escapes. TerminalText and TerminalPathText differ only in whether backslashes are
 * doubled. UndoTerminalText reads each escape back, with HexValue for the hex digits.
 */
#include "app/terminal_text.h"

#include <cstdio>

#include "app/utf8_text.h"
#include "platform/gdi/utf8.h"
#include "platform/system/utf8_path.h"

namespace app {
namespace {

// The line and paragraph separators: a terminal or the program reading the output may break
// the line there, so a name holding one could forge a row.
constexpr bool SeparatesLines(char32_t c) { return c == 0x2028 || c == 0x2029; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the digits hex digits at printed[at], or -1.
long HexValue(std::string_view printed, std::size_t at, std::size_t digits) {
  // The length check keeps a cut escape at the end, such as "\x4", from reading past the text; it
  // gives -1, and the whole text is refused.
  if (at + digits > printed.size()) return -1;
  long value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int digit = HexDigit(printed[at + i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

namespace {

std::string Escaped(std::string_view text, bool keepLineBreaks, bool keepBackslashes) {
  std::string out;
  out.reserve(text.size());
  const auto hex = [&out](const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
  };
  ForEachUtf8(
      text,
      [&](char32_t c, std::string_view bytes) {
        // Doubling the backslash first keeps a literal "\n" in a name apart from an escaped line
        // break when the text is undone.
        if (c == '\\' && !keepBackslashes) {
          out += "\\\\";
        } else if ((!IsControlCharacter(c) && !SetsWritingDirection(c) && !SeparatesLines(c)) || (keepLineBreaks && c == '\n')) {
          out += bytes;
        } else if (c == '\t') {
          out += "\\t";
        } else if (c == '\n') {
          out += "\\n";
        } else if (c == '\r') {
          out += "\\r";
        } else {
          hex(c < 0x80 ? "\\x%02X" : "\\u%04X", unsigned(c));
        }
      },
      [&](unsigned char byte) { hex("\\x%02X", byte); });
  return out;
}

}  // namespace

std::string TerminalText(std::string_view text, bool keepLineBreaks) { return Escaped(text, keepLineBreaks, false); }

std::string TerminalPathText(std::string_view text, bool keepLineBreaks) {
  return Escaped(text, keepLineBreaks, sys::kFolderSeparator == '\\');
}

std::optional<std::string> UndoTerminalText(std::string_view printed) {
  std::string out;
  out.reserve(printed.size());
  for (std::size_t at = 0; at < printed.size(); ++at) {
    if (printed[at] != '\\') {
      out += printed[at];
      continue;
    }
    // A backslash at the very end starts no escape, so the text was not printed by TerminalText.
    if (++at == printed.size()) return std::nullopt;
    switch (printed[at]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        const long byte = HexValue(printed, at + 1, 2);
        if (byte < 0) return std::nullopt;
        out += char(byte);
        // Steps over the two digits; the loop's own increment then moves past the last one.
        at += 2;
        break;
      }
      case 'u': {
        const long c = HexValue(printed, at + 1, 4);
        if (c < 0 || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        const char32_t character = char32_t(c);
        out += gdi::encodeUtf8(std::u32string_view(&character, 1));
        at += 4;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace app
