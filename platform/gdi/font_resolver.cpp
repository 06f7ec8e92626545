/*
 * Platform font names are mapped to families that exist here and looked up through fontconfig.
 * substitutionFor is the one table lookup behind both substituteFamilies and isCjkFontName.
 * FontResolver owns a Config whose FcConfig is loaded in the constructor. findFamily and bestMatch
 * build a pattern with styledPattern and pass it through Config::match, while faceWithCharacter
 * sorts every installed face once per style and keeps each face's character set. Patterns and
 * character sets are held by unique_ptr with fontconfig deleters, so every return path releases
 * them.
 */
#include "platform/gdi/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <stdexcept>

namespace gdi {

namespace {

// Lowercases byte by byte; the cast to unsigned char keeps bytes above 0x7F, such as those of
// UTF-8 Chinese names, from reaching std::tolower as negative values, which is undefined.
std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips whitespace from both ends so that " Arial " and "Arial" find the same substitution; text
// made only of spaces becomes empty.
std::string trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Also the tail of every unknown name's candidate list in substituteFamilies.
const std::vector<std::string> kSansFamilies = {"Liberation Sans", "Arimo", "DejaVu Sans"};
const std::vector<std::string> kWideSansFamilies = {"DejaVu Sans", "Liberation Sans", "Arimo"};
const std::vector<std::string> kSerifFamilies = {"Liberation Serif", "Tinos", "DejaVu Serif"};
const std::vector<std::string> kMonoFamilies = {"Liberation Mono", "Cousine", "DejaVu Sans Mono"};
const std::vector<std::string> kCjkFamilies = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                               "Source Han Sans SC", "Droid Sans Fallback", "AR PL UMing CN"};

struct Substitution {
  std::string_view name;  // lower case
  const std::vector<std::string>* families;
};

// Platform names with the families that stand in for them. Arial, Times New Roman and
// Courier New have metric-compatible replacements; the dialog fonts take the default sans.
const std::array<Substitution, 27> kSubstitutions{{
    {"arial", &kSansFamilies},
    {"helvetica", &kSansFamilies},
    {"ms sans serif", &kSansFamilies},
    {"microsoft sans serif", &kSansFamilies},
    {"ms shell dlg", &kSansFamilies},
    {"ms shell dlg 2", &kSansFamilies},
    {"tahoma", &kSansFamilies},
    {"segoe ui", &kSansFamilies},
    {"system", &kSansFamilies},
    {"verdana", &kWideSansFamilies},
    {"times new roman", &kSerifFamilies},
    {"times", &kSerifFamilies},
    {"ms serif", &kSerifFamilies},
    {"courier new", &kMonoFamilies},
    {"courier", &kMonoFamilies},
    {"lucida console", &kMonoFamilies},
    {"consolas", &kMonoFamilies},
    {"fixedsys", &kMonoFamilies},
    {"simsun", &kCjkFamilies},
    {"nsimsun", &kCjkFamilies},
    {"simhei", &kCjkFamilies},
    {"microsoft yahei", &kCjkFamilies},
    {"kaiti", &kCjkFamilies},
    {"fangsong", &kCjkFamilies},
    {"kaiti_gb2312", &kCjkFamilies},
    {"fangsong_gb2312", &kCjkFamilies},
    {"ms song", &kCjkFamilies},
}};

// Chinese spellings of the same fonts (UTF-8, compared exactly).
const std::array<std::string_view, 9> kChineseNames{
    {"宋体", "新宋体", "黑体", "微软雅黑", "楷体", "楷体_GB2312", "仿宋", "仿宋_GB2312", "幼圆"}};

// Chinese names are matched exactly before lowercasing, and ASCII names are matched without case:
// " Courier New " becomes "courier new", which yields kMonoFamilies. The pointer returned is into
// the static lists, so isCjkFontName can compare it by address.
const std::vector<std::string>* substitutionFor(std::string_view fontName) {
  const std::string name = trimmed(fontName);
  if (std::find(kChineseNames.begin(), kChineseNames.end(), name) != kChineseNames.end()) return &kCjkFamilies;
  const std::string lower = asciiLower(name);
  for (const Substitution& s : kSubstitutions) {
    if (s.name == lower) return s.families;
  }
  return nullptr;
}

// Pattern values fontconfig patterns keep as unsigned char strings.
const FcChar8* fcText(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;

bool sameFamily(std::string_view a, std::string_view b) { return asciiLower(a) == asciiLower(b); }

// Whether any of the matched pattern's family names is family.
bool hasFamily(FcPattern* pattern, std::string_view family) {
  // A pattern may carry several family names; index i walks them until FcPatternGetString stops
  // answering FcResultMatch.
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (sameFamily(reinterpret_cast<const char*>(value), family)) return true;
  }
  return false;
}

std::optional<ResolvedFace> toResolved(FcPattern* pattern) {
  FcChar8* file = nullptr;
  // A match without a file cannot be opened by FreeType, so it gives no answer.
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  ResolvedFace face;
  face.path = reinterpret_cast<const char*>(file);
  int index = 0;
  // index stays 0 when the pattern has no FC_INDEX.
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
    face.family = reinterpret_cast<const char*>(family);
  }
  int weight = FC_WEIGHT_REGULAR;
  // A weight at or above demibold counts as bold; when the pattern has no weight, bold stays
  // false.
  if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch) face.bold = weight >= FC_WEIGHT_DEMIBOLD;
  int slant = FC_SLANT_ROMAN;
  // Any slant other than roman, italic or oblique, counts as italic.
  if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch) face.italic = slant != FC_SLANT_ROMAN;
  return face;
}

}  // namespace

