// Texts from the photo service on their way to a terminal. A name, a URL or a parser's quote
// of the document could carry escape sequences that would drive the terminal, characters that
// turn the writing direction round, or line breaks and tabs that would forge rows of the text
// output; they are shown as visible escapes instead, while Chinese and every other printable
// text stays as it is. The escaping can be undone, so that a printed album id can be given
// back to the program as it was printed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// text with each control character, each character that sets the writing direction and the
// line and paragraph separators (U+2028, U+2029) written as an escape (\t, \n, \r, \x1B,
// \u0085, \u202E, \u2028, ...), each byte that is not valid UTF-8 as
// \xNN and a backslash as \\. With keepLineBreaks, '\n' passes as it is (for messages made of
// several lines of the program's own).
std::string TerminalText(std::string_view text, bool keepLineBreaks = false);

// A path, or a message of the program's own that holds paths, as TerminalText writes it except
// that the system's folder separator passes as it is: on Windows it is '\', which TerminalText
// would double in every path. (On Linux the two are the same.) Not for texts that are given
// back to the program.
std::string TerminalPathText(std::string_view text, bool keepLineBreaks = false);

// The text that TerminalText(text) printed as printed: each escape it writes turned back into
// what it stands for. std::nullopt when printed holds a backslash that starts none of them (it
// was not printed so).
std::optional<std::string> UndoTerminalText(std::string_view printed);

}  // namespace app
