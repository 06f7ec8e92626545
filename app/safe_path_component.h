// Making texts from the photo service and the user into file and folder names. A photo name,
// an album id or an account text becomes exactly one path component, so that it can never
// place a file outside the folder it is meant for, and one that every system can create under
// that name, so that a folder copied from one system to another keeps all its files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::size_t kMaxPathComponentBytes = 255;

// Returns text followed by tail as one safe file or folder name. The tail is the program's
// own ending ("12.jpg", " (2)") and is kept whole; text is made safe:
//  - path separators ('/' and '\'), control characters (U+0000-U+001F, U+007F-U+009F),
//    characters that set the writing direction (U+202A-U+202E, U+2066-U+2069, U+200E, U+200F,
//    U+061C; a file manager would show the name reordered) and the characters other file
//    systems refuse (< > : " | ? *) become '_';
//  - a byte that is not part of valid UTF-8 becomes '_';
//  - dots that begin the name become '_' (a name never hides, "." and ".." become "_" and
//    "__"), and so do dots and spaces that end it (Windows drops them, so "a." would be "a"
//    there);
//  - a name whose part before the first dot, less trailing spaces, is a device name Windows
//    reserves (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, and COM/LPT with a superscript
//    digit; any letter case) gets a leading '_';
//  - the text is cut at a character boundary so that the whole name is at most maxBytes bytes.
// Ordinary names, Chinese ones included, stay as they are. An empty text and tail stay empty:
// joined to a folder it names that folder itself, never anything outside it.
std::string safePathComponent(std::string_view text, std::string_view tail = {},
                              std::size_t maxBytes = kMaxPathComponentBytes);

}  // namespace app
