// Typed text as the system delivers it (WM_CHAR, and an input method's committed text through
// WM_IME_CHAR), one UTF-16 unit per message, into UTF-8 for the desktop's text input. A
// character beyond the basic plane comes as two messages (a surrogate pair).
#pragma once

#include <string>

namespace display::win32 {

class TypedText {
 public:
  // The UTF-8 of the character that this unit completes; empty while the first half of a pair
  // waits for its second, and for the control characters (backspace, tab, return, escape,
  // Ctrl+letter), which the desktop makes from the key messages itself. A half of a pair
  // without its other half is dropped.
  std::string take(char16_t unit);

 private:
  char16_t pendingHigh_ = 0;
};

}  // namespace display::win32
