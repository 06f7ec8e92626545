#include "platform/gdi/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/gdi/font_choice_file.h"
#include "platform/gdi/font_choices.h"

namespace gdi {

namespace {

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


// Whether any of the matched pattern's family names is family.
bool hasFamily(FcPattern* pattern, std::string_view family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (sameFontFamily(reinterpret_cast<const char*>(value), family)) return true;
  }
  return false;
}

std::optional<ResolvedFace> toResolved(FcPattern* pattern) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  ResolvedFace face;
  face.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
    face.family = reinterpret_cast<const char*>(family);
  }
  int weight = FC_WEIGHT_REGULAR;
  if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch) face.bold = weight >= FC_WEIGHT_DEMIBOLD;
  int slant = FC_SLANT_ROMAN;
  if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch) face.italic = slant != FC_SLANT_ROMAN;
  return face;
}

}  // namespace

namespace {

PatternPtr styledPattern(bool bold, bool italic) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) throw std::bad_alloc();
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

// Every path in a fontconfig string list.
void appendAll(std::vector<std::string>& out, FcStrList* list) {
  if (list == nullptr) return;
  while (FcChar8* path = FcStrListNext(list)) out.emplace_back(reinterpret_cast<const char*>(path));
  FcStrListDone(list);
}

// What fontconfig read or would read: its configuration files and folders, the user's
// configuration files it looks for even when they are missing, its font and cache folders.
std::vector<std::string> fontconfigPaths(FcConfig* config) {
  std::vector<std::string> paths;
  appendAll(paths, FcConfigGetConfigFiles(config));
  appendAll(paths, FcConfigGetConfigDirs(config));
  appendAll(paths, FcConfigGetFontDirs(config));
  appendAll(paths, FcConfigGetCacheDirs(config));
  std::string configHome;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') configHome = xdg;
  const char* home = std::getenv("HOME");
  if (configHome.empty() && home != nullptr && home[0] != '\0') configHome = std::string(home) + "/.config";
  if (!configHome.empty()) {
    paths.push_back(configHome + "/fontconfig/fonts.conf");
    paths.push_back(configHome + "/fontconfig/conf.d");
  }
  if (home != nullptr && home[0] != '\0') {
    paths.push_back(std::string(home) + "/.fonts.conf");
    paths.push_back(std::string(home) + "/.fonts.conf.d");
  }
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

// fontconfig's character set as ranges of code points.
std::vector<std::pair<char32_t, char32_t>> rangesOf(const FcCharSet* charset) {
  std::vector<std::pair<char32_t, char32_t>> ranges;
  FcChar32 map[FC_CHARSET_MAP_SIZE];
  FcChar32 next = 0;
  for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
       base = FcCharSetNextPage(charset, map, &next)) {
    for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
      for (int bit = 0; bit < 32 && map[word] != 0; ++bit) {
        if ((map[word] & (1u << bit)) == 0) continue;
        const char32_t c = base + static_cast<FcChar32>(word * 32 + bit);
        if (!ranges.empty() && ranges.back().second + 1 == c) {
          ranges.back().second = c;
        } else {
          ranges.emplace_back(c, c);
        }
      }
    }
  }
  return ranges;
}

// Whether looking a character up in the face's character map gives exactly fontconfig's set.
// fontconfig takes every mapped character except control characters without an outline, so
// the map is compared without the characters below U+0020 (they are never asked for then).
bool characterMapMatches(FT_Face face, const FcCharSet* charset) {
  if (face == nullptr) return false;
  CharSetPtr mapped(FcCharSetCreate());
  if (!mapped) return false;
  FT_UInt glyph = 0;
  for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
    if (c >= 0x20 && c <= 0x10FFFF) FcCharSetAddChar(mapped.get(), static_cast<FcChar32>(c));
  }
  return FcCharSetEqual(mapped.get(), charset) != FcFalse;
}

