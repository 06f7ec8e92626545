/*
 * Classifies an answer as a web page or as markup, by its Content-Type or by its first bytes. The
 * scanners take their view by value and trim only their own copy, so the caller's text keeps its
 * length. No scanner reads past the bytes it is given.
 */
#include "platform/net/web_page.h"

#include <cctype>

#include "platform/net/http_text.h"

namespace net {
namespace {

void skipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
    text.remove_prefix(1);
  }
}

void skipByteOrderMark(std::string_view& text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
}

// Whether text begins with word in any letter case, followed by a character no name holds.
bool beginsWithWord(std::string_view text, std::string_view word) {
  // word must already be lower case, since only the text side is lowered before comparing.
  if (text.size() < word.size() || asciiLower(text.substr(0, word.size())) != word) return false;
  if (text.size() == word.size()) return true;
  const char next = text[word.size()];
  // A following letter or digit rejects the match: "<htmlx" is no html element, while "<html>" and
  // "<html lang" are.
  return next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '>' || next == '/';
}

}  // namespace

std::string mediaType(std::string_view contentType) {
  return asciiLower(trimBlanks(contentType.substr(0, contentType.find(';'))));
}

bool isWebPageType(std::string_view contentType) {
  const std::string type = mediaType(contentType);
  return type == "text/html" || type == "application/xhtml+xml";
}

bool beginsWithMarkup(std::string_view head) {
  skipByteOrderMark(head);
  skipBlanks(head);
  // A lone '<', or '<' followed by a digit or a blank, is not taken for markup; a letter starts a
  // tag, '!' a doctype or comment, '?' a declaration.
  if (head.size() < 2 || head[0] != '<') return false;
  const unsigned char next = static_cast<unsigned char>(head[1]);
  return std::isalpha(next) != 0 || next == '!' || next == '?';
}

bool beginsWithWebPage(std::string_view head) {
  skipByteOrderMark(head);
  for (;;) {
    skipBlanks(head);
    const bool declaration = head.starts_with("<?");
    if (!declaration && !head.starts_with("<!--")) break;
    // A declaration or comment left unclosed within head makes the answer false; nothing past it
    // is checked.
    const std::size_t end = head.find(declaration ? "?>" : "-->");
    if (end == std::string_view::npos) return false;
    head.remove_prefix(end + (declaration ? 2 : 3));
  }
  return beginsWithWord(head, "<!doctype html") || beginsWithWord(head, "<html");
}

}  // namespace net
