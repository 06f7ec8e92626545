/*
 * Checks a value's text against what the skin loader would make of it, chosen by the kind of the
 * key's default. ReplacedValue picks a check by the fallback's variant alternative: whole numbers,
 * colours, 0/1 flags, enumeration words and font style words. Each check gives a message naming
 * the text and what the loader uses instead, or nothing when the text stands as written. Number
 * checks rest on ParseSkinInteger and use LooksLikeANumber only to tell a value beyond 32 bits
 * from text that is no number. Colours are shown both in decimal and as 0x00BBGGRR.
 */
#include "tools/skintool/value_forms.h"

#include <initializer_list>
#include <vector>

#include "skin/data/skin_control_records.h"
#include "skin/data/skin_values.h"

namespace skintool {

namespace {

// Digits alone after an optional sign, decimal or hexadecimal ("$" or "0x"): a number the
// loader would read if it fitted 32 bits.
bool LooksLikeANumber(std::string_view text) {
  // A lone sign or prefix leaves nothing and fails: "-" and "0x" are not numbers. Hex letters
  // count only after "$" or "0x": "1F" fails, "$1F" passes.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool hex = false;
  if (text.starts_with("$")) {
    text.remove_prefix(1);
    hex = true;
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    hex = true;
  }
  if (text.empty()) return false;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit && !(hex && hexLetter)) return false;
  }
  return true;
}

// Any text ParseSkinInteger accepts passes; otherwise the message tells range from form, e.g.
// "99999999999" is beyond the 32-bit range and "12a" is not a whole number.
std::optional<std::string> NumberProblem(std::string_view text, const std::string& fallback) {
  if (skin::ParseSkinInteger(text)) return std::nullopt;
  const char* what = LooksLikeANumber(text) ? " is beyond the 32-bit range" : " is not a whole number";
  return QuotedValue(text) + what + ": the loader uses " + fallback;
}

// Writes six hex digits from bit 20 down to bit 0 after "0x00", so bits above 23 are dropped: 255
// gives "0x000000FF".
std::string Hex6(gdi::Color value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x00";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
  return text;
}

// What a colour value means to the reader: the desktop's own colour, or 0x00BBGGRR.
std::string ColorMeaning(gdi::Color value) {
  // kPlatformColor is compared before any masking, so it is named instead of shown as a number.
  if (value == skin::kPlatformColor) return "the desktop's own colour";
  return "colour " + std::to_string(value & 0xFFFFFF) + " (" + Hex6(value) + ")";
}

// A colour is 0x00BBGGRR: a number from 0 to 16777215 (0xFFFFFF), decimal or hexadecimal.
std::optional<std::string> ColorProblem(std::string_view text, gdi::Color fallback) {
  constexpr const char* kForm = "a colour is a number from 0 to 16777215 meaning 0x00BBGGRR (decimal, or hexadecimal after $ or 0x)";
  const std::optional<int> number = skin::ParseSkinInteger(text);
  if (!number) {
    return QuotedValue(text) + " is not a colour (" + kForm + "): the loader uses " + ColorMeaning(fallback);
  }
  const auto value = static_cast<gdi::Color>(*number);
  // Accepts 0 to 0xFFFFFF and kPlatformColor. Any other number is reported as drawn with its low
  // 24 bits: "0x010000FF" is 16777471, drawn as colour 255 (0x000000FF).
  if (value <= 0xFFFFFF || value == skin::kPlatformColor) return std::nullopt;
  return QuotedValue(text) + " is not a colour (" + kForm + "): it is drawn as " + ColorMeaning(value & 0xFFFFFF);
}

// A word of an enumeration: one of the words of values, exactly.
template <class Enum>
std::optional<std::string> WordProblem(std::string_view text, std::initializer_list<Enum> values,
                                       std::string_view (*word)(Enum), Enum (*fromWord)(std::string_view)) {
  // The comparison is exact and case-sensitive, and the first match ends the check. Otherwise the
  // known words are listed in the order given, and the loader's reading is named by passing the
  // text through fromWord and then word.
  std::string known;
  for (Enum value : values) {
    if (word(value) == text) return std::nullopt;
    known += (known.empty() ? "" : ", ") + std::string(word(value));
  }
  return QuotedValue(text) + " is not one of " + known + ": the loader uses " + std::string(word(fromWord(text)));
}

// Font style words separated by anything that is no letter or digit.
std::optional<std::string> FontStyleProblem(std::string_view text) {
  const std::vector<std::string_view> known = skin::SkinFontStyleWords(skin::TFontStyles{0x0F});
  auto isWordCharacter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  // Splits the text at any character that is not an ASCII letter or digit, so "bold, italic" gives
  // the words "bold" and "italic". Only the first unknown word is reported; text with no words
  // passes.
  std::size_t at = 0;
  while (at < text.size()) {
    if (!isWordCharacter(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && isWordCharacter(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    at = end;
    bool isKnown = false;
    for (std::string_view k : known) isKnown = isKnown || k == word;
    if (isKnown) continue;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    // The loader looks for each known word anywhere in the text.
    const skin::TFontStyles read = skin::SkinFontStyleFromText(word);
    return QuotedValue(word) + " is not one of " + list + ": the loader " +
           (read.IsEmpty() ? std::string("ignores it") : "reads " + skin::SkinFontStyleText(read) + " from it");
  }
  return std::nullopt;
}

}  // namespace

std::string QuotedValue(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<std::string> ReplacedValue(std::string_view text, const skin::SkinValue& fallback) {
  using namespace skin;
  // Checks go by which alternative the fallback holds, in this order. The fallback's own value
  // enters the message only for numbers and colours; for flags, words and font styles only its
  // kind matters.
  if (const int* number = std::get_if<int>(&fallback)) return NumberProblem(text, std::to_string(*number));
  if (const gdi::Color* color = std::get_if<gdi::Color>(&fallback)) return ColorProblem(text, *color);
  if (std::holds_alternative<bool>(fallback)) {
    const std::optional<int> number = ParseSkinInteger(text);
    // Only 0 and 1 pass; "2" or "yes" is reported as read as 0.
    if (number && (*number == 0 || *number == 1)) return std::nullopt;
    return "flag " + QuotedValue(text) + " is neither 0 nor 1: the loader reads it as 0";
  }
  if (std::holds_alternative<TAlignment>(fallback)) {
    // Each list sets both the accepted words and the order in which the message names them.
    return WordProblem(text, {taCenter, taLeftJustify, taRightJustify}, &SkinAlignmentWord, &SkinAlignmentFromWord);
  }
  if (std::holds_alternative<TbsSkinMorphKind>(fallback)) {
    return WordProblem(text, {mkDefault, mkGradient, mkLeftGradient, mkRightGradient, mkLeftSlide, mkRightSlide, mkPush},
                       &SkinMorphKindWord, &SkinMorphKindFromWord);
  }
  if (std::holds_alternative<TbsSkinInactiveEffect>(fallback)) {
    return WordProblem(text, {ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert},
                       &SkinInactiveEffectWord, &SkinInactiveEffectFromWord);
  }
  if (std::holds_alternative<TbsSkinCommand>(fallback)) {
    return WordProblem(text, {cmClose, cmMaximize, cmMinimize, cmSysMenu, cmDefault, cmRollUp, cmMinimizeToTray},
                       &SkinCommandWord, &SkinCommandFromWord);
  }
  if (std::holds_alternative<TFontStyles>(fallback)) return FontStyleProblem(text);
  // Texts stand as written; rectangles and points fail the load instead.
  return std::nullopt;
}

}  // namespace skintool
