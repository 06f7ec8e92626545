// The font resolver on Windows: a catalog of every face in the font folders, read once with
// FreeType when the first question needs it. The folders are those named by ALBUMORA_FONT_DIRS
// (separated by ';', looked in first: tests and wine reach Debian's fonts this way), then the
// system's font folder and the user's own.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <system_error>
#include <type_traits>

#include "platform/gdi/font_file_stream.h"
#include "platform/gdi/font_resolver.h"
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
  if (auto local = knownFolder(FOLDERID_LocalAppData)) folders.push_back(*local / "Microsoft" / "Windows" / "Fonts");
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

}  // namespace

struct FontResolver::State {
  FaceOpener openFace;
  bool scanned = false;
  std::vector<ResolvedFace> faces;  // in fallback order

  void scan() {
    if (scanned) return;
    scanned = true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
    for (const fs::path& folder : fontFolders()) {
      std::error_code error;
      for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
           !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isFontFile(it->path())) add(library, sys::utf8FromPath(it->path()));
      }
    }
    FT_Done_FreeType(library);
    std::stable_sort(faces.begin(), faces.end(), [](const ResolvedFace& a, const ResolvedFace& b) {
      return fallbackRank(a.family) < fallbackRank(b.family);
    });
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
  if (auto face = findFamily(substituteFamilies(""), bold, italic)) return face;
  if (state_->faces.empty()) return std::nullopt;
  return state_->faces.front();
}

std::optional<ResolvedFace> FontResolver::faceWithCharacter(char32_t c, bool bold, bool italic) {
  state_->scan();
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
