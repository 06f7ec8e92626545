/*
 * Turns layout text into tokens: identifiers, 64-bit integers, strings, binary blocks in braces,
 * and single-character symbols. It skips blanks and // comments. Each Next call reads one token
 * from offset_ and keeps pos_ as a 1-based line and column counted in characters. Every error
 * throws ELayoutError naming the source and the position of the offending token or character. At
 * the end of the text Next returns a token left at its default type, stamped with the final
 * position.
 */
#include "platform/classlib/layout_lexer.h"

#include <array>
#include <cstdint>
#include <limits>

namespace classlib {

namespace {

// Only ASCII letters and underscore start an identifier; a byte outside a string that is not ASCII
// is rejected by Next.
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The value of each byte as a hexadecimal digit, -1 for any other byte.
constexpr std::array<std::int8_t, 256> kHexDigits = [] {
  std::array<std::int8_t, 256> digits{};
  digits.fill(-1);
  // The table is built at compile time, so HexValue is one lookup; the cast to unsigned char there
  // keeps high bytes inside 0..255.
  for (int c = '0'; c <= '9'; ++c) digits[std::size_t(c)] = std::int8_t(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) digits[std::size_t(c)] = std::int8_t(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) digits[std::size_t(c)] = std::int8_t(c - 'A' + 10);
  return digits;
}();

int HexValue(char c) { return kHexDigits[static_cast<unsigned char>(c)]; }

}  // namespace

// Encodes a code point as UTF-8: U+00E9 gives 0xC0|3 = C3 and 0x80|0x29 = A9. Callers check the
// range first.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

LayoutLexer::LayoutLexer(std::string_view text, std::string source) : text_(text), source_(std::move(source)) {
  // The size limit is checked before anything is read.
  if (text.size() > kMaxTextSize) Fail(pos_, "layout text is larger than " + std::to_string(kMaxTextSize) + " bytes");
  // A byte-order mark at the start is not part of the text.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") offset_ = 3;
}

void LayoutLexer::Fail(SourcePos pos, const std::string& what) const { throw ELayoutError(source_, pos, what); }

void LayoutLexer::Advance() {
  char c = text_[offset_++];
  // CRLF counts as one line break: a \r followed by \n changes nothing, and the \n moves to the
  // next line. A lone \r is a break by itself.
  if (c == '\n' || (c == '\r' && Peek() != '\n')) {
    ++pos_.line;
    pos_.column = 1;
  } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
    ++pos_.column;
  }
}

void LayoutLexer::SkipBlanksAndComments() {
  while (!AtEnd()) {
    char c = Peek();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      Advance();
    } else if (c == '/' && Peek(1) == '/') {
      while (!AtEnd() && Peek() != '\n' && Peek() != '\r') Advance();
    } else {
      return;
    }
  }
}

Token LayoutLexer::Next() {
  SkipBlanksAndComments();
  Token token;
  token.pos = pos_;
  if (AtEnd()) return token;
  char c = Peek();
  if (IsIdentStart(c)) return ReadIdentifier();
  // '-' starts a number only before a digit or '$'. Otherwise it falls through, and because '-' is
  // not a symbol it is rejected.
  if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) return ReadNumber();
  if (c == '"') return ReadString();
  if (c == '{') return ReadBinary();
  static constexpr std::string_view kSymbols = "=:.,[]()<>+";
  if (kSymbols.find(c) != std::string_view::npos) {
    Advance();
    token.type = TokenType::Symbol;
    token.text = std::string(1, c);
    return token;
  }
  // A printable character is quoted in the message; any other byte, including UTF-8 outside a
  // string, is reported by its number.
  if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) {
    Fail(pos_, std::string("unexpected character '") + c + "'");
  }
  Fail(pos_, "unexpected character (byte " + std::to_string(static_cast<unsigned char>(c)) + ") outside a string");
}

Token LayoutLexer::ReadIdentifier() {
  Token token;
  token.type = TokenType::Identifier;
  token.pos = pos_;
  std::size_t start = offset_;
  while (!AtEnd() && (IsIdentStart(Peek()) || IsDigit(Peek()))) Advance();
  token.text = std::string(text_.substr(start, offset_ - start));
  // The length is checked after reading, and the error points at the identifier's start.
  if (token.text.size() > 255) Fail(token.pos, "identifier is longer than 255 characters");
  return token;
}

Token LayoutLexer::ReadNumber() {
  Token token;
  token.type = TokenType::Integer;
  token.pos = pos_;
  bool negative = false;
  if (Peek() == '-') {
    negative = true;
    Advance();
  }
  int base = 10;
  if (Peek() == '$') {
    base = 16;
    Advance();
  } else if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
    base = 16;
    Advance();
    Advance();
  }
  // The magnitude may reach 2^63 so that the smallest int64 can be written.
  const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t value = 0;
  int digits = 0;
  while (!AtEnd()) {
    int d = base == 16 ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
    if (d < 0) break;
    // This is checked before multiplying, so value*base+d cannot exceed limit. In decimal,
    // 922337203685477580 followed by 8 passes only when negative, since (limit-8)/10 is then
    // exactly 922337203685477580.
    if (value > (limit - std::uint64_t(d)) / std::uint64_t(base)) Fail(token.pos, "integer out of range");
    value = value * std::uint64_t(base) + std::uint64_t(d);
    ++digits;
    Advance();
  }
  if (digits == 0) Fail(token.pos, "number without digits");
  // A number may not run into letters or more digits: "12px" and "0x1G" fail at the first such
  // character.
  if (!AtEnd() && (IsIdentStart(Peek()) || IsDigit(Peek()))) Fail(pos_, "invalid character in a number");
  // The negation is done in unsigned arithmetic, so a magnitude of 2^63 becomes the smallest
  // int64.
  token.integer = negative ? std::int64_t(0 - value) : std::int64_t(value);
  return token;
}

