// The kept font choices as text: what is written reads back the same, anything else reads as
// nothing; and where the file lives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/font_choice_file.h"
#include "platform/gdi/font_choices.h"
#include "tests/support/scoped_environment.h"

namespace gdi {
namespace {

// Builds choices that touch every part of the text form: an unset, a set and an empty environment
// value, stat records at the edges, family lists with odd names, questions with no answer, and
// fallback lists both filled and empty.
FontChoices sampleChoices() {
  FontChoices choices;
  choices.fontconfigVersion = 21401;
  choices.environment = {{"FONTCONFIG_FILE", std::nullopt}, {"LANG", "C.UTF-8"}, {"XDG_DATA_DIRS", ""}};
  // The second path holds a space and a percent sign, which the text must escape; the third
  // carries a negative number and 18446744073709551615, the largest unsigned 64-bit value, so the
  // writer and reader must keep numbers at both ends exactly.
  choices.paths = {{"/etc/fonts/fonts.conf", true, 1675203848, 0, 2940, 676},
                   {"/home/a b/.fonts%1", false, 0, 0, 0, 0},
                   {"/usr/share/fonts/x.ttf", true, -5, 999999999, 18446744073709551615ull, 7}};
  const ResolvedFace sans{"/usr/share/fonts/Liberation Sans.ttf", 0, "Liberation Sans", false, false};
  const ResolvedFace cjk{"/usr/share/fonts/wqy-microhei.ttc", 1, "文泉驿微米黑", true, false};
  // The family list includes "-" and an empty name, so names that look like the text's own markers
  // must still come back as names.
  choices.families[{{"Liberation Sans", "Arimo", "-", ""}, false, false}] = sans;
  choices.families[{{"No Such"}, true, true}] = std::nullopt;
  choices.matches[{"", false, true}] = cjk;
  choices.matches[{"sans-serif", true, false}] = std::nullopt;
  // The second fallback has three ranges, the last a single code point at 0x10FFFD, the top of
  // Unicode's private planes; the first has none.
  choices.fallbacks[{false, false}] = {{sans, true, {}}, {cjk, false, {{0x20, 0x7E}, {0x4E00, 0x9FA5}, {0x10FFFD, 0x10FFFD}}}};
  // An empty list for bold italic, which the round trip below expects to drop.
  choices.fallbacks[{true, true}] = {};
  return choices;
}

// Writes the sample, reads it back and compares, then writes the read value again.
TEST(FontChoicesText, WhatIsWrittenReadsBackTheSame) {
  const FontChoices choices = sampleChoices();
  const auto text = writeFontChoices(choices);
  ASSERT_TRUE(text.has_value());
  const auto read = readFontChoices(*text);
  ASSERT_TRUE(read.has_value());
  // The empty fallback list of a style leaves no line; every other part comes back.
  FontChoices expected = choices;
  expected.fallbacks.erase({true, true});
  EXPECT_EQ(*read, expected);
  // The second write must match the first byte for byte, so the text depends only on the choices'
  // content.
  EXPECT_EQ(writeFontChoices(*read), text);
}

// A string the text form cannot hold makes writeFontChoices give nothing at all, not a text
// missing that one path.
TEST(FontChoicesText, StringsThatCannotBeKeptRefuseTheWholeText) {
  // The length 3 is given so the string keeps its NUL; built from the literal alone it would end
  // at "a". The other string is one byte over kMaxFontChoicesText.
  for (const std::string& bad : {std::string("a\0b", 3), std::string(kMaxFontChoicesText + 1, 'x')}) {
    FontChoices choices = sampleChoices();
    choices.paths.push_back({bad, false, 0, 0, 0, 0});
    EXPECT_FALSE(writeFontChoices(choices).has_value());
  }
}

// Every line below is sealed with a right checksum, so only the parser's own rules reject it.
TEST(FontChoicesText, MalformedRecordsReadAsNothing) {
  // The two header lines every case but the first few starts with; each case's trouble lies in
  // what follows.
  const std::string head = "albumora-font-choices 1\nfontconfig 21401\n";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"valid, for reference", head + "family 0 0 1 Arial /a.ttf 0 Arial 0 0\n"},
      {"wrong header", "albumora-font-choices 2\nfontconfig 1\n"},
      {"no fontconfig version", "albumora-font-choices 1\n"},
      {"two versions", head + "fontconfig 3\n"},
      {"unknown record", head + "colour red\n"},
      {"empty line", head + "\n"},
      {"double space", head + "family 0 0 1  Arial none\n"},
      {"trailing space", head + "family 0 0 1 Arial none \n"},
      {"flag out of range", head + "family 2 0 1 Arial none\n"},
      {"too few families", head + "family 0 0 2 Arial none\n"},
      {"no families", head + "family 0 0 0 none\n"},
      {"too many families", head + "family 0 0 65 " + std::string(64 * 2, 'a') + " none\n"},
      {"face without file", head + "match 0 0 Arial - 0 Arial 0 0\n"},
      {"negative face index", head + "match 0 0 Arial /a.ttf -1 Arial 0 0\n"},
      {"face cut short", head + "match 0 0 Arial /a.ttf 0 Arial 0\n"},
      {"extra field", head + "match 0 0 Arial none x\n"},
      {"same question twice", head + "match 0 0 Arial none\nmatch 0 0 Arial none\n"},
      {"bad escape", head + "match 0 0 Ari%4 none\n"},
      {"escaped NUL", head + "match 0 0 Ari%00l none\n"},
      {"raw control byte", head + "match 0 0 Ari\tl none\n"},
      {"number with sign", head + "stat /a +1 0 1 1\n"},
      {"nanoseconds past a second", head + "stat /a 1 1000000000 1 1\n"},
      {"stat cut short", head + "stat /a 1 0 1\n"},
      {"unsorted ranges", head + "fallback 0 0 /a.ttf 0 A 0 0 ranges 40-50,20-30\n"},
      {"touching ranges", head + "fallback 0 0 /a.ttf 0 A 0 0 ranges 20-30,31-40\n"},
      {"inverted range", head + "fallback 0 0 /a.ttf 0 A 0 0 ranges 30-20\n"},
      {"range past Unicode", head + "fallback 0 0 /a.ttf 0 A 0 0 ranges 20-110000\n"},
      {"trailing comma", head + "fallback 0 0 /a.ttf 0 A 0 0 ranges 20-30,\n"},
      {"unknown coverage", head + "fallback 0 0 /a.ttf 0 A 0 0 glyphs\n"},
      {"environment without name", head + "unset -\n"},
  };
  // Only the case whose label starts with "valid" may parse; every other body must read as
  // nothing.
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    const bool valid = std::string_view(name).starts_with("valid");
    EXPECT_EQ(readFontChoices(sealFontChoices(body)).has_value(), valid);
  }
}

