// Laying out text for DrawText: "&" prefixes, line breaks, word wrapping, tab expansion and
// the end ellipsis, in one place so that measuring (DT_CALCRECT) and drawing agree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font_face.h"

namespace gdi {

struct FormattedLine {
  std::u32string text;                 // the characters shown
  LineLayout layout;                   // their glyphs and pen positions (tabs expanded)
  std::vector<std::size_t> underlined;  // indexes into text of the "&"-marked characters
  int width = 0;
};

struct FormattedText {
  std::vector<FormattedLine> lines;
  int width = 0;       // of the widest line
  int lineHeight = 0;  // the cell height of the font
  // The height of all lines, at most kMaxHeight.
  static constexpr int kMaxHeight = 1 << 28;
  int height() const {
    const long long total = static_cast<long long>(lines.size()) * lineHeight;
    return static_cast<int>(total < kMaxHeight ? total : kMaxHeight);
  }
};

// Removes "&" prefixes: "&x" shows x and marks it, "&&" shows one "&", a final "&" shows
// nothing. marks receives the indexes of the marked characters in the result.
std::u32string stripPrefixes(std::u32string_view text, std::vector<std::size_t>& marks);

// The character a caption's "&" marks as its accelerator (the first marked one), or
// std::nullopt when it marks none ("&&" is a literal ampersand, not a mark).
std::optional<char32_t> acceleratorOf(std::string_view utf8);

// Lays out text by the DT_ flags for a rectangle maxWidth wide (used by DT_WORDBREAK and
// DT_END_ELLIPSIS). Without DT_SINGLELINE, "\n", "\r\n" and "\r" end lines. DT_WORDBREAK wraps
// at blanks and around Chinese characters; a word wider than maxWidth keeps its own line.
// DT_END_ELLIPSIS shortens each line wider than maxWidth to what fits followed by "..."
// (not with DT_CALCRECT, which measures the whole text). DT_EXPANDTABS sets tab stops every
// eight average character widths; otherwise tabs, like every control character, take no room.
// An empty text has no lines.
FormattedText formatText(const FontFace& face, std::u32string_view text, int maxWidth, unsigned format);

}  // namespace gdi
