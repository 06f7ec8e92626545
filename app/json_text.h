// JSON string literals for the command line's --json output, written straight into a buffer.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Appends text to out as a JSON string literal (quotes included), the way the JSON library
// dumps it without forcing ASCII: valid UTF-8 is copied as is, quotes, backslashes and control
// characters are escaped, and ill-formed UTF-8 is replaced by U+FFFD instead of failing.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace app
