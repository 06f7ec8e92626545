// The font resolver on Windows: a catalog of every face the system has, made once when the
// first question needs it. The faces in font files come first, read with FreeType: the folders
// named by ALBUMORA_FONT_DIRS (separated by ';', looked in first), the system's font folder,
// the user's own and the user's fonts the registry lists. Then every face GDI knows that no
// file gave: the system may serve faces from elsewhere (wine serves its host's fonts through
// GDI alone), and their bytes come from GDI. The system's font substitutes and font links
// answer for a family or a character the faces lack, and a request nothing answers is drawn
// with the face GDI maps it to.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <tuple>
#include <type_traits>

#include "platform/gdi/font_file_stream.h"
#include "platform/gdi/font_resolver.h"
#include "platform/gdi/system_fonts_win32.h"
#include "platform/system/utf8_path.h"
#include "platform/system/wide_text.h"

namespace gdi {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> knownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::optional<fs::path> folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = fs::path(path);
  CoTaskMemFree(path);
  return folder;
}

std::optional<fs::path> userFontFolder() {
  if (auto local = knownFolder(FOLDERID_LocalAppData)) return *local / "Microsoft" / "Windows" / "Fonts";
  return std::nullopt;
}

std::vector<fs::path> fontFolders() {
  std::vector<fs::path> folders;
  if (const wchar_t* named = _wgetenv(L"ALBUMORA_FONT_DIRS"); named != nullptr) {
    std::wstring_view list(named);
    while (!list.empty()) {
      const size_t end = std::min(list.find(L';'), list.size());
      if (end > 0) folders.emplace_back(list.substr(0, end));
      list.remove_prefix(std::min(end + 1, list.size()));
    }
  }
  if (auto system = knownFolder(FOLDERID_Fonts)) folders.push_back(*system);
  if (auto user = userFontFolder()) folders.push_back(*user);
  return folders;
}

bool isFontFile(const fs::path& path) {
  std::wstring extension = path.extension().wstring();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
  return extension == L".ttf" || extension == L".ttc" || extension == L".otf" || extension == L".otc";
}

// Rank of a face in the order fallbacks are tried: the default sans families, then the Chinese
// ones, then everything else.
int fallbackRank(const std::string& family) {
  const std::vector<std::string> sans = substituteFamilies("Arial");
  for (size_t i = 0; i < sans.size(); ++i) {
    if (sameFontFamily(sans[i], family)) return static_cast<int>(i);
  }
  const std::vector<std::string>& cjk = cjkFamilies();
  for (size_t i = 0; i < cjk.size(); ++i) {
    if (sameFontFamily(cjk[i], family)) return 100 + static_cast<int>(i);
  }
  return 1000;
}

// The name a face GDI serves without a file goes by: no file can have it ('|' is not allowed
// in Windows file names).
std::string systemFacePath(const win32::GdiFace& face) {
  return "gdi:" + face.family + "|" + std::to_string(face.weight) + (face.italic ? "|italic" : "");
}

bool isBold(int weight) { return weight >= FW_SEMIBOLD; }

// The style of a request a weight stands closest to.
int weightDistance(const win32::GdiFace& face) { return std::abs(face.weight - (isBold(face.weight) ? FW_BOLD : FW_NORMAL)); }

bool inRanges(const win32::CharacterRanges& ranges, char32_t c) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                             [](char32_t value, const auto& range) { return value < range.first; });
  return it != ranges.begin() && c <= std::prev(it)->second;
}

bool sameFileName(const std::string& path, const std::string& fileName) {
  return sameFontFamily(sys::utf8FromPath(sys::pathFromUtf8(path).filename()), fileName);
}

}  // namespace

struct FontResolver::State {
  // A face GDI serves without a file, and its characters once they were asked for.
  struct SystemFace {
    win32::GdiFace gdi;
    std::optional<win32::CharacterRanges> ranges;
  };

  FaceOpener openFace;
  bool scanned = false;
  std::vector<ResolvedFace> faces;  // in fallback order
  std::map<std::string, SystemFace> systemFaces;  // by path
  std::map<std::tuple<std::string, bool, bool>, std::vector<ResolvedFace>> links;  // linked() by family and style
  std::vector<std::string> dialogFamilies;  // the system's dialog font and its substitutes, once asked
  win32::GdiFonts gdi;

