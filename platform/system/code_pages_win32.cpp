/*
 * Finds the Windows code page and sequence kind for an encoding name a document declares, by
 * cleaning the name into a key and looking it up in a fixed table of known spellings. Each
 * spelling is one entry, so several names share one page: gbk, gb2312, cp936 and euccn all give
 * 936 as double-byte. The table is searched from its start, and its names are unique, so the first
 * match is the only one.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/system/code_pages.h"

namespace sys {
namespace {

struct NamedCodePage {
  // Keys are built this way by codePageFor, so a stored name with a capital or a dash could never
  // match.
  std::string_view name;  // lower case, without '-', '_' and blanks
  CodePage page;
};

// Short names for the two common kinds, which keep the long table readable.
constexpr CodePageKind kSingle = CodePageKind::SingleByte;
constexpr CodePageKind kDouble = CodePageKind::DoubleByte;

constexpr std::array kCodePages{
    NamedCodePage{"utf8", {65001, CodePageKind::Utf8}},
    NamedCodePage{"utf16", {1200, CodePageKind::Utf16Le}},
    NamedCodePage{"utf16le", {1200, CodePageKind::Utf16Le}},
    NamedCodePage{"utf16be", {1201, CodePageKind::Utf16Be}},
    NamedCodePage{"gb18030", {54936, CodePageKind::Gb18030}},
    NamedCodePage{"gbk", {936, kDouble}},
    NamedCodePage{"gb2312", {936, kDouble}},
    NamedCodePage{"cp936", {936, kDouble}},
    NamedCodePage{"ms936", {936, kDouble}},
    NamedCodePage{"windows936", {936, kDouble}},
    NamedCodePage{"euccn", {936, kDouble}},
    NamedCodePage{"xgbk", {936, kDouble}},
    NamedCodePage{"csgb2312", {936, kDouble}},
    NamedCodePage{"big5", {950, kDouble}},
    NamedCodePage{"big5hkscs", {950, kDouble}},
    NamedCodePage{"cp950", {950, kDouble}},
    NamedCodePage{"csbig5", {950, kDouble}},
    NamedCodePage{"shiftjis", {932, kDouble}},
    NamedCodePage{"sjis", {932, kDouble}},
    NamedCodePage{"cp932", {932, kDouble}},
    NamedCodePage{"windows31j", {932, kDouble}},
    NamedCodePage{"mskanji", {932, kDouble}},
    NamedCodePage{"csshiftjis", {932, kDouble}},
    NamedCodePage{"euckr", {949, kDouble}},
    NamedCodePage{"cp949", {949, kDouble}},
    NamedCodePage{"uhc", {949, kDouble}},
    NamedCodePage{"ksc56011987", {949, kDouble}},
    NamedCodePage{"windows1250", {1250, kSingle}},
    NamedCodePage{"windows1251", {1251, kSingle}},
    NamedCodePage{"windows1252", {1252, kSingle}},
    NamedCodePage{"windows1253", {1253, kSingle}},
    NamedCodePage{"windows1254", {1254, kSingle}},
    NamedCodePage{"windows1255", {1255, kSingle}},
    NamedCodePage{"windows1256", {1256, kSingle}},
    NamedCodePage{"windows1257", {1257, kSingle}},
    NamedCodePage{"windows1258", {1258, kSingle}},
    NamedCodePage{"cp1250", {1250, kSingle}},
    NamedCodePage{"cp1251", {1251, kSingle}},
    NamedCodePage{"cp1252", {1252, kSingle}},
    NamedCodePage{"windows874", {874, kSingle}},
    NamedCodePage{"tis620", {874, kSingle}},
    NamedCodePage{"cp866", {866, kSingle}},
    NamedCodePage{"ibm866", {866, kSingle}},
    NamedCodePage{"koi8r", {20866, kSingle}},
    NamedCodePage{"koi8u", {21866, kSingle}},
    NamedCodePage{"usascii", {20127, kSingle}},
    NamedCodePage{"ascii", {20127, kSingle}},
    NamedCodePage{"latin1", {28591, kSingle}},
    NamedCodePage{"iso88591", {28591, kSingle}},
    NamedCodePage{"iso88592", {28592, kSingle}},
    NamedCodePage{"iso88593", {28593, kSingle}},
    NamedCodePage{"iso88594", {28594, kSingle}},
    NamedCodePage{"iso88595", {28595, kSingle}},
    NamedCodePage{"iso88596", {28596, kSingle}},
    NamedCodePage{"iso88597", {28597, kSingle}},
    NamedCodePage{"iso88598", {28598, kSingle}},
    NamedCodePage{"iso88599", {28599, kSingle}},
    NamedCodePage{"iso885913", {28603, kSingle}},
    NamedCodePage{"iso885915", {28605, kSingle}},
    NamedCodePage{"macintosh", {10000, kSingle}},
};

}  // namespace

// Blanks are dropped as well as '-' and '_': "UTF-8", "utf_8" and "Utf 8" all become the key
// "utf8" and give 65001 as Utf8, and "Shift_JIS" becomes "shiftjis" and gives 932 as double-byte.
std::optional<CodePage> codePageFor(std::string_view encoding) {
  std::string key;
  for (const char c : encoding) {
    if (c == '-' || c == '_' || c == ' ') continue;
    // The cast to unsigned char keeps bytes above 127 valid for std::tolower.
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const auto found = std::find_if(kCodePages.begin(), kCodePages.end(),
                                  [&](const NamedCodePage& entry) { return entry.name == key; });
  // A name not in the table, or an empty one, gives std::nullopt rather than a guessed page.
  if (found == kCodePages.end()) return std::nullopt;
  return found->page;
}

}  // namespace sys
