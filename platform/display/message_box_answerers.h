// Who answers a modal message box: a person (a dialog on the desktop display) or the terminal
// (the command line and automation print the box and answer it themselves).
#pragma once

#include <ostream>

#include "platform/user/desktop.h"

namespace display {

// A dialog shown by SDL2 with the buttons of the box's type; needs the SDL2 display (its module
// is loaded if it is not yet; std::runtime_error when it cannot be).
user::MessageBoxAnswerer personAnswerer();

// Writes each box as one line ("caption: text", or the text alone) and answers `answer`.
user::MessageBoxAnswerer terminalAnswerer(std::ostream& out, int answer = user::IDOK);

}  // namespace display