bool inRanges(const std::vector<std::pair<char32_t, char32_t>>& ranges, char32_t c) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t value, const auto& range) { return value < range.first; });
  return it != ranges.begin() && c <= std::prev(it)->second;
}

}  // namespace

struct FontResolver::State {
  std::optional<std::filesystem::path> cacheFile;
  FaceOpener openFace;
  FcConfig* config = nullptr;
  bool loaded = false;   // the cache file was read (or there is none)
  bool changed = false;  // answers were added since
  FontChoices choices;
  // fontconfig's character sets of the fallback order made in this run, by style.
  std::map<FontChoices::Style, std::vector<CharSetPtr>> charsets;

  ~State() {
    charsets.clear();
    if (config != nullptr) FcConfigDestroy(config);
  }

  void load() {
    if (loaded) return;
    loaded = true;
    if (!cacheFile) return;
    if (auto kept = loadFontChoices(*cacheFile, FcGetVersion())) choices = std::move(*kept);
  }

  void start() {
    if (config != nullptr) return;
    config = FcInitLoadConfigAndFonts();
    if (config == nullptr) throw std::runtime_error("fontconfig: cannot load the font configuration");
    // Kept answers stand only while everything they were made from is as it was then.
    if (!fingerprintHolds(choices, FcGetVersion())) choices = FontChoices{};
    std::map<std::string, PathState> faceFiles;
    for (const PathState& state : choices.paths) faceFiles.emplace(state.path, state);
    choices.fontconfigVersion = FcGetVersion();
    choices.environment = fontconfigEnvironment();
    choices.paths.clear();
    for (const std::string& path : fontconfigPaths(config)) {
      faceFiles.erase(path);
      choices.paths.push_back(pathState(path));
    }
    for (auto& [path, state] : faceFiles) choices.paths.push_back(std::move(state));
  }

  // Adds the face's file to the fingerprint.
  void recordFile(const std::optional<ResolvedFace>& face) {
    if (!face) return;
    for (const PathState& state : choices.paths) {
      if (state.path == face->path) return;
    }
    choices.paths.push_back(pathState(face->path));
  }

  // Matches a prepared pattern (family, style, extra wishes) after fontconfig's substitutions.
  PatternPtr match(FcPattern* wish) {
    FcConfigSubstitute(config, wish, FcMatchPattern);
    FcDefaultSubstitute(wish);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(config, wish, &result));
  }

  // Every installed face in fontconfig's order of preference for a sans font of the style,
  // with the characters each has.
  void makeFallbacks(FontChoices::Style style) {
    std::vector<FallbackFace> list;
    std::vector<CharSetPtr> sets;
    PatternPtr wish = styledPattern(style.first, style.second);
    FcPatternAddString(wish.get(), FC_FAMILY, fcText("sans-serif"));
    FcConfigSubstitute(config, wish.get(), FcMatchPattern);
    FcDefaultSubstitute(wish.get());
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, wish.get(), FcFalse, nullptr, &result);
    if (sorted != nullptr) {
      for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
        auto face = toResolved(sorted->fonts[i]);
        if (!face) continue;
        FallbackFace fallback{*face, true, {}};
        if (!openFace || !characterMapMatches(openFace(*face), has)) {
          fallback.useCharacterMap = false;
          fallback.ranges = rangesOf(has);
        }
        // A face without characters can never be the answer.
        if (fallback.useCharacterMap || !fallback.ranges.empty()) {
          list.push_back(std::move(fallback));
          sets.emplace_back(FcCharSetCopy(has));
        }
      }
      FcFontSetDestroy(sorted);
    }
    for (const FallbackFace& fallback : list) recordFile(fallback.face);
    choices.fallbacks[style] = std::move(list);
    charsets[style] = std::move(sets);
    changed = true;
  }

  bool hasCharacter(FontChoices::Style style, std::size_t i, char32_t c) {
    if (auto it = charsets.find(style); it != charsets.end()) return FcCharSetHasChar(it->second[i].get(), c);
    const FallbackFace& fallback = choices.fallbacks[style][i];
    if (!fallback.useCharacterMap) return inRanges(fallback.ranges, c);
    if (c < 0x20) return false;
    FT_Face face = openFace(fallback.face);
    return face != nullptr && FT_Get_Char_Index(face, c) != 0;
  }
};

