// Readers and writers of the value forms of a skin description: integers (decimal, or
// hexadecimal after "$", "0x" or "0X"), colours, booleans (only 1 is true), rectangles and points
// (digits and commas only), font style sets, and the words of the alignment, morph kind,
// inactive effect and command enumerations. Word readers compare exactly, letter case included.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "skin/data/skin_description.h"
#include "skin/data/skin_types.h"

namespace skin {

// A rectangle or point value that cannot be converted; it aborts a skin load.
class ESkinConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An integer as the description writes it, or nothing when the text is not a 32-bit number.
std::optional<int> ParseSkinInteger(std::string_view text);

// l,t,r,b and x,y: digits build numbers, commas separate them, every other character is
// skipped (so signs are dropped). Fewer numbers than slots, or an empty number, throws
// ESkinConvertError; numbers beyond the slots are ignored.
gdi::Rect ParseSkinRect(std::string_view text);
gdi::Point ParseSkinPoint(std::string_view text);

int ReadSkinInteger(const TbsSkinDescription& d, std::string_view section, std::string_view key, int fallback);
gdi::Color ReadSkinColor(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                         gdi::Color fallback = 0);
bool ReadSkinBool(const TbsSkinDescription& d, std::string_view section, std::string_view key);
std::string ReadSkinText(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                         std::string_view fallback = {});
gdi::Rect ReadSkinRect(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                       gdi::Rect fallback = {});
gdi::Point ReadSkinPoint(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                         gdi::Point fallback = {});
TFontStyles ReadSkinFontStyle(const TbsSkinDescription& d, std::string_view section, std::string_view key);
TAlignment ReadSkinAlignment(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                             TAlignment fallback = taCenter);
TbsSkinMorphKind ReadSkinMorphKind(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                                   TbsSkinMorphKind fallback = mkDefault);
TbsSkinInactiveEffect ReadSkinInactiveEffect(const TbsSkinDescription& d, std::string_view section,
                                             std::string_view key, TbsSkinInactiveEffect fallback = ieBrightness);
TbsSkinCommand ReadSkinCommand(const TbsSkinDescription& d, std::string_view section, std::string_view key,
                               TbsSkinCommand fallback = cmDefault);
// The list called name: "<name>count" entries read from the keys "0", "1", ...; a missing
// numbered key gives an empty text (so a count above the keys present gives empty names,
// which a package build then reports as missing files). Counts are capped at
// kMaxSkinListEntries so that an absurd count cannot exhaust memory.
inline constexpr int kMaxSkinListEntries = 1024;
std::vector<std::string> ReadSkinList(const TbsSkinDescription& d, std::string_view section, std::string_view name);
// The number of numbered entries worth reading for a count: min(count, highest numbered key + 1).
int EffectiveSkinListCount(const TbsSkinDescription& d, std::string_view section, int count);

// Word conversions shared by readers, writers and tools.
TAlignment SkinAlignmentFromWord(std::string_view word);
TbsSkinMorphKind SkinMorphKindFromWord(std::string_view word);
TbsSkinInactiveEffect SkinInactiveEffectFromWord(std::string_view word);
TbsSkinCommand SkinCommandFromWord(std::string_view word);
TFontStyles SkinFontStyleFromText(std::string_view text);
std::string_view SkinAlignmentWord(TAlignment value);
std::string_view SkinMorphKindWord(TbsSkinMorphKind value);
std::string_view SkinInactiveEffectWord(TbsSkinInactiveEffect value);
std::string_view SkinCommandWord(TbsSkinCommand value);
std::vector<std::string_view> SkinFontStyleWords(TFontStyles value);

// Canonical text forms.
std::string SkinRectText(const gdi::Rect& r);
std::string SkinPointText(const gdi::Point& p);
std::string SkinFontStyleText(TFontStyles value);
std::string SkinColorText(gdi::Color value);

void WriteSkinInteger(TbsSkinDescription& d, std::string_view section, std::string_view key, int value);
void WriteSkinColor(TbsSkinDescription& d, std::string_view section, std::string_view key, gdi::Color value);
void WriteSkinBool(TbsSkinDescription& d, std::string_view section, std::string_view key, bool value);
void WriteSkinRect(TbsSkinDescription& d, std::string_view section, std::string_view key, const gdi::Rect& r);
void WriteSkinPoint(TbsSkinDescription& d, std::string_view section, std::string_view key, const gdi::Point& p);
void WriteSkinFontStyle(TbsSkinDescription& d, std::string_view section, std::string_view key, TFontStyles value);
void WriteSkinAlignment(TbsSkinDescription& d, std::string_view section, std::string_view key, TAlignment value);
void WriteSkinMorphKind(TbsSkinDescription& d, std::string_view section, std::string_view key,
                        TbsSkinMorphKind value);
void WriteSkinInactiveEffect(TbsSkinDescription& d, std::string_view section, std::string_view key,
                             TbsSkinInactiveEffect value);
void WriteSkinCommand(TbsSkinDescription& d, std::string_view section, std::string_view key, TbsSkinCommand value);
void WriteSkinList(TbsSkinDescription& d, std::string_view section, std::string_view name,
                   const std::vector<std::string>& items);

}  // namespace skin
