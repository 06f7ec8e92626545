// Finding font files for the platform's font names. Windows font names ("Arial", "MS Sans
// Serif", "宋体", ...) are mapped to families that exist here (metric-compatible ones where they
// exist) and looked up in the system's fonts. On Linux that is fontconfig, whose answers are
// kept in a file between runs (font_choice_file.h): fontconfig starts only for a question no
// kept answer covers (font_resolver_posix.cpp). On Windows it is a catalog of the font folders
// and of the faces GDI knows, with the system's substitutes and font links
// (font_resolver_win32.cpp). Not thread-safe: FontLibrary serialises calls.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// A font file (and face index within it) with the family and style it really has.
struct ResolvedFace {
  std::string path;
  int index = 0;
  std::string family;
  bool bold = false;    // as fontconfig reports it (its configuration may claim a made-up style)
  bool italic = false;
  friend bool operator==(const ResolvedFace&, const ResolvedFace&) = default;
};

// The bytes of a face the system serves from its memory rather than from a file the program
// can name (on Windows, a face known only to GDI), for FreeType's FT_New_Memory_Face. The bytes
// must stay alive as long as any face opened on them.
struct SystemFaceData {
  std::shared_ptr<const std::vector<unsigned char>> bytes;
  int index = 0;  // of the face within the bytes (a collection holds several)
};

// The families to try for a platform font name, most wanted first. Unknown names are tried
// as they are, then as the default sans family.
std::vector<std::string> substituteFamilies(std::string_view fontName);
// The families that cover Chinese text, most wanted first.
const std::vector<std::string>& cjkFamilies();
// Whether the name is one of the Chinese platform fonts (宋体, SimSun, 微软雅黑, ...).
bool isCjkFontName(std::string_view fontName);
// Whether two family names are the same family (ASCII letters compared without case).
bool sameFontFamily(std::string_view a, std::string_view b);

class FontResolver {
 public:
  // The opened FreeType face of a resolved file (nullptr when it cannot be opened), owned by
  // the caller. With it, the kept fallback order is answered from each face's character map.
  using FaceOpener = std::function<FT_Face(const ResolvedFace&)>;

  // Keeps answers in cacheFile (none when std::nullopt). Nothing is read and fontconfig is not
  // started until the first question; every question throws std::runtime_error when it
  // needs fontconfig and fontconfig cannot be initialised.
  explicit FontResolver(std::optional<std::filesystem::path> cacheFile = std::nullopt, FaceOpener openFace = {});
  // Writes the answers to the cache file when new ones were added (best effort, silent).
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // The families to try for a platform font name, most wanted first: substituteFamilies(), and
  // on Windows the name itself and the system's substitutes for it before them.
  std::vector<std::string> candidateFamilies(std::string_view fontName);
  // The first of families that fontconfig really has, in the wanted style when it has that
  // style; std::nullopt when it has none of them.
  std::optional<ResolvedFace> findFamily(const std::vector<std::string>& families, bool bold, bool italic);
  // Whatever fontconfig would draw the family with (its own substitutes and default), or
  // std::nullopt when there is no font at all.
  std::optional<ResolvedFace> bestMatch(std::string_view family, bool bold, bool italic);
  // A face that has a glyph for c, or std::nullopt when no installed face has one. On Windows
  // the faces the system links to linkedFrom (the family that lacks c) are tried first.
  std::optional<ResolvedFace> faceWithCharacter(char32_t c, bool bold, bool italic, std::string_view linkedFrom = {});
  // The bytes of a face this resolver named that has no file (std::nullopt for a face read
  // from its path, and whenever the system no longer has the face).
  std::optional<SystemFaceData> systemFaceData(const ResolvedFace& face);

  // Whether the system's font catalog (fontconfig, or the font folders on Windows) was needed
  // so far.
  bool fontconfigStarted() const;
  // Writes new answers to the cache file now; the destructor does it otherwise.
  void save();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gdi