void LayoutLexer::AppendUtf8Char(std::string& out) {
  SourcePos at = pos_;
  auto lead = static_cast<unsigned char>(Peek());
  // The sequence length comes from the lead byte (0xxxxxxx, 110xxxxx, 1110xxxx, 11110xxx); a
  // continuation byte or F8..FF as a lead gives 0 and fails.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0) Fail(at, "invalid UTF-8 in a string");
  std::uint32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
  for (int i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(Peek(std::size_t(i)));
    // Every continuation byte must be inside the text and of the form 10xxxxxx.
    if (offset_ + std::size_t(i) >= text_.size() || (next & 0xC0) != 0x80) Fail(at, "invalid UTF-8 in a string");
    cp = (cp << 6) | (next & 0x3Fu);
  }
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms are refused, as are code points above U+10FFFF and surrogates: C0 80 decodes to
  // 0, below the two-byte minimum 0x80.
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    Fail(at, "invalid UTF-8 in a string");
  }
  // The bytes are copied as they appear in the text, and Advance then counts them as one column.
  out.append(text_.substr(offset_, std::size_t(length)));
  for (int i = 0; i < length; ++i) Advance();
}

std::uint32_t LayoutLexer::ReadHexDigits(std::size_t minimum, std::size_t maximum, SourcePos pos) {
  std::uint32_t value = 0;
  std::size_t count = 0;
  // Reads at most `maximum` digits: \x takes exactly two, so "\x414" gives 'A' followed by '4'.
  while (count < maximum && HexValue(Peek()) >= 0 && !AtEnd()) {
    value = value * 16 + std::uint32_t(HexValue(Peek()));
    Advance();
    ++count;
  }
  if (count < minimum) Fail(pos, "escape needs hexadecimal digits");
  return value;
}

Token LayoutLexer::ReadString() {
  Token token;
  token.type = TokenType::String;
  token.pos = pos_;
  Advance();  // opening quote
  for (;;) {
    // Strings cannot span lines; the error points at the opening quote.
    if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(token.pos, "unterminated string");
    char c = Peek();
    if (c == '"') {
      Advance();
      return token;
    }
    if (c != '\\') {
      // A raw tab is allowed; other control bytes must be written as escapes.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') Fail(pos_, "control character in a string");
      AppendUtf8Char(token.text);
      continue;
    }
    SourcePos escapePos = pos_;
    Advance();
    if (AtEnd()) Fail(token.pos, "unterminated string");
    char e = Peek();
    Advance();
    switch (e) {
      case '"': token.text += '"'; break;
      case '\\': token.text += '\\'; break;
      case 'n': token.text += '\n'; break;
      case 'r': token.text += '\r'; break;
      case 't': token.text += '\t'; break;
      case '0': token.text += '\0'; break;
      // \x appends a raw byte, which is not checked as UTF-8; \0 likewise puts a NUL into the
      // text.
      case 'x': token.text += char(ReadHexDigits(2, 2, escapePos)); break;
      case 'u': {
        if (Peek() != '{') Fail(escapePos, "\\u needs braces: \\u{4E2D}");
        Advance();
        std::uint32_t cp = ReadHexDigits(1, 6, escapePos);
        if (Peek() != '}') Fail(escapePos, "\\u{...} is not closed");
        Advance();
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Fail(escapePos, "\\u{...} is not a character");
        AppendCodePoint(token.text, cp);
        break;
      }
      default:
        Fail(escapePos, "unknown escape in a string");
    }
  }
}

Token LayoutLexer::ReadBinary() {
  Token token;
  token.type = TokenType::Binary;
  token.pos = pos_;
  Advance();  // {
  // Room for every byte up to the closing brace (a stored picture runs to hundreds of kilobytes).
  if (const std::size_t close = text_.find('}', offset_); close != std::string_view::npos) {
    // The reserve is only an estimate: half the characters up to the first '}', which overshoots
    // when there is whitespace.
    token.bytes.reserve((close - offset_) / 2);
  }
  int high = -1;
  for (;;) {
    if (AtEnd()) Fail(token.pos, "binary data is not closed with '}'");
    // Whole pairs of digits on one line are taken without going through the general step:
    // they move the column by two and never the line.
    if (high < 0) {
      const std::size_t runStart = offset_;
      // A pair is taken only when both characters are hex digits, so this loop never crosses a
      // blank or a brace.
      while (offset_ + 1 < text_.size()) {
        const int h = HexValue(text_[offset_]);
        const int l = HexValue(text_[offset_ + 1]);
        if ((h | l) < 0) break;
        token.bytes.push_back(std::uint8_t(h * 16 + l));
        offset_ += 2;
      }
      pos_.column += int(offset_ - runStart);
      // If the pairs run to the end of the text, the next loop turn reports the missing '}'.
      if (AtEnd()) continue;
    }
    char c = Peek();
    if (c == '}') {
      // A pending half byte at the brace means an odd number of digits.
      if (high >= 0) Fail(pos_, "binary data has an odd number of hexadecimal digits");
      Advance();
      return token;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      Advance();
      continue;
    }
    int d = HexValue(c);
    if (d < 0) Fail(pos_, "binary data holds a character that is not a hexadecimal digit");
    Advance();
    // Digits split by blanks still pair up: "{0A 1 B}" gives 0A and 1B, the '1' waiting in high
    // across the space.
    if (high < 0) {
      high = d;
    } else {
      token.bytes.push_back(std::uint8_t(high * 16 + d));
      high = -1;
    }
  }
}

}  // namespace classlib
