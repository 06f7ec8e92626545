// Windows only: the fonts the system itself knows, asked through GDI and the registry. A
// system may hold faces outside every font folder the program could read (wine serves its
// host's fonts through GDI alone; Windows loads per-user fonts listed in the registry), so the
// font resolver asks here for the faces GDI can draw, their bytes (GetFontData), the face GDI
// maps a request to, and the system's font substitutes and font links.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/font_resolver.h"

namespace gdi::win32 {

// A face as GDI names it: a request for this family, weight and slant selects it.
struct GdiFace {
  std::string family;
  int weight = 400;  // 100..900; 600 and above count as bold
  bool italic = false;
  friend bool operator==(const GdiFace&, const GdiFace&) = default;
};

using CharacterRanges = std::vector<std::pair<char32_t, char32_t>>;

// GDI's fonts through a memory device context of its own. Not thread-safe.
class GdiFonts {
 public:
  GdiFonts();
  ~GdiFonts();
  GdiFonts(const GdiFonts&) = delete;
  GdiFonts& operator=(const GdiFonts&) = delete;

  // Every outline face GDI can enumerate, one per family and style (the vertical '@' families
  // left out), in GDI's order.
  std::vector<GdiFace> faces();
  // The face GDI selects for a request of the family and style (an empty family asks for its
  // default), with the family it really has; std::nullopt when it selects none.
  std::optional<GdiFace> mappedFace(std::string_view family, bool bold, bool italic);
  // The bytes of the face a request for face selects: the whole collection with the face's
  // index in it when the face belongs to one. std::nullopt when GDI holds no outline data
  // for it (a bitmap font, or a face gone since).
  std::optional<SystemFaceData> faceData(const GdiFace& face);
  // The characters of the face, as sorted ranges: those of the basic plane as GDI reports
  // them, the others from the face's character map.
  CharacterRanges characterRanges(const GdiFace& face);

 private:
  struct Selection;
  void* dc_ = nullptr;  // HDC
};

// The system's substitutes for a family (FontSubstitutes, followed while they lead on), nearest
// first; empty when it has none.
std::vector<std::string> fontSubstitutes(std::string_view family);

// One face the system links to a family for the characters the family lacks
// (FontLink\SystemLink): a file name, with the face's family when the entry names it.
struct FontLink {
  std::string file;
  std::string family;
};
std::vector<FontLink> fontLinks(std::string_view family);

// The font files installed for the user alone, as the registry lists them (HKCU's Fonts key;
// a name without a folder lies in the user's font folder).
std::vector<std::filesystem::path> userFontFiles(const std::filesystem::path& userFontFolder);

}  // namespace gdi::win32
