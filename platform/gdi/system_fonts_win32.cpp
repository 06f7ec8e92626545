/*
 * Answers font questions through GDI on one memory device context and through the registry. Each
 * face query builds a request with logFont and selects it through a Selection guard that restores
 * the previous font and deletes the new one at scope end. It then reads what GDI chose (name and
 * metrics, raw bytes or character coverage), returning an empty result whenever the context, the
 * selection or a read fails. faceData also finds which face of a collection GDI picked, and
 * characterRanges adds characters past the basic plane from the face's 'cmap' table. The free
 * functions read substitutes, system font links and per-user font files from values gathered by
 * textValues.
 */
#include "platform/gdi/system_fonts_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <type_traits>

#include "platform/system/wide_text.h"

namespace gdi::win32 {

namespace {

// GetFontData's table tags ('ttcf' for a whole collection file, 'cmap'), in GDI's byte order.
constexpr DWORD kCollectionTable = 0x66637474;
constexpr DWORD kCmapTable = 0x70616d63;
// A face's own bytes past this are not a font GDI should be serving.
constexpr DWORD kMaxFaceBytes = 512u << 20;

// Read from HKEY_LOCAL_MACHINE by fontSubstitutes and fontLinks, and from HKEY_CURRENT_USER by
// userFontFiles.
constexpr wchar_t kFontSubstitutesKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
constexpr wchar_t kSystemLinkKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
constexpr wchar_t kUserFontsKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

HDC asDc(void* dc) { return static_cast<HDC>(dc); }

std::uint16_t bigEndian16(const unsigned char* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// A negative height asks GDI for that character height in pixels. Copying at most LF_FACESIZE - 1
// characters leaves the zero-initialized last one as terminator, so a longer name is cut, not left
// unterminated.
LOGFONTW logFont(std::string_view family, int weight, bool italic) {
  LOGFONTW request{};
  request.lfHeight = -32;
  request.lfWeight = weight;
  request.lfItalic = italic ? TRUE : FALSE;
  request.lfCharSet = DEFAULT_CHARSET;
  request.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  request.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring name = sys::wideFromUtf8(family);
  wcsncpy(request.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  return request;
}

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The characters past the basic plane a 'cmap' table maps: the groups of its Unicode subtable
// of format 12 (the full repertoire: platform 3 encoding 10, or platform 0). Nothing for a
// table that is not whole.
CharacterRanges supplementaryRanges(const std::vector<unsigned char>& cmap) {
  // Table layout: a version, the subtable count at byte 2, then 8-byte records of platform,
  // encoding and a 32-bit offset from the table's start.
  CharacterRanges ranges;
  if (cmap.size() < 4) return ranges;
  const std::size_t tables = bigEndian16(cmap.data() + 2);
  for (std::size_t i = 0; i < tables && 4 + 8 * i + 8 <= cmap.size(); ++i) {
    const unsigned char* record = cmap.data() + 4 + 8 * i;
    const std::uint16_t platform = bigEndian16(record);
    const std::uint16_t encoding = bigEndian16(record + 2);
    const std::size_t offset = bigEndian32(record + 4);
    if (!((platform == 3 && encoding == 10) || platform == 0)) continue;
    // A format-12 subtable has a 16-byte header with its group count at byte 12; other formats,
    // and headers that run off the end, are skipped.
    if (offset > cmap.size() || cmap.size() - offset < 16 || bigEndian16(cmap.data() + offset) != 12) continue;
    const std::size_t groups = bigEndian32(cmap.data() + offset + 12);
    // Dividing the bytes left by the 12-byte group size checks the count without overflowing.
    if (groups > (cmap.size() - offset - 16) / 12) continue;
    for (std::size_t g = 0; g < groups; ++g) {
      const unsigned char* group = cmap.data() + offset + 16 + 12 * g;
      const char32_t first = bigEndian32(group);
      const char32_t last = bigEndian32(group + 4);
      // Only the part above 0xFFFF is kept, as characterRanges takes the basic plane from GDI: a
      // group 0xFF00 to 0x10010 gives 0x10000 to 0x10010, and groups wholly below or inverted are
      // dropped.
      if (last > 0xFFFF && first <= last) ranges.emplace_back(std::max<char32_t>(first, 0x10000), last);
    }
    // The first usable subtable decides; later ones are not read.
    return ranges;
  }
  return ranges;
}

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyPtr = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// Null on any failure, so a missing key reads as having no values.
KeyPtr openKey(HKEY root, const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  return KeyPtr(key);
}

// Every value of a key: its name and its text (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ with the
// strings separated by NULs); values of other types are left out.
std::vector<std::pair<std::wstring, std::wstring>> textValues(HKEY key) {
  std::vector<std::pair<std::wstring, std::wstring>> values;
  DWORD maxName = 0;
  DWORD maxData = 0;
  // Longest value name (characters, no terminator) and longest data (bytes), so one pair of
  // buffers serves every value.
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName, &maxData,
                       nullptr, nullptr) != ERROR_SUCCESS) {
    return values;
  }
  std::wstring name(maxName + 1, L'\0');
  std::vector<wchar_t> data(maxData / sizeof(wchar_t) + 1);
  for (DWORD i = 0;; ++i) {
    // Reset each round: RegEnumValueW overwrites both with the lengths it wrote.
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD dataBytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    DWORD type = 0;
    const LSTATUS status = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &dataBytes);
    if (status == ERROR_NO_MORE_ITEMS) break;
    // A value that cannot be read, or is not text, is skipped and the walk goes on to the next
    // index.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)) continue;
    // Trailing NULs are dropped; those inside REG_MULTI_SZ stay as separators, which fontLinks
    // splits on.
    std::wstring text(data.data(), dataBytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    values.emplace_back(name.substr(0, nameLength), std::move(text));
  }
  return values;
}

// A registry font name without its ",charset" ending, and trimmed.
std::wstring_view baseName(std::wstring_view name) {
  // Cut at the first comma, then trimmed: " Sans ,0" gives "Sans".
  name = name.substr(0, std::min(name.find(L','), name.size()));
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  while (!name.empty() && name.front() == L' ') name.remove_prefix(1);
  return name;
}

bool sameName(std::wstring_view a, std::wstring_view b) {
  // Ordinal comparison ignoring case (the TRUE argument); names of different lengths never match.
  return a.size() == b.size() && CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                                      static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

int CALLBACK collectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM out) {
  // Raster faces and names starting with '@' (GDI's vertical-writing variants) are left out; the
  // set drops families GDI lists once per character set. Returning 1 continues the enumeration.
  if ((type & RASTER_FONTTYPE) == 0 && font->lfFaceName[0] != L'@') {
    reinterpret_cast<std::set<std::wstring>*>(out)->insert(font->lfFaceName);
  }
  return 1;
}

int CALLBACK collectStyle(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM out) {
  if ((type & RASTER_FONTTYPE) == 0) {
    reinterpret_cast<std::set<std::pair<LONG, bool>>*>(out)->emplace(font->lfWeight, font->lfItalic != 0);
  }
  return 1;
}

}  // namespace

// A font selected into the context for the scope.
struct GdiFonts::Selection {
  // previous_ stays null when the font cannot be created, and the destructor then does nothing.
  Selection(HDC dc, const LOGFONTW& request) : dc_(dc), font_(CreateFontIndirectW(&request)) {
    if (font_ != nullptr) previous_ = SelectObject(dc_, font_);
  }
  ~Selection() {
    if (font_ == nullptr) return;
    // The old font goes back in before the new one is deleted, since GDI does not delete a font
    // still selected into a context.
    SelectObject(dc_, previous_);
    DeleteObject(font_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  bool selected() const { return font_ != nullptr && previous_ != nullptr && previous_ != HGDI_ERROR; }

  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_ = nullptr;
};

// A memory context compatible with the screen; it may be null, and each method then returns an
// empty result.
GdiFonts::GdiFonts() : dc_(CreateCompatibleDC(nullptr)) {}

GdiFonts::~GdiFonts() {
  if (dc_ != nullptr) DeleteDC(asDc(dc_));
}

std::vector<GdiFace> GdiFonts::faces() {
  std::vector<GdiFace> out;
  if (dc_ == nullptr) return out;
  LOGFONTW any{};
  any.lfCharSet = DEFAULT_CHARSET;
  std::set<std::wstring> families;
  // An empty face name with DEFAULT_CHARSET enumerates one entry per family and character set; the
  // second pass lists each family's weights and italic flags, sorted by the set.
  EnumFontFamiliesExW(asDc(dc_), &any, collectFamily, reinterpret_cast<LPARAM>(&families), 0);
  for (const std::wstring& family : families) {
    LOGFONTW request{};
    request.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(request.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    std::set<std::pair<LONG, bool>> styles;
    EnumFontFamiliesExW(asDc(dc_), &request, collectStyle, reinterpret_cast<LPARAM>(&styles), 0);
    for (const auto& [weight, italic] : styles) out.push_back({sys::utf8FromWide(family), static_cast<int>(weight), italic});
  }
  return out;
}

// Asks which face GDI actually uses for the request; its name differs from family when GDI picks
// another.
std::optional<GdiFace> GdiFonts::mappedFace(std::string_view family, bool bold, bool italic) {
  if (dc_ == nullptr) return std::nullopt;
  Selection selection(asDc(dc_), logFont(family, bold ? FW_BOLD : FW_NORMAL, italic));
  if (!selection.selected()) return std::nullopt;
  wchar_t name[LF_FACESIZE] = {};
  TEXTMETRICW metrics{};
  if (GetTextFaceW(asDc(dc_), LF_FACESIZE, name) == 0 || !GetTextMetricsW(asDc(dc_), &metrics)) return std::nullopt;
  // A mapped raster face is rejected, as only TrueType or vector faces count here.
  if ((metrics.tmPitchAndFamily & TMPF_TRUETYPE) == 0 && (metrics.tmPitchAndFamily & TMPF_VECTOR) == 0) {
    return std::nullopt;
  }
  return GdiFace{sys::utf8FromWide(name), static_cast<int>(metrics.tmWeight), metrics.tmItalic != 0};
}

std::optional<SystemFaceData> GdiFonts::faceData(const GdiFace& face) {
  if (dc_ == nullptr) return std::nullopt;
  const HDC dc = asDc(dc_);
  Selection selection(dc, logFont(face.family, face.weight, face.italic));
  if (!selection.selected()) return std::nullopt;
  // A face of a collection: the whole file, since its tables' offsets count from the file's start.
  DWORD table = kCollectionTable;
  DWORD size = GetFontData(dc, table, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) {
    table = 0;
    size = GetFontData(dc, table, 0, nullptr, 0);
  }
  // A face needs a nonzero size within kMaxFaceBytes.
  if (size == GDI_ERROR || size == 0 || size > kMaxFaceBytes) return std::nullopt;
  auto bytes = std::make_shared<std::vector<unsigned char>>(size);
  if (GetFontData(dc, table, 0, bytes->data(), size) != size) return std::nullopt;
  SystemFaceData data{bytes, 0};
  if (table != kCollectionTable) return data;
  // Which face of the collection GDI selected: the one whose table directory (what GetFontData
  // gives from the selected face's start) lies at one of the header's offsets.
  if (size < 12) return std::nullopt;
  // Number of faces in the collection, from byte 8 of its header.
  const std::uint32_t count = bigEndian32(bytes->data() + 8);
  unsigned char head[12];
  if (GetFontData(dc, 0, 0, head, sizeof head) != sizeof head) return std::nullopt;
  // The selected face's offset table is 12 bytes with its table count at bytes 4 and 5, then 16
  // bytes per table: 10 tables give 12 + 160 = 172 bytes.
  const DWORD directorySize = 12 + 16 * ((DWORD(head[4]) << 8) | head[5]);
  std::vector<unsigned char> directory(directorySize);
  if (GetFontData(dc, 0, 0, directory.data(), directorySize) != directorySize) return std::nullopt;
  // The face offsets follow from byte 12, 4 bytes each; the loop also stops where the file ends.
  for (std::uint32_t i = 0; i < count && 12 + 4 * std::size_t(i) + 4 <= size; ++i) {
    const std::uint32_t offset = bigEndian32(bytes->data() + 12 + 4 * std::size_t(i));
    if (offset <= size && size - offset >= directorySize &&
        std::memcmp(bytes->data() + offset, directory.data(), directorySize) == 0) {
      data.index = static_cast<int>(i);
      return data;
    }
  }
  return std::nullopt;
}

CharacterRanges GdiFonts::characterRanges(const GdiFace& face) {
  CharacterRanges ranges;
  if (dc_ == nullptr) return ranges;
  const HDC dc = asDc(dc_);
  Selection selection(dc, logFont(face.family, face.weight, face.italic));
  if (!selection.selected()) return ranges;
  // GetFontUnicodeRanges covers only the basic plane; with no buffer it gives the bytes needed.
  const DWORD size = GetFontUnicodeRanges(dc, nullptr);
  if (size >= sizeof(GLYPHSET)) {
    std::vector<unsigned char> buffer(size);
    auto* set = reinterpret_cast<GLYPHSET*>(buffer.data());
    if (GetFontUnicodeRanges(dc, set) == size) {
      for (DWORD i = 0; i < set->cRanges; ++i) {
        const WCRANGE& range = set->ranges[i];
        // Each range is wcLow to wcLow plus cGlyphs - 1: wcLow 0x20 with 95 glyphs gives 0x20 to
        // 0x7E.
        if (range.cGlyphs > 0) ranges.emplace_back(range.wcLow, char32_t(range.wcLow) + range.cGlyphs - 1);
      }
    }
  }
  // Beyond the basic plane, the face's own character map says (its 'cmap' table alone).
  const DWORD cmapSize = GetFontData(dc, kCmapTable, 0, nullptr, 0);
  if (cmapSize != GDI_ERROR && cmapSize > 0 && cmapSize <= kMaxFaceBytes) {
    std::vector<unsigned char> cmap(cmapSize);
    if (GetFontData(dc, kCmapTable, 0, cmap.data(), cmapSize) == cmapSize) {
      for (const auto& range : supplementaryRanges(cmap)) ranges.push_back(range);
    }
  }
  // Ranges from both sources are sorted together but not merged.
  std::sort(ranges.begin(), ranges.end());
  return ranges;
}

std::vector<std::string> fontSubstitutes(std::string_view family) {
  std::vector<std::string> out;
  const KeyPtr key = openKey(HKEY_LOCAL_MACHINE, kFontSubstitutesKey);
  if (!key) return out;
  const auto values = textValues(key.get());
  std::wstring name = sys::wideFromUtf8(family);
  // A substitute may itself be substituted; a loop in the registry ends the chain.
  for (int hop = 0; hop < 4; ++hop) {
    // Value names are matched after dropping their ",charset" endings.
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const auto& value) { return sameName(baseName(value.first), name); });
    if (it == values.end()) break;
    const std::wstring next(baseName(it->second));
    if (next.empty() || sameName(next, name)) break;
    const std::string text = sys::utf8FromWide(next);
    // A name seen before ends the chain: with A substituted by B and B by A, asking for A gives B,
    // then A, then stops on finding B already listed.
    if (std::find(out.begin(), out.end(), text) != out.end()) break;
    out.push_back(text);
    name = next;
  }
  return out;
}

std::vector<FontLink> fontLinks(std::string_view family) {
  std::vector<FontLink> out;
  const KeyPtr key = openKey(HKEY_LOCAL_MACHINE, kSystemLinkKey);
  if (!key) return out;
  const std::wstring name = sys::wideFromUtf8(family);
  for (const auto& [valueName, text] : textValues(key.get())) {
    if (!sameName(valueName, name)) continue;
    // "FILE.TTC,Family[,scaling...]" entries, one per NUL-separated string.
    std::wstring_view rest(text);
    while (!rest.empty()) {
      const std::wstring_view entry = rest.substr(0, std::min(rest.find(L'\0'), rest.size()));
      // Steps past the entry and its NUL, or to the end when the last entry has none.
      rest.remove_prefix(std::min(entry.size() + 1, rest.size()));
      const size_t comma = entry.find(L',');
      FontLink link;
      link.file = sys::utf8FromWide(baseName(entry));
      // The file is the text before the first comma and the family the text between the first and
      // second commas: "X.TTC,Y,128,96" gives X.TTC and Y, the scaling numbers unused.
      if (comma != std::wstring_view::npos) link.family = sys::utf8FromWide(baseName(entry.substr(comma + 1)));
      if (!link.file.empty() || !link.family.empty()) out.push_back(std::move(link));
    }
    // Only the first value named after the family is read.
    break;
  }
  return out;
}

std::vector<std::filesystem::path> userFontFiles(const std::filesystem::path& userFontFolder) {
  std::vector<std::filesystem::path> files;
  const KeyPtr key = openKey(HKEY_CURRENT_USER, kUserFontsKey);
  if (!key) return files;
  for (const auto& [name, text] : textValues(key.get())) {
    if (text.empty()) continue;
    std::filesystem::path file(text);
    // A bare file name is taken as lying in userFontFolder; a value with a folder is used as it
    // stands, and value names are ignored.
    if (!file.has_parent_path()) file = userFontFolder / file;
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace gdi::win32
