/*
 * Turns a UTF-32 text into lines of placed glyphs for DrawText. formatText first strips "&"
 * prefixes into marks, then splits the text into paragraphs, wraps them, shortens lines with an
 * ellipsis, lays out each line with the face and shifts its glyphs for tabs. MarkedText carries
 * the text together with its mark indexes through every stage. slice rebases those marks whenever
 * the text is cut, so the underline indexes end up pointing into each final line's text.
 */
#include "platform/gdi/text_format.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/utf8.h"

namespace gdi {

namespace {

constexpr std::u32string_view kEllipsis = U"...";
constexpr int kTabStopChars = 8;

// Characters between which a line may break without a blank: Chinese, Japanese and Korean
// ideographs, kana, syllables and their punctuation and full-width forms.
bool isWideBreakable(char32_t c) {
  // Code points in these ranges allow a break on either side, so any ideograph can end a line.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// U+3000, the ideographic space, counts as a blank just as a space or a tab does.
bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct MarkedText {
  std::u32string text;
  std::vector<std::size_t> marks;
};

// Marks inside [begin, end) are shifted to the slice's start; marks outside it, such as those on
// dropped line-end characters, are lost.
MarkedText slice(const MarkedText& source, std::size_t begin, std::size_t end) {
  MarkedText out;
  out.text = source.text.substr(begin, end - begin);
  for (std::size_t m : source.marks) {
    if (m >= begin && m < end) out.marks.push_back(m - begin);
  }
  return out;
}

// Splits at line ends into paragraphs (the line-end characters dropped).
std::vector<MarkedText> splitParagraphs(const MarkedText& text) {
  // A line end at the very end yields a final empty paragraph: "a\n" gives "a" and "", while
  // "a\r\nb" gives "a" and "b".
  std::vector<MarkedText> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.text.size(); ++i) {
    const char32_t c = text.text[i];
    if (c != U'\n' && c != U'\r') continue;
    out.push_back(slice(text, start, i));
    if (c == U'\r' && i + 1 < text.text.size() && text.text[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  out.push_back(slice(text, start, text.text.size()));
  return out;
}

// Greedy wrapping: a line ends at the last break opportunity before the text outgrows
// maxWidth; blanks at the break are dropped.
std::vector<MarkedText> wrap(const FontFace& face, const MarkedText& paragraph, int maxWidth) {
  std::vector<MarkedText> out;
  const std::u32string& t = paragraph.text;
  std::size_t start = 0;
  while (true) {
    // Only lines after a break drop leading blanks, and blanks left over at the paragraph's end
    // produce no empty line.
    if (!out.empty()) {
      while (start < t.size() && isBlank(t[start])) ++start;
      if (start >= t.size()) return out;
    }
    int x = 0;
    std::size_t breakAt = std::u32string::npos;  // end of the line when breaking here
    std::size_t i = start;
    for (; i < t.size(); ++i) {
      const char32_t c = t[i];
      // A break is possible before c when c is a blank, or when c or the character before it is
      // wide-breakable.
      if (i > start && (isBlank(c) || isWideBreakable(c) || isWideBreakable(t[i - 1]))) {
        // Breaking before c: the line would end at i (less trailing blanks).
        std::size_t end = i;
        while (end > start && isBlank(t[end - 1])) --end;
        // A candidate that would leave only blanks on the line is not taken.
        if (end > start) breakAt = end;
      }
      x += face.glyph(c).advance;
      // Overflow ends the line only on a non-blank once a break is known, so an over-wide first
      // word stays whole. Example: width 50, glyphs 10 each, "abc defgh": the blank at 3 sets
      // breakAt 3, x passes 50 at 'e', giving "abc" then "defgh".
      if (x > maxWidth && !isBlank(c) && breakAt != std::u32string::npos) break;
    }
    if (i >= t.size()) {
      out.push_back(slice(paragraph, start, t.size()));
      return out;
    }
    out.push_back(slice(paragraph, start, breakAt));
    start = breakAt;
  }
}

void shortenWithEllipsis(const FontFace& face, MarkedText& line, int maxWidth) {
  // When even "..." alone does not fit, keep reaches 0 and the line becomes just "...".
  if (face.width(line.text) <= maxWidth) return;
  const int ellipsisWidth = face.width(kEllipsis);
  std::size_t keep = line.text.size();
  int width = face.width(line.text);
  // Example: 8 glyphs of 10, an ellipsis of 30, maxWidth 50: glyphs are dropped until 20 + 30
  // fits, keeping "ab".
  while (keep > 0 && width + ellipsisWidth > maxWidth) {
    --keep;
    width -= face.glyph(line.text[keep]).advance;
  }
  line.text.resize(keep);
  line.text += kEllipsis;
  // Marks on removed characters are dropped; "..." itself carries no mark.
  std::erase_if(line.marks, [keep](std::size_t m) { return m >= keep; });
}

// Tabs move the pen to the next multiple of eight average character widths.
void expandTabs(const FontFace& face, FormattedLine& line) {
  // At least 1, so a zero average width cannot divide by zero. Example: average 7 gives stops
  // every 56; a tab at x 60 moves the next glyph to 112.
  const int stop = std::max(1, kTabStopChars * face.metrics().averageCharWidth);
  int shift = 0;
  for (std::size_t i = 0; i < line.layout.glyphs.size(); ++i) {
    PlacedGlyph& g = line.layout.glyphs[i];
    g.x += shift;
    // Relies on glyph i standing for text character i.
    if (line.text[i] == U'\t') {
      const int next = (g.x / stop + 1) * stop;
      shift += next - g.x - g.image->advance;
    }
  }
  line.layout.width += shift;
}

}  // namespace

std::u32string stripPrefixes(std::u32string_view text, std::vector<std::size_t>& marks) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'&') {
      out.push_back(text[i]);
      continue;
    }
    // A final "&" shows nothing and is dropped.
    if (i + 1 >= text.size()) break;
    ++i;
    if (text[i] != U'&') marks.push_back(out.size());
    out.push_back(text[i]);
  }
  return out;
}

std::optional<char32_t> acceleratorOf(std::string_view utf8) {
  std::vector<std::size_t> marks;
  const std::u32string shown = stripPrefixes(decodeUtf8(utf8), marks);
  if (marks.empty()) return std::nullopt;
  return shown[marks.front()];
}

FormattedText formatText(const FontFace& face, std::u32string_view text, int maxWidth, unsigned format) {
  FormattedText result;
  result.lineHeight = face.metrics().height;
  // An empty text still reports the font's lineHeight, with no lines, so height() is 0.
  if (text.empty()) return result;

  MarkedText all;
  if (format & DT_NOPREFIX) {
    // With DT_NOPREFIX every "&" is shown as it stands and nothing is marked.
    all.text = text;
  } else {
    all.text = stripPrefixes(text, all.marks);
  }

  std::vector<MarkedText> lines;
  if (format & DT_SINGLELINE) {
    // The whole text is one line, with any line-end characters kept in it.
    lines.push_back(std::move(all));
  } else {
    for (MarkedText& paragraph : splitParagraphs(all)) {
      if (format & DT_WORDBREAK) {
        for (MarkedText& line : wrap(face, paragraph, maxWidth)) lines.push_back(std::move(line));
      } else {
        lines.push_back(std::move(paragraph));
      }
    }
  }

  for (MarkedText& line : lines) {
    // Skipped when measuring, so DT_CALCRECT reports each line's full width.
    if ((format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT)) shortenWithEllipsis(face, line, maxWidth);
    FormattedLine formatted;
    formatted.text = std::move(line.text);
    formatted.underlined = std::move(line.marks);
    formatted.layout = face.layout(formatted.text);
    if (format & DT_EXPANDTABS) expandTabs(face, formatted);
    formatted.width = formatted.layout.width;
    result.width = std::max(result.width, formatted.width);
    result.lines.push_back(std::move(formatted));
  }
  return result;
}

}  // namespace gdi
