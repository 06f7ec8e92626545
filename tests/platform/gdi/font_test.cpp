// Fonts: which files the platform names resolve to, the height rules, metrics, measuring,
// the Chinese fallback face and UTF-8 decoding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/font_file_stream.h"
#include "platform/gdi/font_library.h"
#include "platform/gdi/font_resolver.h"
#include "platform/gdi/utf8.h"
#include "tests/support/path_text.h"

namespace gdi {
namespace {

#ifdef _WIN32
// The cases name the Debian font files that draw each text: under wine they read Debian's font
// folder (on drive Z:) as a folder of the program's, whose files come before the faces GDI serves.
const bool kDebianFontFolder = _wputenv(L"ALBUMORA_FONT_DIRS=/usr/share/fonts") == 0;
#endif

std::string fileName(const std::string& path) { return test_support::genericText(sys::pathFromUtf8(path).filename()); }

int inkSum(const GlyphImage& g) {
  int sum = 0;
  for (auto c : g.coverage) sum += c;
  return sum;
}

struct ResolutionCase {
  const char* name;
  bool bold;
  bool italic;
  std::vector<std::string> acceptedFiles;
  bool syntheticBold;
};

TEST(FontResolution, PlatformNamesResolveToTheirStandIns) {
  const std::vector<ResolutionCase> cases = {
      {"Arial", false, false, {"LiberationSans-Regular.ttf"}, false},
      {"arial", false, false, {"LiberationSans-Regular.ttf"}, false},
      {"Arial", true, false, {"LiberationSans-Bold.ttf"}, false},
      {"Arial", false, true, {"LiberationSans-Italic.ttf"}, false},
      {"Arial", true, true, {"LiberationSans-BoldItalic.ttf"}, false},
      {"MS Sans Serif", false, false, {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}, false},
      {"Microsoft Sans Serif", false, false, {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}, false},
      {"Tahoma", false, false, {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}, false},
      {"Times New Roman", false, false, {"LiberationSerif-Regular.ttf"}, false},
      {"Courier New", false, false, {"LiberationMono-Regular.ttf"}, false},
      {"宋体", false, false, {"wqy-microhei.ttc"}, false},
      {"SimSun", false, false, {"wqy-microhei.ttc"}, false},
      {"微软雅黑", false, false, {"wqy-microhei.ttc"}, false},
      // The Chinese face has no bold file: the renderer makes it bold.
      {"宋体", true, false, {"wqy-microhei.ttc"}, true},
      // A name nobody has still draws, with the default sans face.
      {"No Such Font 1234", false, false, {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}, false},
  };
  for (const ResolutionCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
    FontSpec fontSpec;
    fontSpec.name = c.name;
    fontSpec.bold = c.bold;
    fontSpec.italic = c.italic;
    const Font font(fontSpec);
    const auto primary = font.face().primary();
    ASSERT_TRUE(primary.has_value());
    const std::string file = fileName(primary->path);
    EXPECT_NE(std::find(c.acceptedFiles.begin(), c.acceptedFiles.end(), file), c.acceptedFiles.end()) << file;
    EXPECT_EQ(primary->syntheticBold, c.syntheticBold);
    EXPECT_FALSE(primary->syntheticItalic);
  }
}

TEST(FontResolution, ChineseInALatinFontComesFromTheChineseFace) {
  const Font arial(FontSpec{"Arial", 14});
  const auto latin = arial.face().sourceFor(U'A');
  const auto chinese = arial.face().sourceFor(U'相');
  ASSERT_TRUE(latin && chinese);
  EXPECT_EQ(fileName(latin->path), "LiberationSans-Regular.ttf");
  EXPECT_EQ(fileName(chinese->path), "wqy-microhei.ttc");

  // A character no installed face has gets the missing-glyph box; the Chinese character
  // must be a real glyph, not that box.
  const char32_t missing = 0x10FFFD;
  ASSERT_FALSE(arial.face().sourceFor(missing).has_value());
  const GlyphImage& box = arial.face().glyph(missing);
  const GlyphImage& xiang = arial.face().glyph(U'相');
  EXPECT_GT(inkSum(box), 0);
  EXPECT_GT(inkSum(xiang), inkSum(box));
  EXPECT_NE(xiang.coverage, box.coverage);
}

TEST(FontResolution, OtherCharactersComeFromAnyFaceThatHasThem) {
  // Whatever fontconfig knows to have a character is used for it: symbols that neither the
  // main nor the Chinese face has (present here when DejaVu is installed) and, for every
  // character, the face that draws it really has it.
  const Font arial(FontSpec{"Arial", 14});
  FontResolver resolver;
  for (char32_t c : {U'☀', U'♞', U'∰', U'ก', U'Ж', U'→'}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    const auto expected = resolver.faceWithCharacter(c, false, false);
    const auto source = arial.face().sourceFor(c);
    EXPECT_EQ(source.has_value(), expected.has_value());
    if (source && fileName(source->path) != "LiberationSans-Regular.ttf" &&
        fileName(source->path) != "wqy-microhei.ttc") {
      EXPECT_EQ(source->path, expected->path);
    }
  }
}

TEST(FontResolution, BoldChineseIsSynthesisedAndDarker) {
  const Font regular(FontSpec{"Arial", 14});
  FontSpec boldSpec{"Arial", 14};
  boldSpec.bold = true;
  const Font bold(boldSpec);
  const auto source = bold.face().sourceFor(U'载');
  ASSERT_TRUE(source.has_value());
  EXPECT_TRUE(source->syntheticBold);
  EXPECT_GT(inkSum(bold.face().glyph(U'载')), inkSum(regular.face().glyph(U'载')) * 11 / 10);
  EXPECT_EQ(bold.face().glyph(U'载').advance, regular.face().glyph(U'载').advance + 1);

  FontSpec italicSpec{"宋体", -12};
  italicSpec.italic = true;
  const Font italic(italicSpec);
  EXPECT_TRUE(italic.face().sourceFor(U'相')->syntheticItalic);
}

// Faces read their files instead of mapping them: a mapping drew the kernel's read-around
// window of the file into the process with every glyph.
TEST(FontFiles, FacesReadTheirFilesWithoutMappingThem) {
  const Font arial(FontSpec{"Arial", 14});
  const auto chinese = arial.face().sourceFor(U'相');
  ASSERT_TRUE(chinese);
  EXPECT_GT(inkSum(arial.face().glyph(U'相')), 0);
  EXPECT_GT(inkSum(arial.face().glyph(U'A')), 0);
  std::ifstream maps("/proc/self/maps");
  ASSERT_TRUE(maps);
  for (std::string line; std::getline(maps, line);) {
    EXPECT_EQ(line.find(".ttf"), std::string::npos) << line;
    EXPECT_EQ(line.find(".ttc"), std::string::npos) << line;
  }
}

TEST(FontFiles, UnreadableFilesGiveNoFace) {
  const auto folder = std::filesystem::temp_directory_path() / ("font-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const Font arial(FontSpec{"Arial", 14});
  const auto real = arial.face().sourceFor(U'A');
  ASSERT_TRUE(real);
  // The first kilobyte of a real font: its table directory names tables past the end.
  std::string head(1024, '\0');
  std::ifstream(real->path, std::ios::binary).read(head.data(), std::streamsize(head.size()));
  std::ofstream(folder / "truncated.ttf", std::ios::binary) << head;
  std::ofstream(folder / "empty.ttf", std::ios::binary).flush();
  std::ofstream(folder / "text.ttf", std::ios::binary) << "not a font at all";

  const auto faceAt = [](const std::string& path, int index) {
    ResolvedFace face;
    face.path = path;
    face.index = index;
    return face;
  };
  FontLibrary library;
  for (const char* name : {"truncated.ttf", "empty.ttf", "text.ttf", "missing.ttf", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(library.face(faceAt(test_support::nativeText(folder / name), 0)), nullptr);
  }
  EXPECT_NE(library.face(faceAt(real->path, 0)), nullptr);
  // A face index the file does not have.
  EXPECT_EQ(library.face(faceAt(real->path, 7)), nullptr);
  std::filesystem::remove_all(folder);
}

// The stream FreeType reads font files through answers every read with the file's bytes:
// small reads from its cached blocks (across block edges, past the file's end), large ones
// straight from the file, seeks within and beyond the file.
TEST(FontFiles, TheStreamReadsWhatTheFileHolds) {
  const auto path = std::filesystem::temp_directory_path() / ("font-stream-" + std::to_string(::getpid()));
  std::string content(10000, '\0');
  std::mt19937 random(7);
  for (char& c : content) c = static_cast<char>(random());
  std::ofstream(path, std::ios::binary) << content;

  auto file = FontFileStream::open(test_support::nativeText(path));
  ASSERT_NE(file, nullptr);
  FT_Stream stream = file->stream();
  ASSERT_EQ(stream->size, content.size());
  EXPECT_EQ(stream->read(stream, content.size(), nullptr, 0), 0UL);  // a seek to the end
  EXPECT_NE(stream->read(stream, content.size() + 1, nullptr, 0), 0UL);
  std::vector<unsigned char> buffer(content.size() + 100);
  for (int i = 0; i < 3000; ++i) {
    const unsigned long offset = random() % (content.size() + 20);
    const unsigned long count = 1 + (i % 10 == 0 ? random() % 9000 : random() % 40);
    const unsigned long expected = offset >= content.size() ? 0 : std::min<unsigned long>(count, content.size() - offset);
    ASSERT_EQ(stream->read(stream, offset, buffer.data(), count), expected) << offset << " " << count;
    ASSERT_EQ(std::memcmp(buffer.data(), content.data() + std::min<std::size_t>(offset, content.size()), expected), 0)
        << offset << " " << count;
  }
  file.reset();  // an open file is not removed on Windows
  std::filesystem::remove(path);
  EXPECT_EQ(FontFileStream::open(test_support::nativeText(path)), nullptr);
  EXPECT_EQ(FontFileStream::open(test_support::nativeText(std::filesystem::temp_directory_path())), nullptr);
}

TEST(FontHeights, NegativeIsTheCharacterHeightPositiveTheCellHeight) {
  for (const char* name : {"Arial", "MS Sans Serif", "Times New Roman", "Courier New", "宋体"}) {
    for (int h : {6, 8, 11, 12, 13, 14, 16, 20, 24, 40, 72}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(h));
      const Font character(FontSpec{name, -h});
      const TextMetrics c = character.metrics();
      EXPECT_EQ(character.face().pixelsPerEm(), h);
      EXPECT_EQ(c.height - c.internalLeading, h);
      EXPECT_EQ(c.ascent + c.descent, c.height);
      EXPECT_GE(c.height, h);

      const Font cell(FontSpec{name, h});
      const TextMetrics m = cell.metrics();
      EXPECT_EQ(m.height, h);
      EXPECT_EQ(m.ascent + m.descent, h);
      EXPECT_EQ(m.internalLeading, h - cell.face().pixelsPerEm());
      EXPECT_LE(cell.face().pixelsPerEm(), h);
      EXPECT_GT(cell.face().pixelsPerEm(), h * 2 / 3);
      EXPECT_GT(m.averageCharWidth, 0);
      EXPECT_GE(m.maxCharWidth, m.averageCharWidth);
    }
  }
}

TEST(FontHeights, ZeroMeansTheDefaultAndHostileHeightsAreBounded) {
  EXPECT_EQ(Font(FontSpec{"Arial", 0}).face().pixelsPerEm(), -FontFace::kDefaultHeight);
  for (int h : {INT32_MIN, -1000000, 1000000, INT32_MAX}) {
    const Font font(FontSpec{"Arial", h});
    EXPECT_LE(font.face().pixelsPerEm(), FontFace::kMaxPixelHeight);
    EXPECT_GT(font.measure("W").cx, 0);
  }
  for (int h : {-1, 1, 2}) {
    const Font tiny(FontSpec{"Arial", h});
    EXPECT_GE(tiny.face().pixelsPerEm(), 1);
    EXPECT_GE(tiny.measure("tiny").cx, 0);
  }
}

TEST(FontMetrics, ArialFourteenLooksLikeThePlatformFont) {
  // Arial at cell height 14: the platform's figures are ascent 11, descent 3, average
  // character width 6; the metric-compatible stand-in must come close.
  const TextMetrics m = Font(FontSpec{"Arial", 14}).metrics();
  EXPECT_EQ(m.height, 14);
  EXPECT_NEAR(m.ascent, 11, 1);
  EXPECT_NEAR(m.descent, 3, 1);
  EXPECT_NEAR(m.averageCharWidth, 6, 1);
  // The same face at character height 14 has a taller cell.
  EXPECT_GT(Font(FontSpec{"Arial", -14}).metrics().height, 14);
}

TEST(FontMeasure, WidthsAddUpAndHeightIsTheCell) {
  const Font font(FontSpec{"Arial", 14});
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"a", "b"}, {"AV", "Wa"}, {"To", "ld"}, {"Album ", "相册"}, {"下载", "出错拉"}, {"", "x"}, {"1,234", ".jpg"}};
  for (const auto& [left, right] : pairs) {
    SCOPED_TRACE(left + "|" + right);
    const Size whole = font.measure(left + right);
    EXPECT_EQ(whole.cx, font.measure(left).cx + font.measure(right).cx);
    EXPECT_EQ(whole.cy, font.metrics().height);
  }
  EXPECT_EQ(font.measure(""), (Size{0, 14}));
  EXPECT_GT(font.measure("W").cx, font.measure("i").cx);
  EXPECT_GT(font.measure("相").cx, font.measure("i").cx);
  // Control characters take no room.
  EXPECT_EQ(font.measure("a\tb\r\n").cx, font.measure("ab").cx);
  // Whole-pixel advances stay near the design widths: Arial's (and its stand-in's) "Hello" is
  // 1479 + 1139 + 455 + 455 + 1139 units of 2048 per em, 29.6 pixels at 13 pixels per em.
  ASSERT_EQ(font.face().pixelsPerEm(), 13);
  EXPECT_NEAR(font.measure("Hello").cx, 29.6, 1.5);
}

TEST(FontMeasure, InvalidUtf8MeasuresAsReplacementCharacters) {
  const Font font(FontSpec{"Arial", 14});
  const int replacement = font.measure("\xEF\xBF\xBD").cx;
  ASSERT_GT(replacement, 0);
  EXPECT_EQ(font.measure("a\xFF" "b").cx, font.measure("ab").cx + replacement);
  EXPECT_EQ(font.measure("\xE4\xB8").cx, replacement);  // truncated 中

  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    std::string bytes(random() % 40, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    const Size size = font.measure(bytes);
    EXPECT_GE(size.cx, 0);
    EXPECT_EQ(size.cy, 14);
  }
}

TEST(FontCache, SameSpecSharesFaceAndThreadsAgree) {
  const Font a(FontSpec{"Tahoma", -13});
  FontSpec underlined{"Tahoma", -13};
  underlined.underline = true;
  const Font b(underlined);
  EXPECT_EQ(&a.face(), &b.face());

  // A fresh font measured from several threads at once: every thread gets the same widths.
  FontSpec fontSpec{"Courier New", -17};
  fontSpec.italic = true;
  const Font fresh(fontSpec);
  const std::string text = "Photo 照片 下载 album 相册 0123456789 ÄÖÜ €";
  std::vector<int> widths(4, -1);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < widths.size(); ++t) {
    threads.emplace_back([&, t] { widths[t] = fresh.measure(text).cx; });
  }
  for (auto& t : threads) t.join();
  for (int w : widths) EXPECT_EQ(w, fresh.measure(text).cx);
}

struct DecodeCase {
  const char* bytes;
  std::u32string expected;
};

TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters) {
  const std::vector<DecodeCase> cases = {
      {"abc", U"abc"},
      {"\xE4\xB8\xAD" "x", U"中x"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\x80", U"\uFFFD"},
      {"\xC0\x80", U"\uFFFD\uFFFD"},              // overlong NUL
      {"\xE4\xB8", U"\uFFFD"},                    // truncated at the end
      {"\xE4\xB8" "a", U"\uFFFDa"},               // truncated before a letter
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
  }
  const std::u32string text = U"Album 相册 \U0001F600";
  EXPECT_EQ(decodeUtf8(encodeUtf8(text)), text);
  EXPECT_EQ(encodeUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace gdi
