/*
 * Edits UTF-8 bytes in place, keeping anchor and caret on lead bytes through snap(). Characters
 * are counted as non-continuation bytes, which is how the limit and the message-facing indexes are
 * measured. replaceSelection is the single path for changing text: typing, pasting, Backspace and
 * Delete all pass through it, so the limit, the undo snapshot and the typing merge all apply
 * there. Word movement classifies each character by its lead byte only.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

#include "platform/gdi/utf8.h"

namespace controls {

namespace {

// A continuation byte has the bit pattern 10xxxxxx; every other byte starts a character.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Word-breaking classes: blanks, word characters (letters, digits, anything beyond ASCII)
// and marks.
enum class CharClass { Blank, Word, Mark };

// Only the lead byte is looked at, so every non-ASCII character, punctuation included, counts as
// Word.
CharClass classOf(unsigned char lead) {
  if (lead == ' ' || lead == '\t') return CharClass::Blank;
  if (lead >= 0x80 || (lead >= '0' && lead <= '9') || (lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z') ||
      lead == '_')
    return CharClass::Word;
  return CharClass::Mark;
}

std::string_view firstLine(std::string_view s) {
  const std::size_t end = s.find_first_of("\r\n");
  return end == std::string_view::npos ? s : s.substr(0, end);
}

}  // namespace

std::string sanitizeUtf8(std::string_view utf8) { return gdi::encodeUtf8(gdi::decodeUtf8(utf8)); }

std::size_t utf8Length(std::string_view utf8) {
  // Counts lead bytes: "héllo" is 6 bytes but 5 characters.
  return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !isContinuation(c); }));
}

std::string_view EditText::selectedText() const {
  return std::string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart());
}

void EditText::setText(std::string_view utf8) {
  // Only the part before the first CR or LF is kept, and no limit is applied.
  text_ = sanitizeUtf8(firstLine(utf8));
  anchor_ = caret_ = 0;
  emptyUndo();
}

// Clamps to the end, then walks back to a lead byte. In "é" (bytes 0 and 1), snap(1) gives 0 and
// snap(2) gives 2.
std::size_t EditText::snap(std::size_t at) const {
  at = std::min(at, text_.size());
  while (at > 0 && at < text_.size() && isContinuation(text_[at])) --at;
  return at;
}

void EditText::select(std::size_t anchor, std::size_t caret) {
  anchor_ = snap(anchor);
  caret_ = snap(caret);
  // Moving the selection ends any typing run, so the next typed character saves a new undo state.
  typing_ = false;
}

void EditText::moveCaret(std::size_t to, bool extend) {
  caret_ = snap(to);
  if (!extend) anchor_ = caret_;
  typing_ = false;
}

void EditText::saveUndo() {
  undoText_ = text_;
  undoAnchor_ = anchor_;
  undoCaret_ = caret_;
  hasUndo_ = true;
}

bool EditText::replaceSelection(std::string_view utf8, bool typing) {
  std::string insert = sanitizeUtf8(firstLine(utf8));
  const std::size_t start = selectionStart();
  const std::size_t end = selectionEnd();
  // Counts the characters that stay outside the selection. Room is what the limit leaves for them,
  // or 0 if they already exceed it: with limit 10, 12 characters and 3 selected, remaining is 9
  // and room is 1.
  const std::size_t remaining = characterCount() - utf8Length(std::string_view(text_).substr(start, end - start));
  const std::size_t room = remaining >= limit_ ? 0 : limit_ - remaining;
  if (utf8Length(insert) > room) {
    std::size_t cut = 0;
    // Advances over whole characters, so the cut never splits a multi-byte sequence.
    for (std::size_t n = 0; cut < insert.size() && n < room; ++n) {
      ++cut;
      while (cut < insert.size() && isContinuation(insert[cut])) ++cut;
    }
    insert.resize(cut);
  }
  // With nothing to insert and nothing selected there is no change, and the undo state is left
  // alone.
  if (insert.empty() && start == end) return false;
  // While a typing run continues, the state saved before its first character stays the undo point:
  // typing "abc" undoes all three at once.
  if (!(typing && typing_)) saveUndo();
  text_.replace(start, end - start, insert);
  anchor_ = caret_ = start + insert.size();
  typing_ = typing;
  return true;
}

bool EditText::deleteBackward() {
  if (!hasSelection()) {
    if (caret_ == 0) return false;
    // Extends the selection over one character; replacing it with nothing uses the default
    // typing=false, so each deletion saves its own undo state.
    anchor_ = previousChar(caret_);
  }
  return replaceSelection({});
}

bool EditText::deleteForward() {
  if (!hasSelection()) {
    if (caret_ >= text_.size()) return false;
    anchor_ = nextChar(caret_);
  }
  return replaceSelection({});
}

bool EditText::undo() {
  if (!hasUndo_) return false;
  // Swapping rather than restoring keeps hasUndo_ set, so a second undo brings the edit back.
  std::swap(text_, undoText_);
  std::swap(anchor_, undoAnchor_);
  std::swap(caret_, undoCaret_);
  typing_ = false;
  return true;
}

std::size_t EditText::previousChar(std::size_t at) const {
  at = snap(at);
  if (at == 0) return 0;
  --at;
  while (at > 0 && isContinuation(text_[at])) --at;
  return at;
}

std::size_t EditText::nextChar(std::size_t at) const {
  at = snap(at);
  if (at >= text_.size()) return text_.size();
  ++at;
  while (at < text_.size() && isContinuation(text_[at])) ++at;
  return at;
}

std::size_t EditText::wordStartBefore(std::size_t at) const {
  at = snap(at);
  // Looks at the character before p, because the walk goes leftwards.
  auto cls = [&](std::size_t p) { return classOf(static_cast<unsigned char>(text_[previousChar(p)])); };
  while (at > 0 && cls(at) == CharClass::Blank) at = previousChar(at);
  if (at == 0) return 0;
  const CharClass c = cls(at);
  while (at > 0 && cls(at) == c) at = previousChar(at);
  return at;
}

std::size_t EditText::wordEndAfter(std::size_t at) const {
  at = snap(at);
  auto cls = [&](std::size_t p) { return classOf(static_cast<unsigned char>(text_[p])); };
  if (at >= text_.size()) return text_.size();
  const CharClass c = cls(at);
  while (at < text_.size() && cls(at) == c) at = nextChar(at);
  // The caret stops at the start of the next word, after the blanks.
  while (at < text_.size() && cls(at) == CharClass::Blank) at = nextChar(at);
  return at;
}

void EditText::wordAround(std::size_t at, std::size_t& start, std::size_t& end) const {
  at = snap(at);
  if (text_.empty()) {
    start = end = 0;
    return;
  }
  // Past the end, the last character decides, so a double-click after the text selects the last
  // word.
  if (at >= text_.size()) at = previousChar(at);
  const CharClass c = classOf(static_cast<unsigned char>(text_[at]));
  start = at;
  while (start > 0 && classOf(static_cast<unsigned char>(text_[previousChar(start)])) == c)
    start = previousChar(start);
  end = nextChar(at);
  // A mark ends the selection after itself; words and blanks extend to the right over their run.
  if (c == CharClass::Mark) return;
  while (end < text_.size() && classOf(static_cast<unsigned char>(text_[end])) == c) end = nextChar(end);
}

std::size_t EditText::characterIndex(std::size_t byteOffset) const {
  return utf8Length(std::string_view(text_).substr(0, std::min(byteOffset, text_.size())));
}

std::size_t EditText::byteOffset(std::size_t characterIndex) const {
  std::size_t at = 0;
  // Walks one character at a time; an index past the end gives the text size.
  for (std::size_t n = 0; n < characterIndex && at < text_.size(); ++n) at = nextChar(at);
  return at;
}

}  // namespace controls
