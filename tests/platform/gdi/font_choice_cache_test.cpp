// The font resolver's kept answers, with real fontconfig and real fonts: a run answered from
// the file gives fontconfig's faces without starting it, and whatever fontconfig read or an
// answer names changing, or a damaged file, sends the next run back to fontconfig.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/font_choice_file.h"
#include "platform/gdi/font_choices.h"
#include "platform/gdi/font_library.h"
#include "platform/gdi/font_resolver.h"
#include "tests/support/scoped_environment.h"

namespace gdi {
namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;

const fs::path kLiberation = "/usr/share/fonts/truetype/liberation2";
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

using Answers = std::vector<std::optional<ResolvedFace>>;

// A fixed set of questions of every kind.
Answers ask(FontResolver& resolver) {
  Answers out;
  out.push_back(resolver.findFamily({"Liberation Sans", "DejaVu Sans"}, false, false));
  out.push_back(resolver.findFamily({"Liberation Sans"}, true, false));
  out.push_back(resolver.findFamily({"No Such Family"}, false, false));
  out.push_back(resolver.bestMatch("sans-serif", false, false));
  out.push_back(resolver.bestMatch("", false, true));
  for (char32_t c : {U'A', U'Ж', U'→', U'☀', char32_t(0x10FFFD)}) out.push_back(resolver.faceWithCharacter(c, false, false));
  out.push_back(resolver.faceWithCharacter(U'Ж', true, false));
  return out;
}

// fontconfig's own answers, with nothing kept.
Answers truth() {
  FontResolver resolver;
  return ask(resolver);
}

// One run of the program's font resolution: the library as the program makes it, with the
// cache file the environment names. Reports whether fontconfig had to start.
Answers run(bool& started) {
  FontLibrary library;
  std::lock_guard lock(library.mutex());
  Answers answers = ask(library.resolver());
  started = library.resolver().fontconfigStarted();
  return answers;
}

void touch(const fs::path& path) { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2)); }

// A fontconfig of its own: a configuration file with one font folder (copies of three
// installed fonts), a configuration folder it includes, its own cache folder, and the cache
// of choices, all in a temporary folder named by the environment.
class OwnFontconfig : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new folder each time: fontconfig keeps what it learnt of a cache folder's files for
    // the whole process, so one made again at the same place would not be a fresh start.
    static int made = 0;
    root_ = fs::temp_directory_path() / ("albumora-font-choices-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(++made));
    fs::remove_all(root_);
    fs::create_directories(root_ / "fonts");
    fs::create_directories(root_ / "conf.d");
    fs::create_directories(root_ / "config");
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"}) {
      fs::copy_file(kLiberation / name, root_ / "fonts" / name);
    }
    fs::copy_file(kDejaVu / "DejaVuSans.ttf", root_ / "fonts" / "DejaVuSans.ttf");
    writeFile(root_ / "conf.d" / "10-first.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    writeFile(root_ / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + (root_ / "fonts").string() +
                                        "</dir>\n  <cachedir>" + (root_ / "fccache").string() +
                                        "</cachedir>\n  <include ignore_missing=\"yes\">" +
                                        (root_ / "conf.d").string() + "</include>\n</fontconfig>\n");
    environment_.set("FONTCONFIG_FILE", (root_ / "fonts.conf").string());
    environment_.set("FONTCONFIG_PATH", std::nullopt);
    environment_.set("FC_LANG", std::nullopt);
    environment_.set("XDG_CONFIG_HOME", (root_ / "config").string());
    environment_.set("ALBUMORA_FONT_CACHE", cacheFile().string());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path cacheFile() const { return root_ / "choices"; }

  fs::path root_;
  ScopedEnvironment environment_;
};

struct Change {
  const char* name;
  std::function<void(const fs::path& root, ScopedEnvironment&)> apply;
  bool answersChange;
};