FontResolver::FontResolver(std::optional<std::filesystem::path> cacheFile, FaceOpener openFace)
    : state_(std::make_unique<State>()) {
  state_->cacheFile = std::move(cacheFile);
  state_->openFace = std::move(openFace);
}

FontResolver::~FontResolver() { save(); }

void FontResolver::save() {
  if (!state_->changed || !state_->cacheFile) return;
  state_->changed = false;
  try {
    saveFontChoices(*state_->cacheFile, state_->choices);
  } catch (...) {
    // The file only spares work: a run that cannot keep it asks fontconfig next time.
  }
}

bool FontResolver::fontconfigStarted() const { return state_->config != nullptr; }

std::optional<ResolvedFace> FontResolver::findFamily(const std::vector<std::string>& families, bool bold,
                                                     bool italic) {
  State& state = *state_;
  state.load();
  FontChoices::FamilyKey key{families, bold, italic};
  if (auto it = state.choices.families.find(key); it != state.choices.families.end()) return it->second;
  state.start();
  std::optional<ResolvedFace> answer;
  for (const std::string& family : families) {
    PatternPtr wish = styledPattern(bold, italic);
    FcPatternAddString(wish.get(), FC_FAMILY, fcText(family));
    PatternPtr found = state.match(wish.get());
    if (found && hasFamily(found.get(), family)) {
      answer = toResolved(found.get());
      if (answer) {
        answer->family = family;
        break;
      }
    }
  }
  state.recordFile(answer);
  state.choices.families.emplace(std::move(key), answer);
  state.changed = true;
  return answer;
}

std::optional<ResolvedFace> FontResolver::bestMatch(std::string_view family, bool bold, bool italic) {
  State& state = *state_;
  state.load();
  FontChoices::MatchKey key{std::string(family), bold, italic};
  if (auto it = state.choices.matches.find(key); it != state.choices.matches.end()) return it->second;
  state.start();
  PatternPtr wish = styledPattern(bold, italic);
  if (!family.empty()) FcPatternAddString(wish.get(), FC_FAMILY, fcText(std::string(family)));
  PatternPtr found = state.match(wish.get());
  std::optional<ResolvedFace> answer = found ? toResolved(found.get()) : std::nullopt;
  state.recordFile(answer);
  state.choices.matches.emplace(std::move(key), answer);
  state.changed = true;
  return answer;
}

std::vector<std::string> FontResolver::candidateFamilies(std::string_view fontName) {
  return substituteFamilies(fontName);
}

// fontconfig has no font links: the fallback order alone answers.
std::optional<ResolvedFace> FontResolver::faceWithCharacter(char32_t c, bool bold, bool italic, std::string_view) {
  State& state = *state_;
  state.load();
  const FontChoices::Style style{bold, italic};
  auto kept = state.choices.fallbacks.find(style);
  // Without a way to open faces, only fontconfig's own character sets can answer.
  const bool usable = kept != state.choices.fallbacks.end() &&
                      (state.openFace || state.charsets.contains(style) ||
                       std::none_of(kept->second.begin(), kept->second.end(),
                                    [](const FallbackFace& f) { return f.useCharacterMap; }));
  if (!usable) {
    state.start();
    state.makeFallbacks(style);
  }
  const std::vector<FallbackFace>& list = state.choices.fallbacks[style];
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (state.hasCharacter(style, i, c)) return list[i].face;
  }
  return std::nullopt;
}

// Every face fontconfig names is a file.
std::optional<SystemFaceData> FontResolver::systemFaceData(const ResolvedFace&) { return std::nullopt; }

}  // namespace gdi
