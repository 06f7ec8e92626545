/*
 * Turns FontChoices into a line-based text and parses that text back strictly. A file is the
 * header line, then one record per line: fontconfig version, env or unset variables, stat paths,
 * family and match answers, and fallback faces with either cmap or explicit code point ranges. A
 * last "end" line holds the FNV-1a checksum of everything before it. Fields are split by single
 * spaces, and strings pass through appendText's escaping and Fields::text's decoding, which undo
 * each other. The reader refuses the whole file on any misfit, overrun count or repeated family,
 * match or fontconfig line.
 */
#include "platform/gdi/font_choices.h"

#include <charconv>

namespace gdi {

namespace {

constexpr std::string_view kHeader = "albumora-font-choices 1";

// A 64-bit FNV-1a hash over the bytes, which catches truncated or damaged files.
std::uint64_t checksum(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Lowercase hexadecimal without leading zeros, e.g. 255 gives "ff"; 17 bytes hold the 16 digits of
// any 64-bit value, so the error is never set.
std::string hex(std::uint64_t value) {
  char buffer[17];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  return std::string(buffer, end);
}

// Strings become one field: bytes that would split or hide a field are written as %XX; the
// empty string is "-", and "-" itself is escaped.
bool appendText(std::string& out, std::string_view text) {
  // An over-long string or one holding a NUL byte cannot be written and fails the whole write.
  if (text.size() > kMaxFontChoicesText) return false;
  if (text.empty()) {
    out += '-';
    return true;
  }
  if (text == "-") {
    out += "%2D";
    return true;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (c == 0) return false;
    // Control bytes, space, DEL and '%' become %XX in uppercase, e.g. a space becomes %20; bytes
    // from 0x80 up pass through, so UTF-8 text stays readable.
    if (c <= 0x20 || c == 0x7F || c == '%') {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return true;
}

// Writes path, index, family, bold and italic, the order in which readFace reads them back.
bool appendFace(std::string& out, const ResolvedFace& face) {
  if (!appendText(out, face.path)) return false;
  out += ' ' + std::to_string(face.index) + ' ';
  if (!appendText(out, face.family)) return false;
  out += face.bold ? " 1" : " 0";
  out += face.italic ? " 1" : " 0";
  return true;
}

// Writes " b i " with a trailing space, so the next field follows directly, as in "match 1 0 Arial
// ...".
void appendStyle(std::string& out, bool bold, bool italic) {
  out += bold ? " 1" : " 0";
  out += italic ? " 1 " : " 0 ";
}

bool appendAnswer(std::string& out, const std::optional<ResolvedFace>& answer) {
  if (!answer) {
    out += "none";
    return true;
  }
  return appendFace(out, *answer);
}

// Reads the fields of one line in turn; any misfit makes the reader fail for good.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && rest_.empty(); }

  // After the first field, each call wants exactly one space before its field, so "a  b" gives "a"
  // and then fails on the empty field; a trailing space leaves atEnd false.
  std::string_view word() {
    if (!ok_) return {};
    if (pendingSeparator_) {
      if (rest_.empty() || rest_.front() != ' ') return fail();
      rest_.remove_prefix(1);
    }
    const std::size_t end = rest_.find(' ');
    const std::string_view field = rest_.substr(0, end);
    rest_.remove_prefix(field.size());
    pendingSeparator_ = true;
    if (field.empty()) return fail();
    return field;
  }

  // Here "-" is the empty string and %XX is one byte; a raw control byte, %00, a cut-off escape or
  // a result over the length limit fails the reader.
  std::string text() {
    const std::string_view field = word();
    if (!ok_) return {};
    if (field == "-") return {};
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(field[i]);
      if (c < 0x20 || c == 0x7F) return failText();
      if (c != '%') {
        out += static_cast<char>(c);
        continue;
      }
      unsigned value = 0;
      // Both hex digits must lie inside the field, so "a%4" fails.
      if (i + 2 >= field.size()) return failText();
      const auto [end, error] = std::from_chars(field.data() + i + 1, field.data() + i + 3, value, 16);
      if (error != std::errc() || end != field.data() + i + 3 || value == 0) return failText();
      out += static_cast<char>(value);
      i += 2;
    }
    if (out.size() > kMaxFontChoicesText) return failText();
    return out;
  }

  template <typename Number>
  Number number(Number low, Number high) {
    const std::string_view field = word();
    Number value{};
    if (!ok_) return value;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value < low || value > high) {
      ok_ = false;
      return Number{};
    }
    return value;
  }

  // Only "0" and "1" are flags; any other word fails the reader, and a failed reader yields false.
  bool flag() { return number<int>(0, 1) == 1; }
  void reject() { ok_ = false; }

 private:
  std::string_view fail() {
    ok_ = false;
    return {};
  }
  std::string failText() {
    ok_ = false;
    return {};
  }

  std::string_view rest_;
  bool ok_ = true;
  bool pendingSeparator_ = false;
};

ResolvedFace readFace(Fields& fields) {
  ResolvedFace face;
  face.path = fields.text();
  face.index = fields.number<int>(0, INT32_MAX);
  face.family = fields.text();
  face.bold = fields.flag();
  face.italic = fields.flag();
  if (face.path.empty()) fields.reject();  // a face always names its file
  return face;
}

// Code point ranges as "a-b,c-d" in hexadecimal, ascending and apart.
bool readRanges(std::string_view field, std::vector<std::pair<char32_t, char32_t>>& ranges, std::size_t& budget) {
  while (!field.empty()) {
    const std::size_t comma = field.find(',');
    const std::string_view range = field.substr(0, comma);
    field.remove_prefix(comma == std::string_view::npos ? field.size() : comma + 1);
    // A comma at the very end would leave an empty last range.
    if (comma != std::string_view::npos && field.empty()) return false;
    const std::size_t dash = range.find('-');
    if (dash == std::string_view::npos) return false;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    const auto a = std::from_chars(range.data(), range.data() + dash, low, 16);
    const auto b = std::from_chars(range.data() + dash + 1, range.data() + range.size(), high, 16);
    if (a.ec != std::errc() || a.ptr != range.data() + dash || b.ec != std::errc() ||
        b.ptr != range.data() + range.size() || low > high || high > 0x10FFFF) {
      return false;
    }
    if (!ranges.empty() && low <= ranges.back().second + 1) return false;
    if (budget == 0) return false;
    --budget;
    ranges.emplace_back(low, high);
  }
  return !ranges.empty();
}

}  // namespace

std::optional<std::string> writeFontChoices(const FontChoices& choices) {
  // Records are written in a fixed order, though after the header the reader takes them in any
  // order.
  std::string out(kHeader);
  out += "\nfontconfig " + std::to_string(choices.fontconfigVersion) + '\n';
  for (const EnvironmentValue& variable : choices.environment) {
    out += variable.value ? "env " : "unset ";
    if (!appendText(out, variable.name)) return std::nullopt;
    if (variable.value) {
      out += ' ';
      if (!appendText(out, *variable.value)) return std::nullopt;
    }
    out += '\n';
  }
  for (const PathState& state : choices.paths) {
    out += "stat ";
    if (!appendText(out, state.path)) return std::nullopt;
    if (state.exists) {
      out += ' ' + std::to_string(state.seconds) + ' ' + std::to_string(state.nanoseconds) + ' ' +
             std::to_string(state.size) + ' ' + std::to_string(state.inode) + '\n';
    } else {
      out += " -\n";
    }
  }
  for (const auto& [key, answer] : choices.families) {
    const auto& [names, bold, italic] = key;
    out += "family";
    appendStyle(out, bold, italic);
    out += std::to_string(names.size());
    for (const std::string& name : names) {
      out += ' ';
      if (!appendText(out, name)) return std::nullopt;
    }
    out += ' ';
    if (!appendAnswer(out, answer)) return std::nullopt;
    out += '\n';
  }
  for (const auto& [key, answer] : choices.matches) {
    const auto& [name, bold, italic] = key;
    out += "match";
    appendStyle(out, bold, italic);
    if (!appendText(out, name)) return std::nullopt;
    out += ' ';
    if (!appendAnswer(out, answer)) return std::nullopt;
    out += '\n';
  }
  for (const auto& [style, faces] : choices.fallbacks) {
    for (const FallbackFace& fallback : faces) {
      out += "fallback";
      appendStyle(out, style.first, style.second);
      if (!appendFace(out, fallback.face)) return std::nullopt;
      if (fallback.useCharacterMap) {
        out += " cmap\n";
        continue;
      }
      // A fallback without cmap must list at least one range, because readRanges refuses an empty
      // list.
      if (fallback.ranges.empty()) return std::nullopt;
      out += " ranges ";
      for (std::size_t i = 0; i < fallback.ranges.size(); ++i) {
        if (i > 0) out += ',';
        out += hex(fallback.ranges[i].first) + '-' + hex(fallback.ranges[i].second);
      }
      out += '\n';
    }
  }
  // The size limit covers the sealed text, the same whole that readFontChoices checks.
  out = sealFontChoices(std::move(out));
  if (out.size() > kMaxFontChoicesBytes) return std::nullopt;
  return out;
}

// The body must end in a newline, or the end line joins its last line and the checksum no longer
// matches.
std::string sealFontChoices(std::string body) {
  const std::string end = "end " + hex(checksum(body)) + '\n';
  return body + end;
}

std::optional<FontChoices> readFontChoices(std::string_view text) {
  if (text.size() > kMaxFontChoicesBytes || text.empty() || text.back() != '\n') return std::nullopt;
  // The last line is the checksum of everything before it.
  const std::size_t lastStart = text.rfind('\n', text.size() - 2);
  // A text of one line has no body and is refused.
  if (lastStart == std::string_view::npos) return std::nullopt;
  const std::string_view body = text.substr(0, lastStart + 1);
  // The end line is rebuilt and compared byte for byte, so its digits must be lowercase without
  // leading zeros.
  if (text.substr(lastStart + 1) != "end " + hex(checksum(body)) + '\n') return std::nullopt;

  FontChoices choices;
  std::size_t records = 0;
  // One range budget is shared by every fallback line in the file.
  std::size_t rangeBudget = kMaxFontChoicesRanges;
  bool header = false;
  bool version = false;
  std::string_view rest = body;
  while (!rest.empty()) {
    const std::size_t newline = rest.find('\n');
    const std::string_view line = rest.substr(0, newline);
    // Body ends in '\n', so each line here finds its newline and newline is never npos.
    rest.remove_prefix(newline + 1);
    if (!header) {
      if (line != kHeader) return std::nullopt;
      header = true;
      continue;
    }
    // The header does not count towards the record limit.
    if (++records > kMaxFontChoicesRecords) return std::nullopt;
    Fields fields(line);
    const std::string_view kind = fields.word();
    // A second fontconfig line falls to the last else and refuses the file.
    if (kind == "fontconfig" && !version) {
      choices.fontconfigVersion = fields.number<int>(0, INT32_MAX);
      version = true;
    } else if (kind == "env" || kind == "unset") {
      // For env, "-" as the value gives a variable set to the empty string, while unset has no
      // value field.
      EnvironmentValue variable{fields.text(), std::nullopt};
      if (kind == "env") variable.value = fields.text();
      if (variable.name.empty()) return std::nullopt;
      choices.environment.push_back(std::move(variable));
    } else if (kind == "stat") {
      PathState state;
      state.path = fields.text();
      if (state.path.empty()) return std::nullopt;
      // The lookahead works on a copy, so when the word is not a lone "-" the numbers are read
      // from the same point; "-" followed by more fields fails there.
      Fields probe = fields;
      if (probe.word() == "-" && probe.atEnd()) {
        fields = probe;
      } else {
        state.exists = true;
        state.seconds = fields.number<std::int64_t>(INT64_MIN, INT64_MAX);
        state.nanoseconds = fields.number<std::int64_t>(0, 999999999);
        state.size = fields.number<std::uint64_t>(0, UINT64_MAX);
        state.inode = fields.number<std::uint64_t>(0, UINT64_MAX);
      }
      choices.paths.push_back(std::move(state));
    } else if (kind == "family" || kind == "match") {
      const bool bold = fields.flag();
      const bool italic = fields.flag();
      std::vector<std::string> names;
      if (kind == "family") {
        // The count runs from 1 to kMaxFontChoicesFamilies, and the loop stops once the reader has
        // failed.
        const auto count = fields.number<std::size_t>(1, kMaxFontChoicesFamilies);
        for (std::size_t i = 0; i < count && fields.ok(); ++i) names.push_back(fields.text());
      } else {
        names.push_back(fields.text());
      }
      std::optional<ResolvedFace> answer;
      Fields probe = fields;
      // "none" counts only when it ends the line; a face whose path is "none" has more fields
      // after it and goes to readFace.
      if (probe.word() == "none" && probe.atEnd()) {
        fields = probe;
      } else {
        answer = readFace(fields);
      }
      if (!fields.atEnd()) return std::nullopt;
      // try_emplace leaves an existing key alone and reports false, so a repeated key refuses the
      // file.
      const bool added = kind == "family"
                             ? choices.families.try_emplace({std::move(names), bold, italic}, answer).second
                             : choices.matches.try_emplace({names.front(), bold, italic}, answer).second;
      if (!added) return std::nullopt;
    } else if (kind == "fallback") {
      // Braced initialisation runs left to right, so bold is read before italic.
      const FontChoices::Style style{fields.flag(), fields.flag()};
      FallbackFace fallback;
      fallback.face = readFace(fields);
      const std::string_view how = fields.word();
      if (how == "ranges") {
        fallback.useCharacterMap = false;
        if (!readRanges(fields.word(), fallback.ranges, rangeBudget)) return std::nullopt;
      } else if (how != "cmap") {
        return std::nullopt;
      }
      if (!fields.atEnd()) return std::nullopt;
      choices.fallbacks[style].push_back(std::move(fallback));
    } else {
      return std::nullopt;
    }
    // Catches extra fields on fontconfig, env, unset and stat lines; a failed reader is never
    // atEnd, so any failure above also ends here.
    if (!fields.atEnd()) return std::nullopt;
  }
  // A header with no fontconfig line, or an empty body, is refused.
  if (!header || !version) return std::nullopt;
  return choices;
}

}  // namespace gdi