  void scan() {
    if (scanned) return;
    scanned = true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
    std::set<std::string> files;
    auto addFile = [&](const fs::path& file) {
      if (isFontFile(file) && files.insert(sys::utf8FromPath(file)).second) add(library, sys::utf8FromPath(file));
    };
    for (const fs::path& folder : fontFolders()) {
      std::error_code error;
      for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
           !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) addFile(it->path());
      }
    }
    if (auto folder = userFontFolder()) {
      std::error_code error;
      for (const fs::path& file : win32::userFontFiles(*folder)) {
        if (fs::is_regular_file(file, error)) addFile(file);
      }
    }
    FT_Done_FreeType(library);
    addSystemFaces();
    std::stable_sort(faces.begin(), faces.end(), [](const ResolvedFace& a, const ResolvedFace& b) {
      return fallbackRank(a.family) < fallbackRank(b.family);
    });
  }

  // The faces GDI knows in a family and style no file gave, the weight nearest the style's first.
  void addSystemFaces() {
    std::set<std::tuple<std::string, bool, bool>> known;
    auto styleKey = [](const std::string& family, bool bold, bool italic) {
      std::string lower(family);
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return std::make_tuple(lower, bold, italic);
    };
    for (const ResolvedFace& face : faces) known.insert(styleKey(face.family, face.bold, face.italic));
    std::vector<win32::GdiFace> served = gdi.faces();
    std::stable_sort(served.begin(), served.end(), [](const win32::GdiFace& a, const win32::GdiFace& b) {
      return weightDistance(a) < weightDistance(b);
    });
    for (const win32::GdiFace& face : served) {
      if (known.insert(styleKey(face.family, isBold(face.weight), face.italic)).second) faces.push_back(addSystemFace(face));
    }
  }

  ResolvedFace addSystemFace(const win32::GdiFace& face) {
    const std::string path = systemFacePath(face);
    systemFaces.try_emplace(path, SystemFace{face, std::nullopt});
    return ResolvedFace{path, 0, face.family, isBold(face.weight), face.italic};
  }

  // The face GDI maps a request to: the catalog's face of that family and style when there is
  // one, else the face GDI serves.
  std::optional<ResolvedFace> mapped(std::string_view name, bool bold, bool italic) {
    const auto face = gdi.mappedFace(name, bold, italic);
    if (!face) return std::nullopt;
    if (auto known = family(face->family, isBold(face->weight), face->italic)) {
      if (known->bold == isBold(face->weight) && known->italic == face->italic) return known;
    }
    return addSystemFace(*face);
  }

  // The faces the system links to the family, in the link's order.
  const std::vector<ResolvedFace>& linked(std::string_view name, bool bold, bool italic) {
    auto [kept, added] = links.try_emplace(std::make_tuple(std::string(name), bold, italic));
    if (!added) return kept->second;
    std::vector<ResolvedFace>& out = kept->second;
    for (const win32::FontLink& link : win32::fontLinks(name)) {
      std::optional<ResolvedFace> face;
      if (!link.family.empty()) face = family(link.family, bold, italic);
      if (!face && !link.file.empty()) {
        for (const ResolvedFace& candidate : faces) {
          if (!systemFaces.contains(candidate.path) && sameFileName(candidate.path, link.file)) {
            face = candidate;
            break;
          }
        }
      }
      if (face) out.push_back(*face);
    }
    return out;
  }

  // Every face of the file, read through the program's own font stream.
  void add(FT_Library library, const std::string& path) {
    for (FT_Long index = 0, count = 1; index < count; ++index) {
      auto stream = FontFileStream::open(path);
      if (!stream) return;
      FT_Open_Args args{};
      args.flags = FT_OPEN_STREAM;
      args.stream = stream->stream();
      FT_Face face = nullptr;
      if (FT_Open_Face(library, &args, index, &face) != 0) return;
      count = face->num_faces;
      if (face->family_name != nullptr && FT_IS_SCALABLE(face)) {
        faces.push_back({path, static_cast<int>(index), face->family_name,
                         (face->style_flags & FT_STYLE_FLAG_BOLD) != 0, (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0});
      }
      FT_Done_Face(face);
    }
  }

  // The face of the family closest to the style: the exact style, else the one that differs
  // least (the regular face drawn emboldened or slanted is better than none).
  std::optional<ResolvedFace> family(std::string_view name, bool bold, bool italic) const {
    const ResolvedFace* best = nullptr;
    int bestDistance = 3;
    for (const ResolvedFace& face : faces) {
      if (!sameFontFamily(face.family, name)) continue;
      const int distance = (face.bold != bold ? 2 : 0) + (face.italic != italic ? 1 : 0);
      if (distance < bestDistance) {
        best = &face;
        bestDistance = distance;
      }
    }
    if (best == nullptr) return std::nullopt;
    return *best;
  }

  bool hasCharacter(const ResolvedFace& face, char32_t c) {
    if (c < 0x20) return false;
    // GDI tells the characters of its faces without the faces' bytes.
    if (auto it = systemFaces.find(face.path); it != systemFaces.end()) {
      if (!it->second.ranges) it->second.ranges = gdi.characterRanges(it->second.gdi);
      return inRanges(*it->second.ranges, c);
    }
    if (openFace) {
      FT_Face opened = openFace(face);
      return opened != nullptr && FT_Get_Char_Index(opened, c) != 0;
    }
    return faceFileHasCharacter(face, c);
  }

  // Without an opener of the caller's, the face is opened here for the question and closed.
  bool faceFileHasCharacter(const ResolvedFace& face, char32_t c) {
    if (!ownLibrary) {
      FT_Library library = nullptr;
      if (FT_Init_FreeType(&library) != 0) return false;
      ownLibrary.reset(library);
    }
    const auto stream = FontFileStream::open(face.path);
    if (!stream) return false;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream->stream();
    FT_Face opened = nullptr;
    if (FT_Open_Face(ownLibrary.get(), &args, face.index, &opened) != 0) return false;
    const bool has = FT_Get_Char_Index(opened, c) != 0;
    FT_Done_Face(opened);
    return has;
  }

  struct LibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  };
  std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDone> ownLibrary;
};

