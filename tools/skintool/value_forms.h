// What the loader makes of a value's text, for `skintool lint`: the loader never fails on a
// number, flag or word it cannot read; it takes the key's default (or, for some words, another
// word) instead. These checks say when it would.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "skin/data/skin_record_keys.h"

namespace skintool {

// The text quoted as findings quote values.
std::string QuotedValue(std::string_view text);

// When the loader reads text, given for a key of the form and default of fallback, as
// something else than it says: a message naming the text and what the loader uses instead
// ("\"abc\" is not a whole number: the loader uses -1"). Nothing for texts it reads as they
// stand, and for rectangles and points (which fail the load instead; see ParseSkinRect).
std::optional<std::string> ReplacedValue(std::string_view text, const skin::SkinValue& fallback);

}  // namespace skintool
