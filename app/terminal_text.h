// Texts from the photo service on their way to a terminal. A name, a URL or a parser's quote
// of the document could carry escape sequences that would drive the terminal, or line breaks
// and tabs that would forge rows of the text output; they are shown as visible escapes
// instead, while Chinese and every other printable text stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace app {

// text with each control character written as an escape (\t, \n, \r, \x1B, \u0085, ...) and
// each byte that is not valid UTF-8 as \xNN; a backslash itself stays a backslash. With
// keepLineBreaks, '\n' passes as it is (for messages made of several lines of the program's
// own).
std::string TerminalText(std::string_view text, bool keepLineBreaks = false);

}  // namespace app
