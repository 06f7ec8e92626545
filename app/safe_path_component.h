// Making texts from the photo service and the user into file and folder names. A photo name,
// an album id or an account text becomes exactly one path component, so that it can never
// place a file outside the folder it is meant for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::size_t kMaxPathComponentBytes = 255;

// Returns text as one safe file or folder name:
//  - path separators ('/' and '\'), control characters (U+0000-U+001F, U+007F-U+009F) and the
//    characters other file systems refuse (< > : " | ? *) become '_';
//  - a byte that is not part of valid UTF-8 becomes '_';
//  - "." and ".." become "_" and "__";
//  - the result is cut at a character boundary to at most maxBytes bytes.
// Ordinary names, Chinese ones included, stay as they are. An empty text stays empty: joined
// to a folder it names that folder itself, never anything outside it.
std::string safePathComponent(std::string_view text, std::size_t maxBytes = kMaxPathComponentBytes);

}  // namespace app
