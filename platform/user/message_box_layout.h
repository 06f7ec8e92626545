// The geometry of a message box the program draws itself: its caption bar with a close
// button, an icon of the box's kind, the text wrapped to a readable width, and the buttons of
// its type in a row at the bottom. Lengths are device pixels at the given DPI.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/user/types.h"

namespace user {

// The answer of a box closed without a button pressed, as by its close button or Escape:
// IDCANCEL with a Cancel button, IDNO for a Yes/No box, IDOK for a box with OK alone.
int messageBoxCloseAnswer(UINT type);

enum class MessageBoxIcon { None, Error, Warning, Information, Question };

struct MessageBoxButton {
  int id = 0;  // IDOK, IDCANCEL, IDYES, IDNO
  std::string label;
  RECT rect;
};

struct MessageBoxLayout {
  gdi::Size size;         // the whole window; every rectangle below is in its coordinates
  RECT caption;           // the caption bar, inside the one-pixel border
  RECT closeButton;       // at the caption's right end
  RECT icon;              // empty without an icon
  RECT text;              // where the text is drawn, wrapped at word boundaries
  RECT buttonStrip;       // the band the buttons stand in
  MessageBoxIcon iconKind = MessageBoxIcon::None;
  std::vector<MessageBoxButton> buttons;  // left to right; the first has the focus at first
  gdi::Font textFont;
  gdi::Font captionFont;
};

// The DrawText flags the text is laid out and drawn with.
inline constexpr unsigned kMessageBoxTextFormat = gdi::DT_WORDBREAK | gdi::DT_NOPREFIX;

MessageBoxLayout layOutMessageBox(std::string_view text, std::string_view caption, UINT type, int dpi);

}  // namespace user
