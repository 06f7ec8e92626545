// UTF-8 decoding for text drawing. Text reaching the drawing calls comes from skins, layouts
// and downloaded documents, so malformed input is expected: every ill-formed sequence becomes
// U+FFFD and decoding never fails.
#pragma once

#include <string>
#include <string_view>

namespace gdi {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes utf8 into code points. Each maximal ill-formed subsequence (a stray continuation
// byte, a truncated sequence, an overlong form, a surrogate, a value above U+10FFFF) is
// replaced by one U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

// Encodes code points as UTF-8; values that are not scalar values are written as U+FFFD.
std::string encodeUtf8(std::u32string_view text);

}  // namespace gdi
