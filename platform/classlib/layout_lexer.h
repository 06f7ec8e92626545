// The tokens of the stored-layout text format (the format is described in layout_reader.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/layout_error.h"

namespace classlib {

enum class TokenType {
  Identifier,  // text
  Integer,     // integer
  String,      // text: the decoded UTF-8 string
  Binary,      // bytes
  Symbol,      // text: one of = : . , [ ] ( ) < > +
  End,         // end of the text
};

struct Token {
  TokenType type = TokenType::End;
  SourcePos pos;
  std::string text;
  std::int64_t integer = 0;
  std::vector<std::uint8_t> bytes;

  bool IsSymbol(char c) const { return type == TokenType::Symbol && text.size() == 1 && text[0] == c; }
  bool IsWord(std::string_view word) const { return type == TokenType::Identifier && text == word; }
};

class LayoutLexer {
 public:
  // Texts larger than this are refused before reading.
  static constexpr std::size_t kMaxTextSize = std::size_t(64) << 20;

  LayoutLexer(std::string_view text, std::string source);

  // The next token; raises ELayoutError on text that is not a token.
  Token Next();
  const std::string& Source() const { return source_; }

 private:
  [[noreturn]] void Fail(SourcePos pos, const std::string& what) const;
  bool AtEnd() const { return offset_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const { return offset_ + ahead < text_.size() ? text_[offset_ + ahead] : '\0'; }
  void Advance();  // one byte, keeping line and column
  void SkipBlanksAndComments();
  Token ReadIdentifier();
  Token ReadNumber();
  Token ReadString();
  Token ReadBinary();
  void AppendUtf8Char(std::string& out);  // one raw UTF-8 character from the text, validated
  std::uint32_t ReadHexDigits(std::size_t minimum, std::size_t maximum, SourcePos pos);

  std::string_view text_;
  std::string source_;
  std::size_t offset_ = 0;
  SourcePos pos_;
};

// Appends the UTF-8 form of a code point (which must be a valid scalar value).
void AppendCodePoint(std::string& out, std::uint32_t codePoint);

}  // namespace classlib
