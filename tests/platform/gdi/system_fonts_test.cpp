// The system's fonts on Windows: faces GDI knows outside every font folder draw, a family
// nobody has takes the face GDI maps it to, and the registry's font substitutes, font links
// and per-user fonts are followed. Run under wine, whose fresh prefix has no font files of its
// own: the host's fonts reach the program through GDI alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/font_library.h"
#include "platform/gdi/font_resolver.h"
#include "platform/gdi/system_fonts_win32.h"
#include "platform/system/utf8_path.h"
#include "platform/system/wide_text.h"

// After the platform's headers: the Windows headers name some of their constants as macros.
#include <windows.h>

namespace gdi {
namespace {

namespace fs = std::filesystem;

constexpr Pixel kWhite = makePixel(255, 255, 255);

// Only the system's own fonts: no folder named for the program.
class SystemFonts : public ::testing::Test {
 protected:
  SystemFonts() { _wputenv(L"ALBUMORA_FONT_DIRS="); }
};

int inkSum(const GlyphImage& glyph) {
  int sum = 0;
  for (auto c : glyph.coverage) sum += c;
  return sum;
}

int inkedPixels(const Font& font, const std::string& text) {
  Bitmap canvas(200, 40, kWhite);
  DeviceContext dc(canvas);
  dc.setFont(font);
  dc.setTextColor(rgb(0, 0, 0));
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.textOut(4, 4, text);
  int inked = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) inked += canvas.pixelAt(x, y) != kWhite;
  }
  return inked;
}

TEST_F(SystemFonts, ChineseTextDrawsFromAFaceOnlyGdiKnows) {
  const Font song(FontSpec{"宋体", 16});
  // With a character beyond the basic plane (MATHEMATICAL BOLD CAPITAL A), which GDI's own
  // character ranges leave out: the faces' character maps tell who has it.
  for (char32_t c : std::u32string(U"春天的花\U0001D400")) {
    const auto source = song.face().sourceFor(c);
    ASSERT_TRUE(source.has_value()) << "no face has U+" << std::hex << unsigned(c);
    EXPECT_GT(inkSum(song.face().glyph(c)), 0) << std::hex << unsigned(c);
    // No font file holds the face: its bytes came from GDI.
    std::error_code error;
    EXPECT_FALSE(fs::exists(sys::pathFromUtf8(source->path), error)) << source->path;
  }
  // Four characters of some 16 pixels each: well over a hundred inked pixels.
  EXPECT_GT(inkedPixels(song, "春天的花"), 150);
}

TEST_F(SystemFonts, AFamilyNobodyHasTakesTheFaceGdiMapsItTo) {
  const std::string family = "Albumora No Such Family";
  LOGFONTW request{};
  request.lfHeight = -32;
  request.lfWeight = FW_NORMAL;
  request.lfCharSet = DEFAULT_CHARSET;
  request.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  wcscpy(request.lfFaceName, sys::wideFromUtf8(family).c_str());
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirectW(&request);
  HGDIOBJ previous = SelectObject(dc, font);
  wchar_t mapped[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, mapped);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  ASSERT_NE(mapped[0], L'\0');

  const auto library = FontLibrary::instance();
  std::lock_guard lock(library->mutex());
  const auto face = library->resolver().bestMatch(family, false, false);
  ASSERT_TRUE(face.has_value());
  EXPECT_TRUE(sameFontFamily(face->family, sys::utf8FromWide(mapped))) << face->family;
  FT_Face opened = library->face(*face);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(FT_Get_Char_Index(opened, U'A'), 0u);
  EXPECT_GT(inkedPixels(Font(FontSpec{family, 16}), "Albums"), 50);
}

// A registry value that exists for the scope.
class RegistryValue {
 public:
  RegistryValue(HKEY root, const wchar_t* path, std::wstring name, DWORD type, const std::wstring& data)
      : name_(std::move(name)) {
    if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    written_ = RegSetValueExW(key_, name_.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.c_str()), bytes) ==
               ERROR_SUCCESS;
  }
  ~RegistryValue() {
    if (key_ == nullptr) return;
    if (written_) RegDeleteValueW(key_, name_.c_str());
    RegCloseKey(key_);
  }
  RegistryValue(const RegistryValue&) = delete;
  RegistryValue& operator=(const RegistryValue&) = delete;
  bool written() const { return written_; }

 private:
  std::wstring name_;
  HKEY key_ = nullptr;
  bool written_ = false;
};

TEST_F(SystemFonts, TheRegistrysSubstitutesLinksAndUserFontsAreFollowed) {
  FontResolver resolver;
  // Without a link, a family nobody has gets the Chinese face of the fallback order; linked to
  // another face that has the character, it gets that one.
  const std::string linker = "Albumora Linked Sans";
  const auto unlinked = resolver.faceWithCharacter(U'相', false, false, linker);
  ASSERT_TRUE(unlinked.has_value());
  win32::GdiFonts gdiFonts;
  std::string other;
  for (const win32::GdiFace& face : gdiFonts.faces()) {
    if (sameFontFamily(face.family, unlinked->family)) continue;
    for (const auto& [first, last] : gdiFonts.characterRanges(face)) {
      if (first <= U'相' && U'相' <= last) other = face.family;
    }
    if (!other.empty()) break;
  }
  if (other.empty()) GTEST_SKIP() << "the system has a single face with Chinese characters";

  const RegistryValue link(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink",
                           sys::wideFromUtf8(linker), REG_MULTI_SZ,
                           std::wstring(L"NOSUCH.TTC,") + sys::wideFromUtf8(other) + L'\0');
  const RegistryValue substitute(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                                 L"Albumora Substituted", REG_SZ, sys::wideFromUtf8(other));
  if (!link.written() || !substitute.written()) GTEST_SKIP() << "the machine's font settings cannot be written here";
  // Each part of the registry is read when a question first needs it: a resolver of its own.
  FontResolver linked;
  const auto viaLink = linked.faceWithCharacter(U'相', false, false, linker);
  ASSERT_TRUE(viaLink.has_value());
  EXPECT_TRUE(sameFontFamily(viaLink->family, other)) << viaLink->family;
  const auto viaSubstitute = linked.findFamily(linked.candidateFamilies("Albumora Substituted"), false, false);
  ASSERT_TRUE(viaSubstitute.has_value());
  EXPECT_TRUE(sameFontFamily(viaSubstitute->family, other)) << viaSubstitute->family;

  // A font installed for the user alone, in a folder of its own: the registry's entry names its
  // file, which is read instead of the bytes GDI holds for the same face.
  const auto library = FontLibrary::instance();
  std::optional<SystemFaceData> bytes;
  {
    std::lock_guard lock(library->mutex());
    const auto face = library->resolver().findFamily({other}, false, false);
    ASSERT_TRUE(face.has_value());
    bytes = library->resolver().systemFaceData(*face);
  }
  ASSERT_TRUE(bytes.has_value());
  const fs::path folder = fs::temp_directory_path() / ("albumora-user-fonts-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  const bool collection = bytes->bytes->size() >= 4 && std::equal(bytes->bytes->begin(), bytes->bytes->begin() + 4, "ttcf");
  const fs::path file = folder / (collection ? "mine.ttc" : "mine.ttf");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->bytes->data()), static_cast<std::streamsize>(bytes->bytes->size()));
  {
    const RegistryValue userFont(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                                 L"Albumora Test (TrueType)", REG_SZ, file.wstring());
    ASSERT_TRUE(userFont.written());
    FontResolver withUserFont;
    const auto face = withUserFont.findFamily({other}, false, false);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(sys::pathFromUtf8(face->path), file);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace gdi
