// Who answers a modal message box: a person (a dialog on the desktop display) or the terminal
// (the command line and automation print the box and answer it themselves).
#pragma once

#include <ostream>
#include <stop_token>

#include "platform/user/desktop.h"

namespace display {

// A dialog with the buttons of the box's type: on Windows the system's message box, elsewhere
// one shown by SDL2, which needs the SDL2 display (its module is loaded if it is not yet;
// std::runtime_error when it cannot be). Once closing is requested (from any thread; the
// program is ending) the dialog shown closes, and it and every later box answer
// messageBoxCloseAnswer at once.
user::MessageBoxAnswerer personAnswerer(std::stop_token closing = {});

// Writes each box as one line ("caption: text", or the text alone) and answers `answer`.
user::MessageBoxAnswerer terminalAnswerer(std::ostream& out, int answer = user::IDOK);

// The answer of a box closed without a button pressed, as by its close button or Escape:
// IDCANCEL with a Cancel button, IDNO for a Yes/No box, IDOK for a box with OK alone.
int messageBoxCloseAnswer(user::UINT type);

}  // namespace display