// Starts from a good text and damages it in each way a file on disk can be damaged.
TEST(FontChoicesText, DamagedTextReadsAsNothing) {
  const std::string text = *writeFontChoices(sampleChoices());
  std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"cut in half", text.substr(0, text.size() / 2)},
      {"last byte missing", text.substr(0, text.size() - 1)},
      {"checksum line missing", text.substr(0, text.rfind("end "))},
      {"one byte changed", text},
      {"line added after the end", text + "match 0 0 x none\n"},
      {"too long", text + std::string(kMaxFontChoicesBytes, '\n')},
  };
  // Changed after the list is built, since the entry holds its own copy of the text; xor with 0x20
  // turns, say, 'a' (0x61) into 'A' (0x41).
  cases[4].second[text.size() / 3] ^= 0x20;
  for (const auto& [name, damaged] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(readFontChoices(damaged).has_value());
  }
}

#ifndef _WIN32
// Where fontconfig's answers are kept. On Windows the resolver reads its catalog of the font
// folders instead and keeps no choice file.
TEST(FontChoicesLocation, TheEnvironmentChoosesTheFile) {
  // Each optional is one variable's value, with nullopt meaning the variable is unset; expected is
  // the file the program should use, or none.
  struct Case {
    std::optional<std::string> chosen, xdgCache, home;
    std::optional<std::string> expected;
  };
  // Traced: a named file is used as it is, "off" means no file, an empty or unset name falls to
  // $XDG_CACHE_HOME/albumora/font-choices, a relative XDG_CACHE_HOME falls to
  // $HOME/.cache/albumora/font-choices, and with neither variable there is no file.
  const std::vector<Case> cases = {
      {"/tmp/x/choices", "/c", "/h", "/tmp/x/choices"},
      {"off", "/c", "/h", std::nullopt},
      {"", "/c", "/h", "/c/albumora/font-choices"},
      {std::nullopt, "/c", "/h", "/c/albumora/font-choices"},
      {std::nullopt, "relative", "/h", "/h/.cache/albumora/font-choices"},
      {std::nullopt, std::nullopt, "/h", "/h/.cache/albumora/font-choices"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Unset values show as "(unset)" so a failing case names all three settings.
    SCOPED_TRACE(c.chosen.value_or("(unset)") + " " + c.xdgCache.value_or("(unset)") + " " + c.home.value_or("(unset)"));
    // A fresh environment object for each case, so one case's settings do not carry into the next.
    test_support::ScopedEnvironment environment;
    environment.set("ALBUMORA_FONT_CACHE", c.chosen);
    environment.set("XDG_CACHE_HOME", c.xdgCache);
    environment.set("HOME", c.home);
    const auto location = fontChoicesLocation();
    // A missing location compares as nullopt, which matches the cases that expect no file.
    EXPECT_EQ(location ? std::optional<std::string>(location->string()) : std::nullopt, c.expected);
  }
}

// Folders are made only inside the user's own cache: for the default file, the missing folders
// below the cache folder (itself included, when the home folder above it is there); for a file
// named by $ALBUMORA_FONT_CACHE, none.
TEST(FontChoicesLocation, FoldersAreMadeOnlyInTheUsersOwnCache) {
  namespace fs = std::filesystem;
  // The process id in the name keeps concurrent test runs out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("albumora-font-choice-folders-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // Only home and xdg exist; the absent, nohome and none folders the cases name must never be
  // created.
  fs::create_directories(root / "home");
  fs::create_directories(root / "xdg");
  struct Case {
    const char* label;
    std::optional<std::string> chosen, xdgCache, home;
    bool saved;
    fs::path made;  // the folder the file goes into when saved; else the top folder that must not appear
  };
  // Three cases must fail without making folders and three must save, making folders only below an
  // existing parent.
  const Case cases[] = {
      {"a chosen file in a missing folder", (root / "absent/deeper/choices").string(), std::nullopt, (root / "home").string(),
       false, root / "absent"},
      {"a home that is not there", std::nullopt, std::nullopt, (root / "nohome").string(), false, root / "nohome"},
      {"a cache folder whose parent is not there", std::nullopt, (root / "none/cache").string(), (root / "home").string(),
       false, root / "none"},
      {"the home's cache", std::nullopt, std::nullopt, (root / "home").string(), true, root / "home/.cache/albumora"},
      {"the chosen cache folder", std::nullopt, (root / "xdg").string(), (root / "home").string(), true,
       root / "xdg/albumora"},
      {"a missing cache folder in its place", std::nullopt, (root / "xdg/new").string(), (root / "home").string(), true,
       root / "xdg/new/albumora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test_support::ScopedEnvironment environment;
    environment.set("ALBUMORA_FONT_CACHE", c.chosen);
    environment.set("XDG_CACHE_HOME", c.xdgCache);
    environment.set("HOME", c.home);
    const auto location = fontChoicesLocation();
    // A location is found in every case; any refusal must come from saving, not from choosing the
    // path.
    ASSERT_TRUE(location.has_value());
    // A refused save returns false, and the checks below show whether it left any folder behind.
    EXPECT_EQ(saveFontChoices(*location, sampleChoices()), c.saved);
    if (c.saved) {
      EXPECT_EQ(location->parent_path(), c.made);
      EXPECT_TRUE(fs::is_regular_file(*location));
    } else {
      EXPECT_FALSE(fs::exists(c.made));
    }
  }
  // Removes the folders and files the saving cases made.
  fs::remove_all(root);
}
#endif

}  // namespace
}  // namespace gdi
