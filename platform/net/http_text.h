// Reading the text of HTTP header values: case folded the ASCII way, blanks trimmed, and
// comma-separated lists taken apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace net {

// text with A-Z turned into a-z; other bytes as they are.
std::string asciiLower(std::string_view text);

// text without the blanks (spaces, tabs) at its ends.
std::string_view trimBlanks(std::string_view text);

// The items of a comma-separated value, lower-cased and trimmed, empty ones left out.
std::vector<std::string> listItems(std::string_view value);

}  // namespace net
