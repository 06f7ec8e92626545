// Letter case of Unicode text, as file systems that ignore it compare names.
#pragma once

namespace sys {

// The simple (one character to one) case folding of a code point: two names are the same to
// such a file system when their folded characters are. ICU's table on Linux, the system's
// own case mapping on Windows (the one its file systems use).
char32_t foldCase(char32_t c);

}  // namespace sys
