// Reading the dates of HTTP headers (Last-Modified, Retry-After as a date, ...).
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace net {

// The moment an HTTP date names, in any of the three forms a recipient must accept:
//   Sun, 06 Nov 1994 08:49:37 GMT      (the one servers send today)
//   Sunday, 06-Nov-94 08:49:37 GMT     (the obsolete RFC 850 form; 70-99 are 19xx, 00-69 20xx)
//   Sun Nov  6 08:49:37 1994           (C's asctime)
// The weekday is not checked against the date. Empty for anything else, for a day that does
// not exist, and for a year outside 1900-2199.
std::optional<std::chrono::system_clock::time_point> parseHttpDate(std::string_view text);

}  // namespace net
