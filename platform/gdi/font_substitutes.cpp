/*
 * Turns a font name from the platform into an ordered list of installed families to try in its
 * place. The name is trimmed, matched exactly against the Chinese spellings, then lowered and
 * matched against the table of lower-case platform names. A hit yields one of five shared family
 * lists. A miss yields the trimmed name itself followed by the default sans list. Because entries
 * point at those shared lists, isCjkFontName can tell the CJK group apart by address alone.
 */
#include <algorithm>
#include <array>
#include <cctype>

#include "platform/gdi/font_resolver.h"

namespace gdi {

namespace {

// Each byte goes through unsigned char first, so bytes above 127 (parts of UTF-8 names) never
// reach std::tolower as negative values, which would be undefined.
std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips white space at both ends only; a name made only of spaces comes back empty.
std::string trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

const std::vector<std::string> kSansFamilies = {"Liberation Sans", "Arimo", "DejaVu Sans"};
const std::vector<std::string> kWideSansFamilies = {"DejaVu Sans", "Liberation Sans", "Arimo"};
const std::vector<std::string> kSerifFamilies = {"Liberation Serif", "Tinos", "DejaVu Serif"};
const std::vector<std::string> kMonoFamilies = {"Liberation Mono", "Cousine", "DejaVu Sans Mono"};
const std::vector<std::string> kCjkFamilies = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                               "Source Han Sans SC", "Droid Sans Fallback", "AR PL UMing CN"};

// Pointers rather than copies let every entry of one group share the same list, and let callers
// compare lists by address.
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

// Chinese names are compared before lowering, on the trimmed text only; the ASCII table then sees
// the lowered form, so "  Times New Roman " finds "times new roman" and gets the serif list.
// Returns nullptr when nothing matches.
const std::vector<std::string>* substitutionFor(std::string_view fontName) {
  const std::string name = trimmed(fontName);
  if (std::find(kChineseNames.begin(), kChineseNames.end(), name) != kChineseNames.end()) return &kCjkFamilies;
  const std::string lower = asciiLower(name);
  for (const Substitution& s : kSubstitutions) {
    if (s.name == lower) return s.families;
  }
  return nullptr;
}

}  // namespace

// An unknown name stays first in the list: "Foo" gives {"Foo", then the three default sans
// families}. An empty or blank name gives the sans list alone. Known names get a copy of their
// table list.
std::vector<std::string> substituteFamilies(std::string_view fontName) {
  if (const auto* families = substitutionFor(fontName)) return *families;
  std::vector<std::string> out;
  const std::string name = trimmed(fontName);
  if (!name.empty()) out.push_back(name);
  out.insert(out.end(), kSansFamilies.begin(), kSansFamilies.end());
  return out;
}

const std::vector<std::string>& cjkFamilies() { return kCjkFamilies; }

// True only when the lookup returns the CJK list itself, compared by pointer.
bool isCjkFontName(std::string_view fontName) { return substitutionFor(fontName) == &kCjkFamilies; }

// Neither side is trimmed here, unlike in the lookup, so " Arial" and "arial" count as different.
bool sameFontFamily(std::string_view a, std::string_view b) { return asciiLower(a) == asciiLower(b); }

}  // namespace gdi
