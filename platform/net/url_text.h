// Putting user and service texts into URLs.
#pragma once

#include <string>
#include <string_view>

namespace net {

// Percent-encodes text (UTF-8) for use as one piece of a URL's path or query: every byte except
// the unreserved characters A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex), so the text can
// add no path separator, query, fragment or escape of its own. An account number stays as it is.
std::string percentEncodeComponent(std::string_view text);

// As percentEncodeComponent, and a piece that is nothing but dots ("." or "..") has its dots
// encoded too, so that no one on the way takes it for a path step and removes it.
std::string percentEncodePathSegment(std::string_view text);

// A URL as sent by a service, with the characters that a URL cannot hold (blanks, control
// characters, bytes outside ASCII, and " < > \ ^ ` { | }) percent-encoded; everything else,
// '%' escapes included, stays as it is. A URL that needs no escaping comes back unchanged.
std::string escapeUrlText(std::string_view url);

// Reverses percentEncodeComponent (and any other %XX escaping); a '%' not followed by two hex
// digits stays as it is. '+' is left alone.
std::string percentDecode(std::string_view text);

}  // namespace net
