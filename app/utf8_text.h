// Reading UTF-8 one character at a time, for the places that judge texts from the service
// character by character (file names, terminal output).
#pragma once

#include <cstddef>
#include <string_view>

namespace app {

// Length of the valid UTF-8 sequence starting at text[at], with its code point in codePoint;
// 0 when the bytes there are not valid UTF-8 (overlong forms, surrogates and cut sequences
// included).
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& codePoint);

// Walks text character by character: character(codePoint, bytes) for each valid UTF-8
// sequence, badByte(byte) for each byte that is not part of one, in the order they stand.
template <typename Character, typename BadByte>
void ForEachUtf8(std::string_view text, Character character, BadByte badByte) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8Sequence(text, at, codePoint);
    if (length == 0) {
      badByte(static_cast<unsigned char>(text[at++]));
    } else {
      character(codePoint, text.substr(at, length));
      at += length;
    }
  }
}

// Whether c is a control character: U+0000-U+001F, U+007F-U+009F.
constexpr bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Whether c changes the direction text is written in (the embeddings, overrides and isolates
// U+202A-U+202E and U+2066-U+2069, and the marks U+200E, U+200F, U+061C): a name holding one
// can be shown in another order than it has, "gpj.exe" reading as "exe.jpg".
constexpr bool SetsWritingDirection(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace app