TEST_F(OwnFontconfig, EveryChangeToWhatTheAnswersCameFromSendsTheNextRunToFontconfig) {
  const std::vector<Change> changes = {
      {"configuration file touched", [](const fs::path& root, ScopedEnvironment&) { touch(root / "fonts.conf"); },
       false},
      {"file added to an included configuration folder",
       [](const fs::path& root, ScopedEnvironment&) {
         writeFile(root / "conf.d" / "20-second.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
       },
       false},
      {"user configuration appears",
       [](const fs::path& root, ScopedEnvironment&) {
         fs::create_directories(root / "config" / "fontconfig");
         writeFile(root / "config" / "fontconfig" / "fonts.conf", "<fontconfig></fontconfig>\n");
       },
       false},
      {"font added to the font folder",
       [](const fs::path& root, ScopedEnvironment&) {
         fs::copy_file(kDejaVu / "DejaVuSerif.ttf", root / "fonts" / "DejaVuSerif.ttf");
       },
       false},
      {"answered font file removed",
       [](const fs::path& root, ScopedEnvironment&) { fs::remove(root / "fonts" / "LiberationSans-Regular.ttf"); },
       true},
      {"answered font file rewritten",
       [](const fs::path& root, ScopedEnvironment&) { touch(root / "fonts" / "LiberationSans-Bold.ttf"); }, false},
      {"fontconfig's cache folder changed",
       [](const fs::path& root, ScopedEnvironment&) { writeFile(root / "fccache" / "other-cache", "x"); }, false},
      {"environment variable changed",
       [](const fs::path&, ScopedEnvironment& environment) { environment.set("FC_LANG", "zh-cn"); }, false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    TearDown();
    ScopedEnvironment changedEnvironment;
    SetUp();
    bool started = false;
    const Answers first = run(started);
    EXPECT_TRUE(started);
    EXPECT_EQ(first, truth());
    ASSERT_TRUE(first[0].has_value());
    EXPECT_EQ(first[0]->path, (root_ / "fonts" / "LiberationSans-Regular.ttf").string());

    EXPECT_EQ(run(started), first);
    EXPECT_FALSE(started) << "answered from the file";

    change.apply(root_, changedEnvironment);
    const Answers after = run(started);
    EXPECT_TRUE(started) << "the change went unnoticed";
    EXPECT_EQ(after, truth());
    EXPECT_EQ(after != first, change.answersChange);

    EXPECT_EQ(run(started), after);
    EXPECT_FALSE(started) << "the file kept after the change answers again";
  }
}

TEST_F(OwnFontconfig, DamagedOrUnusableFilesAreIgnoredAndReplaced) {
  bool started = false;
  const Answers expected = run(started);
  std::ifstream in(cacheFile(), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(readFontChoices(good).has_value());

  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    bool replaced;  // the run leaves a good file behind
  };
  const std::vector<Damage> damages = {
      {"empty", [](const fs::path& file) { writeFile(file, ""); }, true},
      {"truncated", [&](const fs::path& file) { writeFile(file, good.substr(0, good.size() * 2 / 3)); }, true},
      {"one byte changed",
       [&](const fs::path& file) {
         std::string text = good;
         text[text.find("LiberationSans-Regular")] = 'X';
         writeFile(file, text);
       },
       true},
      {"garbage", [](const fs::path& file) { writeFile(file, std::string(5000, '\xff')); }, true},
      {"oversized", [&](const fs::path& file) { writeFile(file, good + std::string(kMaxFontChoicesBytes, ' ')); },
       true},
      {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }, false},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(cacheFile());
    damage.apply(cacheFile());
    EXPECT_EQ(run(started), expected);
    EXPECT_TRUE(started);
    run(started);
    EXPECT_EQ(started, !damage.replaced);
    for (const auto& entry : fs::directory_iterator(root_)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".choices")) << "temporary file left behind";
    }
  }
}

TEST_F(OwnFontconfig, OffKeepsNoFile) {
  environment_.set("ALBUMORA_FONT_CACHE", "off");
  environment_.set("XDG_CACHE_HOME", (root_ / "xdg-cache").string());
  environment_.set("HOME", (root_ / "home").string());
  for (int i = 0; i < 2; ++i) {
    bool started = false;
    EXPECT_EQ(run(started), truth());
    EXPECT_TRUE(started);
  }
  EXPECT_FALSE(fs::exists(root_ / "xdg-cache"));
  EXPECT_FALSE(fs::exists(root_ / "home"));
  EXPECT_FALSE(fs::exists(cacheFile()));
}