FontResolver::FontResolver(std::optional<std::filesystem::path>, FaceOpener openFace)
    : state_(std::make_unique<State>()) {
  state_->openFace = std::move(openFace);
}

FontResolver::~FontResolver() = default;

void FontResolver::save() {}

bool FontResolver::fontconfigStarted() const { return state_->scanned; }

std::optional<ResolvedFace> FontResolver::findFamily(const std::vector<std::string>& families, bool bold,
                                                     bool italic) {
  state_->scan();
  for (const std::string& name : families) {
    if (auto face = state_->family(name, bold, italic)) {
      face->family = name;
      return face;
    }
  }
  return std::nullopt;
}

std::optional<ResolvedFace> FontResolver::bestMatch(std::string_view family, bool bold, bool italic) {
  state_->scan();
  if (!family.empty()) {
    if (auto face = state_->family(family, bold, italic)) return face;
  }
  // What the system draws such a request with.
  if (auto face = state_->mapped(family, bold, italic)) return face;
  if (auto face = findFamily(substituteFamilies(""), bold, italic)) return face;
  if (state_->faces.empty()) return std::nullopt;
  return state_->faces.front();
}

std::vector<std::string> FontResolver::candidateFamilies(std::string_view fontName) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& family) {
    if (family.empty()) return;
    if (std::none_of(out.begin(), out.end(), [&](const std::string& f) { return sameFontFamily(f, family); })) {
      out.push_back(family);
    }
  };
  // The font itself where the system has it, then what the system puts in its place, then the
  // families that stand in for it elsewhere.
  std::string name(fontName);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  add(name);
  for (const std::string& substitute : win32::fontSubstitutes(name)) add(substitute);
  for (const std::string& family : substituteFamilies(name)) add(family);
  return out;
}

std::optional<SystemFaceData> FontResolver::systemFaceData(const ResolvedFace& face) {
  const auto it = state_->systemFaces.find(face.path);
  if (it == state_->systemFaces.end()) return std::nullopt;
  return state_->gdi.faceData(it->second.gdi);
}

std::optional<ResolvedFace> FontResolver::faceWithCharacter(char32_t c, bool bold, bool italic,
                                                            std::string_view linkedFrom) {
  state_->scan();
  // The faces the system links to the family that lacks the character, then those it links to
  // its dialog font.
  std::vector<std::string> linkers;
  if (!linkedFrom.empty()) linkers.emplace_back(linkedFrom);
  if (state_->dialogFamilies.empty()) state_->dialogFamilies = candidateFamilies("MS Shell Dlg");
  linkers.insert(linkers.end(), state_->dialogFamilies.begin(), state_->dialogFamilies.end());
  for (const std::string& linker : linkers) {
    for (const ResolvedFace& face : state_->linked(linker, bold, italic)) {
      if (state_->hasCharacter(face, c)) return face;
    }
  }
  // Faces of the wanted style first, then any.
  for (int pass = 0; pass < 2; ++pass) {
    for (const ResolvedFace& face : state_->faces) {
      if (pass == 0 && (face.bold != bold || face.italic != italic)) continue;
      if (state_->hasCharacter(face, c)) return face;
    }
  }
  return std::nullopt;
}

}  // namespace gdi
