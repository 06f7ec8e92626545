// The text of a one-line edit box: UTF-8 text with a selection (anchor and caret, both byte
// offsets that always stand on character boundaries), editing with a character limit, word
// boundaries, and the one-level undo of the platform's edit box (undoing twice redoes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace controls {

class EditText {
 public:
  // Characters (code points) a box takes before EM_LIMITTEXT says otherwise.
  static constexpr std::size_t kDefaultLimit = 30000;

  const std::string& text() const { return text_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t caret() const { return caret_; }
  std::size_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool hasSelection() const { return anchor_ != caret_; }
  std::string_view selectedText() const;

  std::size_t limit() const { return limit_; }
  // 0 restores the default limit. Text already longer is kept.
  void setLimit(std::size_t characters) { limit_ = characters ? characters : kDefaultLimit; }

  // Replaces the whole text (ill-formed UTF-8 becomes U+FFFD, a line break ends the text);
  // the caret goes to the start and the undo buffer is emptied. Not limited.
  void setText(std::string_view utf8);

  // Selection by byte offsets, snapped to character boundaries and clamped to the text.
  void select(std::size_t anchor, std::size_t caret);
  void moveCaret(std::size_t to, bool extend);
  void selectAll() { select(0, text_.size()); }

  // Replaces the selection by utf8 (up to the first line break), cut to what the limit
  // allows. Returns false when nothing changed. `typing` merges consecutive typed
  // characters into one undo step.
  bool replaceSelection(std::string_view utf8, bool typing = false);
  // Backspace and Delete: the selection, or the character before / after the caret.
  bool deleteBackward();
  bool deleteForward();

  bool canUndo() const { return hasUndo_; }
  // Swaps the text and selection with the saved ones (so undo after undo redoes).
  bool undo();
  void emptyUndo() { hasUndo_ = false; typing_ = false; }
  // Ends a typing run, so the next typed character starts a new undo step.
  void endTyping() { typing_ = false; }

  // Offsets of the neighbouring characters and words.
  std::size_t previousChar(std::size_t at) const;
  std::size_t nextChar(std::size_t at) const;
  std::size_t wordStartBefore(std::size_t at) const;
  std::size_t wordEndAfter(std::size_t at) const;
  // The word (or run of blanks, or single mark) around at, as a double-click selects it.
  void wordAround(std::size_t at, std::size_t& start, std::size_t& end) const;

  // Conversion between byte offsets and character indexes (the messages count characters).
  std::size_t characterCount() const { return characterIndex(text_.size()); }
  std::size_t characterIndex(std::size_t byteOffset) const;
  std::size_t byteOffset(std::size_t characterIndex) const;

 private:
  void saveUndo();
  std::size_t snap(std::size_t at) const;

  std::string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::size_t limit_ = kDefaultLimit;

  std::string undoText_;
  std::size_t undoAnchor_ = 0;
  std::size_t undoCaret_ = 0;
  bool hasUndo_ = false;
  bool typing_ = false;
};

// UTF-8 helpers shared by the controls.
std::string sanitizeUtf8(std::string_view utf8);
std::size_t utf8Length(std::string_view utf8);

}  // namespace controls
