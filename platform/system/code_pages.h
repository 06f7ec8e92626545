// Windows only: the code page for an encoding name a document may declare, and what kind of
// sequences it has, so that a decoder can tell where each character ends.
#pragma once

#ifdef _WIN32

#include <optional>
#include <string_view>

namespace sys {

enum class CodePageKind {
  SingleByte,  // every byte is a character
  DoubleByte,  // a lead byte starts a two-byte character (Shift_JIS, GBK, Big5, EUC-KR)
  Gb18030,     // one, two or four bytes
  Utf16Le,
  Utf16Be,
  Utf8,
};

struct CodePage {
  unsigned number;
  CodePageKind kind;
};

// The code page of an encoding name (compared without case, '-' and '_'), std::nullopt when
// the name is none the program knows.
std::optional<CodePage> codePageFor(std::string_view encoding);

}  // namespace sys

#endif
