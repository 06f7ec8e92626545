/*
 * Converts between UTF-8 and UTF-32, putting kReplacementCharacter in place of anything that
 * cannot be converted. decodeUtf8 checks each lead byte and then its continuation bytes.
 * secondByteRange narrows the second byte for each lead, which rejects overlong forms, surrogates
 * and values above U+10FFFF without checking the decoded value. encodeUtf8 replaces surrogates and
 * out-of-range values before encoding.
 */
#include "platform/gdi/utf8.h"

#include <cstdint>

namespace gdi {

namespace {

// The allowed range of the second byte of a multi-byte sequence, which rules out overlong
// forms, surrogates and values above U+10FFFF in one place.
struct SecondByteRange {
  std::uint8_t low;
  std::uint8_t high;
};

SecondByteRange secondByteRange(std::uint8_t lead) {
  switch (lead) {
    // E0 80 80 would be an overlong form of U+0000, ED A0 would start the surrogate U+D800, and F4
    // 90 would start U+110000.
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {0x80, 0xBF};
  }
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t value = 0;
    // C0 and C1 could only start overlong forms; they, F5 and above, and stray continuation bytes
    // each become one replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07;
    } else {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool complete = true;
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= n) {
        complete = false;
        break;
      }
      const auto byte = static_cast<std::uint8_t>(utf8[j]);
      const SecondByteRange range = k == 1 ? secondByteRange(lead) : SecondByteRange{0x80, 0xBF};
      if (byte < range.low || byte > range.high) {
        complete = false;
        break;
      }
      value = (value << 6) | (byte & 0x3F);
    }
    if (complete) {
      out.push_back(value);
    } else {
      out.push_back(kReplacementCharacter);
    }
    // A bad byte is not consumed, so it is read again as a lead: E2 82 41 gives one replacement
    // followed by 'A'. A truncated sequence gives one replacement.
    i = j;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // Surrogates and values above U+10FFFF become the replacement character, so the output is
    // always well-formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace gdi
