// The one-line edit control, window class "Edit". Driven by messages like the platform's:
// WM_SETTEXT/WM_GETTEXT, WM_CHAR and keys, mouse selection, WM_CUT/WM_COPY/WM_PASTE/
// WM_CLEAR/WM_UNDO through the desktop's text clipboard, the EM_ messages (selection, limit,
// margins, password character, read-only, undo, positions), colour requests to the parent
// (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC when read-only or disabled) and EN_ notifications
// in WM_COMMAND. WM_PAINT with a device context in wParam paints into that context (a
// skinned box paints its background first and then asks for the text this way).
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/control_messages.h"
#include "platform/user/desktop.h"

namespace controls {

// Registers (or re-registers) the "Edit" class with the desktop.
void registerEditClass(user::Desktop& desktop);

// The caret blinks on this timer of the edit window, every kCaretBlinkMs.
inline constexpr user::UINT_PTR kCaretTimerId = 0xCA7E;
inline constexpr user::UINT kCaretBlinkMs = 530;

// A thin C++ face over the messages.
class Edit {
 public:
  Edit() = default;
  explicit Edit(HWND hwnd) : hwnd_(hwnd) {}
  // Creates a child edit box (registering the class if needed).
  static Edit create(HWND parent, const gdi::Rect& bounds, DWORD style = 0, std::intptr_t id = 0,
                     std::string_view text = {});

  HWND hwnd() const { return hwnd_; }
  std::string text() const;
  void setText(std::string_view utf8) const;
  // Character indexes; caret is where the selection's moving end is.
  void select(int start, int end) const;
  std::pair<int, int> selection() const;
  void replaceSelection(std::string_view utf8) const;
  void setLimit(int characters) const;
  void setMargins(int left, int right) const;
  void setPasswordChar(char32_t c) const;
  void setReadOnly(bool on) const;
  bool canUndo() const;
  void undo() const;
  void cut() const;
  void copy() const;
  void paste() const;
  void clear() const;
  void setFont(const gdi::Font& font) const;

 private:
  LRESULT send(UINT msg, WPARAM w = 0, LPARAM l = 0) const;
  HWND hwnd_;
};

}  // namespace controls
