#include "app/safe_path_component.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using app::safePathComponent;

TEST(SafePathComponentTest, KeepsOrdinaryNamesAndNeutralisesHostileOnes) {
  const struct {
    std::string text;
    std::string safe;
  } cases[] = {
      {"123456789", "123456789"},
      {"桃花 2008 (春天)", "桃花 2008 (春天)"},
      {"V11aBc-_.~", "V11aBc-_.~"},
      {"", ""},
      {".", "_"},
      {"..", "__"},
      {"...", "___"},
      {"album. . ", "album____"},
      {"a.b", "a.b"},
      {".hidden", "_hidden"},
      {"../../etc/passwd", "___.._etc_passwd"},
      {"../../escape", "___.._escape"},
      {"a..b", "a..b"},
      {"a\\b/c", "a_b_c"},
      {"/", "_"},
      {"x:y*z?\"<>|", "x_y_z_____"},
      {std::string("a\0b\tc\nd\x7F", 8), "a_b_c_d_"},
      {"\xC2\x85next-line", "_next-line"},
      {"bad\xFFutf8\xE6\x88", "bad_utf8__"},
      {"\xC0\xAF", "__"},  // an overlong '/' is no separator, just invalid
      // Characters that turn the writing direction round would show the name reordered.
      {"gpj.\u202Eexe", "gpj._exe"},
      {"\u2066a\u2067b\u2068c\u2069\u200E\u200F\u061C\u202A\u202B\u202C\u202D", "_a_b_c________"},
      {"\u200D\u00AD\u2028", "\u200D\u00AD\u2028"},  // joiners, soft hyphens and separators stay
  };
  for (const auto& c : cases) EXPECT_EQ(safePathComponent(c.text), c.safe) << c.text;
}

// No name begins with a dot, with the program's tail or without: dots that begin it become
// '_', as "." and ".." always did ("__3.jpg" stays what it was).
TEST(SafePathComponentTest, NoNameBeginsWithADot) {
  const struct {
    std::string text, tail, safe;
  } cases[] = {
      {"..", "3.jpg", "__3.jpg"},
      {".", "12.jpg", "_12.jpg"},
      {"...", "3.jpg", "___3.jpg"},
      {".._.._x", "4.jpg", "___.._x4.jpg"},
      {"", ".jpg", "_jpg"},
      {".config", " (2)", "_config (2)"},
      {"a.", "1.jpg", "a.1.jpg"},
  };
  for (const auto& c : cases) {
    const std::string safe = safePathComponent(c.text, c.tail);
    EXPECT_EQ(safe, c.safe) << c.text << c.tail;
    EXPECT_FALSE(safe.starts_with('.')) << c.text << c.tail;
  }
}

// Names Windows takes for devices get a leading '_', with their tail or without; names that
// only begin like one stay.
TEST(SafePathComponentTest, ReservedDeviceNamesGetALeadingUnderscore) {
  const struct {
    std::string text, tail, safe;
  } cases[] = {
      {"CON", "", "_CON"},
      {"con", " (2)", "con (2)"},
      {"Aux.tar.gz", "", "_Aux.tar.gz"},
      {"nul ", ".x", "_nul .x"},
      {"COM", "1.jpg", "_COM1.jpg"},
      {"lpt", "0.jpg", "_lpt0.jpg"},
      {"LPT³", "", "_LPT³"},
      {"PRN", "", "_PRN"},
      {"COM1x", "", "COM1x"},
      {"COM", "10.jpg", "COM10.jpg"},
      {"CONSOLE", "", "CONSOLE"},
      {"CON_", "", "CON_"},
      {"CON.", "", "CON_"},
      {"xCON", "", "xCON"},
      {"¹COM", "", "¹COM"},
  };
  for (const auto& c : cases) EXPECT_EQ(safePathComponent(c.text, c.tail), c.safe) << c.text << c.tail;
}

// The tail is kept whole and the text is cut so that the whole name fits, the leading '_' of a
// reserved name included.
TEST(SafePathComponentTest, TheTailIsKeptWholeWithinTheBound) {
  const std::string cut = safePathComponent(std::string(300, 'x'), " (2)");
  EXPECT_EQ(cut, std::string(251, 'x') + " (2)");
  const std::string reserved = safePathComponent("CON." + std::string(300, 'x'), "7.jpg");
  EXPECT_EQ(reserved.size(), 255u);
  EXPECT_EQ(reserved, "_CON." + std::string(245, 'x') + "7.jpg");
  EXPECT_EQ(safePathComponent("Sunset.", "1.jpg"), "Sunset.1.jpg");
}

TEST(SafePathComponentTest, CutsLongNamesAtACharacterBoundary) {
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "花";  // 300 bytes
  const std::string cut = safePathComponent(chinese);
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_EQ(cut, chinese.substr(0, 255));
  EXPECT_EQ(safePathComponent(chinese, "", 10), chinese.substr(0, 9));
  EXPECT_EQ(safePathComponent(std::string(300, 'a')).size(), 255u);
}

// The names really stay inside their folder: every hostile name creates a file directly in it.
TEST(SafePathComponentTest, FilesLandInsideTheirFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("albumora_safe_path_test_" + std::to_string(::getpid())) / "album";
  fs::remove_all(folder.parent_path());
  fs::create_directories(folder);
  const std::string names[] = {"..", ".", "../escape", "a/b", "/abs", std::string(400, 'x'), "\nx", "相册\\..\\x"};
  for (const auto& name : names) {
    const std::string safe = safePathComponent(name + "1.jpg");
    ASSERT_FALSE(safe.empty());
    std::ofstream(folder / safe) << "x";
    EXPECT_TRUE(fs::exists(folder / safe)) << name;
    EXPECT_EQ(fs::path(folder / safe).parent_path(), folder) << name;
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, std::size(names));
  std::size_t outside = 0;
  for (const auto& entry : fs::directory_iterator(folder.parent_path())) outside += entry.path() != folder ? 1 : 0;
  EXPECT_EQ(outside, 0u);
  fs::remove_all(folder.parent_path());
}

}  // namespace
