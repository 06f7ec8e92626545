/*
 * Converts between a skin description's text values and typed values: integers, colours, booleans,
 * rectangles, points, font styles, alignment and enum words, and numbered lists. Each Read helper
 * looks up the key through FindValue and returns its fallback when the key is absent. Malformed
 * integer text also falls back, while a malformed rectangle or point throws ESkinConvertError
 * naming the section and key. Unknown words map to fixed defaults, and the Word helpers turn
 * out-of-range enum values into those same defaults. Write helpers format values as text with
 * WriteString.
 */
#include "skin/data/skin_values.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace skin {

namespace {

// Position i in each word table is the word for enum value i, so these tables must follow the
// order of the enum declarations.
constexpr std::array<std::string_view, 7> kMorphKindWords = {
    "mkdefault", "mkgradient", "mkleftgradient", "mkrightgradient", "mkleftslide", "mkrightslide", "mkpush"};
constexpr std::array<std::string_view, 6> kInactiveEffectWords = {
    "iebrightness", "iedarkness", "iegrayscale", "ienoise", "iesplitblur", "ieinvert"};
constexpr std::array<std::string_view, 7> kCommandWords = {
    "cmclose", "cmmaximize", "cmminimize", "cmsysmenu", "cmdefault", "cmrollup", "cmminimizetotray"};
struct FontStyleWord {
  std::string_view word;
  TFontStyle style;
};
constexpr std::array<FontStyleWord, 4> kFontStyleWords = {{
    {"fsbold", fsBold}, {"fsitalic", fsItalic}, {"fsunderline", fsUnderline}, {"fsstrikeout", fsStrikeOut}}};

// What a rectangle or point value is, for messages.
constexpr std::string_view FormName(std::size_t slots) {
  return slots == 4 ? "a rectangle (left,top,right,bottom)" : "a point (x,y)";
}

// Splits a rectangle or point value into exactly `slots` numbers (see ParseSkinRect). Each
// number is built from the digits alone and must fit a 32-bit int.
template <std::size_t slots>
std::array<int, slots> ParseNumbers(std::string_view text) {
  auto fail = [&](const std::string& why) -> ESkinConvertError {
    return ESkinConvertError("\"" + std::string(text) + "\" is not " + std::string(FormName(slots)) + ": " + why);
  };
  std::array<int, slots> numbers{};
  // The number is held in a long long, so an int overflow is caught one digit after it happens
  // rather than wrapping.
  long long current = 0;
  bool digits = false;
  std::size_t filled = 0;
  // Closes the current number. Slots beyond the requested count are still counted in filled but
  // are never stored, and an empty slot within the count throws.
  auto finish = [&] {
    if (filled < slots) {
      if (!digits) throw fail("number " + std::to_string(filled + 1) + " is empty");
      numbers[filled] = int(current);
    }
    ++filled;
    current = 0;
    digits = false;
  };
  // Only commas and digits matter. For example, "1,2,3,4,5" gives {1,2,3,4} with filled = 5;
  // "1,,3,4" fails with number 2 empty; "1,2,3" fails with 3 of 4 numbers.
  for (char c : text) {
    if (c == ',') {
      finish();
    } else if (c >= '0' && c <= '9') {
      current = current * 10 + (c - '0');
      digits = true;
      // Because current is at most INT_MAX before each step, current * 10 + 9 still fits a long
      // long.
      if (filled < slots && current > std::numeric_limits<int>::max()) {
        throw fail("number " + std::to_string(filled + 1) + " is beyond the 32-bit range");
      }
      // Numbers beyond the slots are ignored, however long: keep their value bounded.
      if (filled >= slots) current = 0;
    }
  }
  // The last number has no comma after it, so it is closed here. For example, "1,2,3," fails here
  // with number 4 empty, while "1,2,3,4," passes.
  finish();
  if (filled < slots) throw fail("it has " + std::to_string(filled) + " of " + std::to_string(slots) + " numbers");
  return numbers;
}

// Reads a rectangle or point value; a malformed one names the key and section in its message.
template <class Value, class Parse>
Value ReadPlaced(const TbsSkinDescription& d, std::string_view section, std::string_view key, Value fallback,
                 Parse parse) {
  // Only a present but malformed value throws; the message is prefixed with "[section] key: ".
  const std::string* value = d.FindValue(section, key);
  if (value == nullptr) return fallback;
  try {
    return parse(*value);
  } catch (const ESkinConvertError& e) {
    throw ESkinConvertError("[" + std::string(section) + "] " + std::string(key) + ": " + e.what());
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Accepts an optional sign, then an optional "$" or "0x" prefix, then digits only. Whitespace, an
// empty string or a bare prefix give nullopt.
std::optional<int> ParseSkinInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return std::nullopt;
  if (hex) {
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
      int digit = HexDigit(text[i]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + std::uint64_t(digit);
      // The check after each digit keeps value below 2^36, so the multiplication cannot overflow.
      if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    // Hexadecimal values fill all 32 bits, so $FFFFFFFF is -1.
    auto bits = std::uint32_t(value);
    // A sign on a hex value negates it modulo 2^32. For example, "-$10" gives -16.
    if (negative) bits = std::uint32_t(0) - bits;
    return static_cast<int>(bits);
  }
  long long value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // 2147483648 is allowed through so that "-2147483648" parses; without the sign, the range
    // check below rejects it.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return int(value);
}

gdi::Rect ParseSkinRect(std::string_view text) {
  auto n = ParseNumbers<4>(text);
  return {n[0], n[1], n[2], n[3]};
}

gdi::Point ParseSkinPoint(std::string_view text) {
  auto n = ParseNumbers<2>(text);
  return {n[0], n[1]};
}

int ReadSkinInteger(const TbsSkinDescription& d, std::string_view section, std::string_view key, int fallback) {
  const std::string* value = d.FindValue(section, key);
  if (value == nullptr) return fallback;
  // Malformed text falls back exactly as a missing key does.
  return ParseSkinInteger(*value).value_or(fallback);
}

gdi::Color ReadSkinColor(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                         gdi::Color fallback) {
  // The colour is read as a signed int, so "$FFFFFFFF" reads as -1 before the cast. SkinColorText
  // writes it back through int in the same way.
  return static_cast<gdi::Color>(ReadSkinInteger(d, section, key, static_cast<int>(fallback)));
}

bool ReadSkinBool(const TbsSkinDescription& d, std::string_view section, std::string_view key) {
  // Only the value 1 is true; "2", malformed text or a missing key all read as false.
  return ReadSkinInteger(d, section, key, 0) == 1;
}

std::string ReadSkinText(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                         std::string_view fallback) {
  return d.ReadString(section, key, fallback);
}

gdi::Rect ReadSkinRect(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                       gdi::Rect fallback) {
  return ReadPlaced(d, section, key, fallback, &ParseSkinRect);
}

gdi::Point ReadSkinPoint(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                         gdi::Point fallback) {
  return ReadPlaced(d, section, key, fallback, &ParseSkinPoint);
}

// There is no fallback parameter: a missing key gives the empty set.
TFontStyles ReadSkinFontStyle(const TbsSkinDescription& d, std::string_view section, std::string_view key) {
  const std::string* value = d.FindValue(section, key);
  return value == nullptr ? TFontStyles{} : SkinFontStyleFromText(*value);
}

TAlignment ReadSkinAlignment(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                             TAlignment fallback) {
  const std::string* value = d.FindValue(section, key);
  // The fallback applies only to a missing key. A present but unknown word goes through
  // SkinAlignmentFromWord and becomes taRightJustify. The same holds for the morph, effect and
  // command readers below.
  return value == nullptr ? fallback : SkinAlignmentFromWord(*value);
}

TbsSkinMorphKind ReadSkinMorphKind(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                                   TbsSkinMorphKind fallback) {
  const std::string* value = d.FindValue(section, key);
  return value == nullptr ? fallback : SkinMorphKindFromWord(*value);
}

TbsSkinInactiveEffect ReadSkinInactiveEffect(const TbsSkinDescription& d, std::string_view section,
                                             std::string_view key, TbsSkinInactiveEffect fallback) {
  const std::string* value = d.FindValue(section, key);
  return value == nullptr ? fallback : SkinInactiveEffectFromWord(*value);
}

TbsSkinCommand ReadSkinCommand(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                               TbsSkinCommand fallback) {
  const std::string* value = d.FindValue(section, key);
  return value == nullptr ? fallback : SkinCommandFromWord(*value);
}

int EffectiveSkinListCount(const TbsSkinDescription& d, std::string_view section, int count) {
  const TbsSkinDescription::Section* found = d.FindSection(section);
  // The limit is computed as a long long, so highestNumberedKey + 1 cannot overflow. A missing
  // section allows 0 entries.
  long long limit = found == nullptr ? 0 : found->highestNumberedKey + 1;
  // For example, a count of 10 with highest numbered key 3 gives 4, and a negative count gives 0.
  return int(std::max(0LL, std::min<long long>(count, limit)));
}

std::vector<std::string> ReadSkinList(const TbsSkinDescription& d, std::string_view section,
                                      std::string_view name) {
  // The count key is name + "count". The count is clamped to 0 .. kMaxSkinListEntries, entries are
  // read from keys "0", "1", and so on, and a missing entry becomes an empty string.
  const int count = std::clamp(ReadSkinInteger(d, section, std::string(name) + "count", 0), 0, kMaxSkinListEntries);
  std::vector<std::string> items;
  items.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) items.push_back(d.ReadString(section, std::to_string(i), ""));
  return items;
}

TAlignment SkinAlignmentFromWord(std::string_view word) {
  // Words must match exactly. Any word other than these two, "tarightjustify" included, means
  // right-justified.
  if (word == "tacenter") return taCenter;
  if (word == "taleftjustify") return taLeftJustify;
  return taRightJustify;
}

TbsSkinMorphKind SkinMorphKindFromWord(std::string_view word) {
  for (std::size_t i = 0; i < kMorphKindWords.size(); ++i) {
    if (word == kMorphKindWords[i]) return TbsSkinMorphKind(i);
  }
  return mkDefault;
}

TbsSkinInactiveEffect SkinInactiveEffectFromWord(std::string_view word) {
  for (std::size_t i = 0; i < kInactiveEffectWords.size(); ++i) {
    if (word == kInactiveEffectWords[i]) return TbsSkinInactiveEffect(i);
  }
  // An unknown word gives ieGrayScale; unknown morph words give mkDefault, as the function above
  // shows.
  return ieGrayScale;
}

TbsSkinCommand SkinCommandFromWord(std::string_view word) {
  // Words 0 to 5; anything else, "cmminimizetotray" included, means minimize to tray.
  for (std::size_t i = 0; i < 6; ++i) {
    if (word == kCommandWords[i]) return TbsSkinCommand(i);
  }
  return cmMinimizeToTray;
}

TFontStyles SkinFontStyleFromText(std::string_view text) {
  TFontStyles styles;
  for (const auto& entry : kFontStyleWords) {
    // Each style word is found anywhere in the text. For example, "fsitalic,fsbold" gives bold and
    // italic; order and separators do not matter.
    if (text.find(entry.word) != std::string_view::npos) styles = styles.With(entry.style);
  }
  return styles;
}

std::string_view SkinAlignmentWord(TAlignment value) {
  switch (value) {
    case taCenter: return "tacenter";
    case taLeftJustify: return "taleftjustify";
    default: return "tarightjustify";
  }
}

std::string_view SkinMorphKindWord(TbsSkinMorphKind value) {
  auto i = std::size_t(value);
  // An out-of-range value gets the same word the reader falls back to for an unknown word:
  // mkdefault here, iegrayscale (index 2) and cmminimizetotray (index 6) below.
  return i < kMorphKindWords.size() ? kMorphKindWords[i] : kMorphKindWords[0];
}

std::string_view SkinInactiveEffectWord(TbsSkinInactiveEffect value) {
  auto i = std::size_t(value);
  return i < kInactiveEffectWords.size() ? kInactiveEffectWords[i] : kInactiveEffectWords[2];
}

std::string_view SkinCommandWord(TbsSkinCommand value) {
  auto i = std::size_t(value);
  return i < kCommandWords.size() ? kCommandWords[i] : kCommandWords[6];
}

std::vector<std::string_view> SkinFontStyleWords(TFontStyles value) {
  std::vector<std::string_view> words;
  for (const auto& entry : kFontStyleWords) {
    if (value.Contains(entry.style)) words.push_back(entry.word);
  }
  return words;
}

std::string SkinRectText(const gdi::Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

std::string SkinPointText(const gdi::Point& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string SkinFontStyleText(TFontStyles value) {
  std::string text;
  // Words are joined with commas in table order, and an empty set gives an empty string;
  // SkinFontStyleFromText reads either form back.
  for (std::string_view word : SkinFontStyleWords(value)) {
    if (!text.empty()) text += ",";
    text += word;
  }
  return text;
}

std::string SkinColorText(gdi::Color value) { return std::to_string(static_cast<int>(value)); }

void WriteSkinInteger(TbsSkinDescription& d, std::string_view section, std::string_view key, int value) {
  d.WriteString(section, key, std::to_string(value));
}
void WriteSkinColor(TbsSkinDescription& d, std::string_view section, std::string_view key, gdi::Color value) {
  d.WriteString(section, key, SkinColorText(value));
}
void WriteSkinBool(TbsSkinDescription& d, std::string_view section, std::string_view key, bool value) {
  d.WriteString(section, key, value ? "1" : "0");
}
void WriteSkinRect(TbsSkinDescription& d, std::string_view section, std::string_view key, const gdi::Rect& r) {
  d.WriteString(section, key, SkinRectText(r));
}
void WriteSkinPoint(TbsSkinDescription& d, std::string_view section, std::string_view key, const gdi::Point& p) {
  d.WriteString(section, key, SkinPointText(p));
}
void WriteSkinFontStyle(TbsSkinDescription& d, std::string_view section, std::string_view key, TFontStyles value) {
  d.WriteString(section, key, SkinFontStyleText(value));
}
void WriteSkinAlignment(TbsSkinDescription& d, std::string_view section, std::string_view key, TAlignment value) {
  d.WriteString(section, key, SkinAlignmentWord(value));
}
void WriteSkinMorphKind(TbsSkinDescription& d, std::string_view section, std::string_view key,
                        TbsSkinMorphKind value) {
  d.WriteString(section, key, SkinMorphKindWord(value));
}
void WriteSkinInactiveEffect(TbsSkinDescription& d, std::string_view section, std::string_view key,
                             TbsSkinInactiveEffect value) {
  d.WriteString(section, key, SkinInactiveEffectWord(value));
}
void WriteSkinCommand(TbsSkinDescription& d, std::string_view section, std::string_view key, TbsSkinCommand value) {
  d.WriteString(section, key, SkinCommandWord(value));
}
void WriteSkinList(TbsSkinDescription& d, std::string_view section, std::string_view name,
                   const std::vector<std::string>& items) {
  // The count key and the numbered keys "0" to n-1 match what ReadSkinList reads. Note that
  // ReadSkinList keeps at most kMaxSkinListEntries of them.
  WriteSkinInteger(d, section, std::string(name) + "count", int(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) d.WriteString(section, std::to_string(i), items[i]);
}

}  // namespace skin
