// Conversion of text in a named character encoding to UTF-8 for messages, where a wrong byte
// must not stop the message from being shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace net {

// Converts bytes in the given encoding (an iconv name such as "UTF-8", "GB2312", "UTF-16LE")
// to UTF-8. Each byte that does not start a valid character becomes U+FFFD; an unknown
// encoding is read as UTF-8.
std::string toUtf8Lossy(std::string_view bytes, const std::string& encoding);

// The first count characters (code points) of valid UTF-8 text.
std::string_view utf8Prefix(std::string_view text, std::size_t count);

}  // namespace net
