// UTF-8 text written in a named character encoding ("GBK", "Big5", ...), on the system's own
// conversion (iconv on Linux, the code pages on Windows): the demo service serves album lists
// in the encodings older services use.
#pragma once

#include <optional>
#include <string>

namespace sys {

// utf8 in the encoding; a character the encoding lacks becomes '?'. std::nullopt when the
// system knows no such encoding.
std::optional<std::string> encodeUtf8As(const std::string& utf8, const std::string& encoding);

}  // namespace sys
