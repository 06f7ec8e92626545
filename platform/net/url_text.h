// Putting user and service texts into URLs.
#pragma once

#include <string>
#include <string_view>

namespace net {

// Percent-encodes text (UTF-8) for use as one piece of a URL's path or query: every byte except
// the unreserved characters A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex), so the text can
// add no path separator, query, fragment or escape of its own. An account number stays as it is.
std::string percentEncodeComponent(std::string_view text);

// Reverses percentEncodeComponent (and any other %XX escaping); a '%' not followed by two hex
// digits stays as it is. '+' is left alone.
std::string percentDecode(std::string_view text);

}  // namespace net
