// Small text helpers shared by the class library: ASCII case-insensitive comparison (names of
// components, properties and methods match without regard to case) and identifier checks.
#pragma once

#include <string>
#include <string_view>

namespace classlib {

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// True when a and b are equal ignoring the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

// A valid identifier: an ASCII letter or underscore, then letters, digits or underscores.
bool IsValidIdent(std::string_view text);

// The text with the ASCII letters lowered.
std::string LowerCase(std::string_view text);

}  // namespace classlib