TEST_F(OwnFontconfig, ConcurrentWritersLeaveAWholeFile) {
  // Writers of different choices and a reader at once: the reader always finds a whole file
  // of one writer, and no temporary file stays.
  constexpr int kWriters = 4;
  std::vector<FontChoices> written(kWriters);
  for (int i = 0; i < kWriters; ++i) {
    written[i].fontconfigVersion = i;
    for (int j = 0; j < 200 * (i + 1); ++j) {
      written[i].matches[{"family " + std::to_string(j), false, false}] =
          ResolvedFace{"/fonts/" + std::to_string(i) + ".ttf", j, "F", false, false};
    }
  }
  ASSERT_TRUE(saveFontChoices(cacheFile(), written[0]));
  std::atomic<bool> done{false};
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i) {
    writers.emplace_back([&, i] {
      for (int round = 0; round < 50; ++round) EXPECT_TRUE(saveFontChoices(cacheFile(), written[i]));
    });
  }
  int reads = 0;
  std::thread reader([&] {
    while (!done) {
      std::ifstream in(cacheFile(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const auto read = readFontChoices(text);
      ASSERT_TRUE(read.has_value()) << "a reader saw a partial file";
      EXPECT_EQ(*read, written[static_cast<std::size_t>(read->fontconfigVersion)]);
      ++reads;
    }
  });
  for (auto& writer : writers) writer.join();
  done = true;
  reader.join();
  EXPECT_GT(reads, 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(root_)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2) << "fonts.conf and the choices only";
}

// The installed fonts and the system's configuration: answers kept from one run are
// fontconfig's answers in the next, for the questions the program asks and for characters
// all over Unicode (the kept fallback order checked through each face's character map).
TEST(FontChoiceCache, KeptAnswersAreFontconfigsForTheInstalledFonts) {
  const fs::path file = fs::temp_directory_path() / ("albumora-font-choices-installed-" + std::to_string(::getpid()));
  const fs::path rangesFile = file.string() + "-ranges";
  fs::remove(file);
  fs::remove(rangesFile);
  ScopedEnvironment environment;
  environment.set("ALBUMORA_FONT_CACHE", file.string());

  std::vector<char32_t> characters = {U'A', U'é', U'Ж', U'相', U'☀', U'♞', U'∰', U'ก', U'→', U'€', 0xFFFD, 0x10FFFD};
  for (char32_t c = 0x20; c < 0x30000; c += 7) characters.push_back(c);
  const auto askAll = [&](FontResolver& resolver) {
    Answers out;
    for (bool bold : {false, true}) {
      for (bool italic : {false, true}) {
        for (const char* name : {"Arial", "MS Sans Serif", "Times New Roman", "Courier New", "宋体", "Verdana",
                                 "No Such Font 1234"}) {
          out.push_back(resolver.findFamily(substituteFamilies(name), bold, italic));
          out.push_back(resolver.bestMatch(name, bold, italic));
        }
        out.push_back(resolver.findFamily(cjkFamilies(), bold, italic));
      }
      for (char32_t c : characters) out.push_back(resolver.faceWithCharacter(c, bold, false));
    }
    return out;
  };
  FontResolver fontconfigOnly;
  const Answers expected = askAll(fontconfigOnly);
  const auto compare = [&](const Answers& answers) {
    ASSERT_EQ(answers.size(), expected.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
      if (answers[i] != expected[i]) {
        ADD_FAILURE() << "answer " << i << " differs: " << (answers[i] ? answers[i]->path : "none") << " instead of "
                      << (expected[i] ? expected[i]->path : "none");
        return;
      }
    }
  };
  for (int runIndex = 0; runIndex < 2; ++runIndex) {
    SCOPED_TRACE(runIndex == 0 ? "run that asks fontconfig" : "run answered from the file");
    {
      // As the program runs: characters are looked up in the faces' own character maps.
      FontLibrary library;
      std::lock_guard lock(library.mutex());
      compare(askAll(library.resolver()));
      EXPECT_EQ(library.resolver().fontconfigStarted(), runIndex == 0);
    }
    {
      // A resolver that cannot open faces keeps fontconfig's character sets as ranges.
      FontResolver resolver(rangesFile);
      compare(askAll(resolver));
      EXPECT_EQ(resolver.fontconfigStarted(), runIndex == 0);
    }
  }
  fs::remove(file);
  fs::remove(rangesFile);
}

}  // namespace
}  // namespace gdi