// A known name returns its list alone, without the name itself. "Foo" gives {"Foo", "Liberation
// Sans", "Arimo", "DejaVu Sans"}, and an empty or all-space name gives just the three sans
// families.
std::vector<std::string> substituteFamilies(std::string_view fontName) {
  if (const auto* families = substitutionFor(fontName)) return *families;
  std::vector<std::string> out;
  const std::string name = trimmed(fontName);
  if (!name.empty()) out.push_back(name);
  out.insert(out.end(), kSansFamilies.begin(), kSansFamilies.end());
  return out;
}

const std::vector<std::string>& cjkFamilies() { return kCjkFamilies; }

// True only for names in kChineseNames or in a substitution entry that points at kCjkFamilies.
bool isCjkFontName(std::string_view fontName) { return substitutionFor(fontName) == &kCjkFamilies; }

struct FontResolver::Config {
  // A face to look in for characters the chosen faces lack, with the characters it has.
  struct Fallback {
    ResolvedFace face;
    CharSetPtr charset;
  };

  FcConfig* config = nullptr;
  // Every installed face in fontconfig's order of preference for a sans font of each style
  // (bold, italic), made on first need: one sort answers every later character.
  std::map<std::pair<bool, bool>, std::vector<Fallback>> fallbacks;

  // The copied character sets are released before the FcConfig is destroyed; otherwise the map
  // would be destroyed only after the destructor body.
  ~Config() {
    fallbacks.clear();
    if (config != nullptr) FcConfigDestroy(config);
  }

  // Matches a prepared pattern (family, style, extra wishes) after fontconfig's substitutions.
  PatternPtr match(FcPattern* wish) {
    // Both substitutions edit wish in place. FcFontMatch can return null, which every caller
    // checks.
    FcConfigSubstitute(config, wish, FcMatchPattern);
    FcDefaultSubstitute(wish);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(config, wish, &result));
  }
};

namespace {

// Asks for outline fonts in the requested weight and slant.
PatternPtr styledPattern(bool bold, bool italic) {
  PatternPtr pattern(FcPatternCreate());
  // FcPatternCreate returns null only when it cannot allocate.
  if (!pattern) throw std::bad_alloc();
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

}  // namespace

FontResolver::FontResolver() : config_(std::make_unique<Config>()) {
  config_->config = FcInitLoadConfigAndFonts();
  // Throwing here means every constructed resolver holds a loaded configuration.
  if (config_->config == nullptr) throw std::runtime_error("fontconfig: cannot load the font configuration");
}

FontResolver::~FontResolver() = default;

std::optional<ResolvedFace> FontResolver::findFamily(const std::vector<std::string>& families, bool bold,
                                                     bool italic) {
  // Each family gets a fresh pattern, because match writes substitutions into the one it is given.
  for (const std::string& family : families) {
    PatternPtr wish = styledPattern(bold, italic);
    FcPatternAddString(wish.get(), FC_FAMILY, fcText(family));
    PatternPtr found = config_->match(wish.get());
    // fontconfig always returns its closest font. hasFamily rejects that font when the family
    // itself is not installed, so the loop moves on to the next name instead of taking a default
    // face.
    if (found && hasFamily(found.get(), family)) {
      auto face = toResolved(found.get());
      if (face) {
        // The family is overwritten with the requested name, so callers see the name they asked
        // for even when the file lists another name first.
        face->family = family;
        return face;
      }
    }
  }
  return std::nullopt;
}

std::optional<ResolvedFace> FontResolver::bestMatch(std::string_view family, bool bold, bool italic) {
  PatternPtr wish = styledPattern(bold, italic);
  // With no family in the pattern, fontconfig picks its default font.
  if (!family.empty()) FcPatternAddString(wish.get(), FC_FAMILY, fcText(std::string(family)));
  PatternPtr found = config_->match(wish.get());
  if (!found) return std::nullopt;
  return toResolved(found.get());
}

std::optional<ResolvedFace> FontResolver::faceWithCharacter(char32_t c, bool bold, bool italic) {
  // made is true only on the first call for a style. A style whose sort yields nothing keeps an
  // empty list and answers std::nullopt from then on without sorting again.
  auto [it, made] = config_->fallbacks.try_emplace({bold, italic});
  std::vector<Config::Fallback>& list = it->second;
  if (made) {
    PatternPtr wish = styledPattern(bold, italic);
    FcPatternAddString(wish.get(), FC_FAMILY, fcText("sans-serif"));
    FcConfigSubstitute(config_->config, wish.get(), FcMatchPattern);
    FcDefaultSubstitute(wish.get());
    FcResult result = FcResultNoMatch;
    // With trim set to FcFalse, every font is kept in the sorted set, not only the fonts that add
    // coverage.
    FcFontSet* sorted = FcFontSort(config_->config, wish.get(), FcFalse, nullptr, &result);
    if (sorted != nullptr) {
      for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
        auto face = toResolved(sorted->fonts[i]);
        // FcCharSetCopy adds a reference, so the set outlives FcFontSetDestroy below.
        if (face) list.push_back({std::move(*face), CharSetPtr(FcCharSetCopy(has))});
      }
      FcFontSetDestroy(sorted);
    }
  }
  // The first face in fontconfig's preference order whose set holds c wins.
  for (const Config::Fallback& fallback : list) {
    if (FcCharSetHasChar(fallback.charset.get(), c)) return fallback.face;
  }
  return std::nullopt;
}

}  // namespace gdi
