// Who answers a modal message box: a person (a dialog on the desktop display) or the terminal
// (the command line and automation print the box and answer it themselves).
#pragma once

#include <ostream>
#include <stop_token>

#include "platform/user/desktop.h"
#include "platform/user/message_box_layout.h"

namespace display {

// A dialog with the buttons of the box's type: on Windows the system's message box, elsewhere
// the program's own (user::runMessageBoxWindow), a window of the current desktop drawn with
// its fonts, so that any text the fonts hold (Chinese too) reads as it does everywhere else in
// the program. Once closing is requested (from any thread; the program is ending) the dialog
// shown closes, and it and every later box answer messageBoxCloseAnswer at once.
user::MessageBoxAnswerer personAnswerer(std::stop_token closing = {});

// Writes each box as one line ("caption: text", or the text alone) and answers `answer`.
user::MessageBoxAnswerer terminalAnswerer(std::ostream& out, int answer = user::IDOK);

// The answer of a box closed without a button pressed, as by its close button or Escape.
using user::messageBoxCloseAnswer;

}  // namespace display
