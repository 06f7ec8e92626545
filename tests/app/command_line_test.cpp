/*
 * Checks that parseCommandLine turns argument vectors into a CommandLine (run mode, command words
 * and options) or throws UsageError. It also checks that the endpoint helpers resolve base URLs
 * and build album and photo list URLs from typed account and album text. Each test passes literal
 * vectors without the program name and compares fields, checking optional fields for being unset
 * as well as for their values.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/endpoints.h"

namespace app {
namespace {

TEST(CommandLine, NoArgumentsIsTheDesktopProgram) {
  // An empty vector selects the desktop program, and optional settings such as the output folder
  // stay unset.
  const CommandLine line = parseCommandLine({});
  EXPECT_EQ(line.mode, RunMode::Desktop);
  EXPECT_FALSE(line.demo);
  EXPECT_FALSE(line.outDir);
}

TEST(CommandLine, CommandsWithOptionsAnywhere) {
  // Options may come before, between or after the command's words: here --json precedes the
  // command and --service follows the account.
  const CommandLine list = parseCommandLine({"--json", "list", "10001", "--service", "http://127.0.0.1:99"});
  EXPECT_EQ(list.mode, RunMode::List);
  EXPECT_EQ(list.account, "10001");
  EXPECT_TRUE(list.json);
  EXPECT_EQ(list.service, "http://127.0.0.1:99");

  // Both the --out=value and --out value spellings are accepted, and a word after an option still
  // joins the album ids, so V1 and V2 both land in albumIds.
  const CommandLine download =
      parseCommandLine({"download", "10001", "V1", "--out=/tmp/x", "V2", "--album-list-url", "http://a/"});
  EXPECT_EQ(download.mode, RunMode::Download);
  EXPECT_EQ(download.account, "10001");
  EXPECT_EQ(download.albumIds, (std::vector<std::string>{"V1", "V2"}));
  const CommandLine verify = parseCommandLine({"verify", "--json", "10001", "V1", "--out", "/tmp/x"});
  EXPECT_EQ(verify.mode, RunMode::Verify);
  EXPECT_TRUE(verify.json);
  // --mtime=capture turns captureTimes on, while --mtime service leaves it off; any other value,
  // or --mtime on list, is a usage error in the cases below.
  const CommandLine summarized = parseCommandLine({"download", "--json", "1", "V1", "--mtime=capture"});
  EXPECT_TRUE(summarized.json);
  EXPECT_TRUE(summarized.captureTimes);
  EXPECT_FALSE(parseCommandLine({"download", "1", "V1", "--mtime", "service"}).captureTimes);
  EXPECT_EQ(verify.account, "10001");
  EXPECT_EQ(verify.albumIds, (std::vector<std::string>{"V1"}));
  // verify with no album ids is accepted with an empty list, whereas download with only an account
  // is a usage error.
  EXPECT_TRUE(parseCommandLine({"verify", "10001"}).albumIds.empty());
  EXPECT_EQ(download.outDir, "/tmp/x");
  EXPECT_EQ(download.albumListUrl, "http://a/");
  EXPECT_FALSE(download.demo);
  EXPECT_FALSE(download.photoListUrl);
  EXPECT_TRUE(parseCommandLine({"download", "1", "A", "--demo"}).demo);
  EXPECT_FALSE(download.skinFile);
  EXPECT_EQ(parseCommandLine({"--skin", "dark.skn"}).skinFile, "dark.skn");
  EXPECT_EQ(parseCommandLine({"list", "1", "--skin=skins/dark/skin.ini"}).skinFile, "skins/dark/skin.ini");
  // The scale maps to a dpi of 96 times its value, so 1.5 gives 144 and 2 gives 192; without
  // --scale, dpi stays unset.
  EXPECT_EQ(parseCommandLine({"--scale", "1.5"}).dpi, 144);
  EXPECT_EQ(parseCommandLine({"--scale=2"}).dpi, 192);
  EXPECT_FALSE(parseCommandLine({}).dpi);
  EXPECT_TRUE(parseCommandLine({"--high-contrast", "--demo"}).highContrast);
  EXPECT_FALSE(parseCommandLine({"--demo"}).highContrast);

  // After "--" everything is a word, even an account that looks like an option.
  EXPECT_EQ(parseCommandLine({"list", "--", "-5"}).account, "-5");
  // --demo alone picks no command, --help overrides the list command it comes with, and --version
  // alone selects Version mode.
  EXPECT_EQ(parseCommandLine({"--demo"}).mode, RunMode::Desktop);
  EXPECT_EQ(parseCommandLine({"list", "1", "--help"}).mode, RunMode::Help);
  EXPECT_EQ(parseCommandLine({"--version"}).mode, RunMode::Version);
}

TEST(CommandLine, ASkinFileAloneIsWornByTheDesktopProgram) {
  // Dropped on the program, or opened through the file type's association: its path is the
  // only word.
  struct Case {
    std::vector<std::string> arguments;
    const char* skin;
  };
  // In each case the only non-option word ends in .skn, in any letter case and even as a Windows
  // path with spaces, and it is taken as the skin file; the other options in the cases do not
  // change that.
  const Case cases[] = {
      {{"skins/dark.skn"}, "skins/dark.skn"},
      {{"C:\\Users\\x\\Desktop\\My Skin.SKN"}, "C:\\Users\\x\\Desktop\\My Skin.SKN"},
      {{"--demo", "dark.skn", "--scale", "2"}, "dark.skn"},
      {{"--", "-odd.skn"}, "-odd.skn"},
  };
  for (const Case& c : cases) {
    // Labels any failure with the case's first argument.
    SCOPED_TRACE(c.arguments.front());
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.mode, RunMode::Desktop);
    EXPECT_EQ(line.skinFile, c.skin);
  }
  // A skin as a command's word stays that command's word.
  EXPECT_EQ(parseCommandLine({"list", "a.skn"}).account, "a.skn");
}

// /? is taken as a help request both alone and after a command.
TEST(CommandLine, SlashQuestionMarkAsksForTheUsage) {
  EXPECT_EQ(parseCommandLine({"/?"}).mode, RunMode::Help);
  EXPECT_EQ(parseCommandLine({"list", "1", "/?"}).mode, RunMode::Help);
}

TEST(CommandLine, UsageErrors) {
  // Each vector must throw UsageError. The cases cover too few or too many words, an unknown
  // command or option, and an option with a missing or empty value. They also cover a second skin,
  // a bare ".skn" or "skin.ini" as the only word, and out-of-range numbers. The rest use options
  // with a command or setting that does not take them, such as --retries on list or --demo-seed
  // without --demo.
  const std::vector<std::vector<std::string>> cases = {
      {"list"},
      {"list", "1", "2"},
      {"download", "10001"},
      {"download"},
      {"fetch", "10001"},
      {"list", "1", "--bogus"},
      {"list", "1", "--service"},
      {"list", "1", "--out="},
      {"list", "1", "--skin"},
      {"--skin="},
      {"--skin", "a.skn", "b.skn"},
      {"a.skn", "b.skn"},
      {".skn"},
      {"skin.ini"},
      {"--scale", "1.1"},
      {"--scale", "3.5"},
      {"--scale", "0.5"},
      {"--scale=two"},
      {"--scale"},
      {"download", "1", "A", "--mtime", "taken"},
      {"list", "1", "--mtime", "capture"},
      {"verify"},
      {"verify", ""},
      {"verify", "1", "--skip-existing"},
      {"list", "1", "--high-contrast"},
      {"--json"},
      {"list", "1", "--demo", "--service", "http://x/"},
      {"list", ""},
      {"download", "", "V1"},
      {"download", "1", "A", "--retries", "-1"},
      {"download", "1", "A", "--retries", "101"},
      {"download", "1", "A", "--parallel", "0"},
      {"download", "1", "A", "--parallel", "65"},
      {"list", "1", "--retries", "2"},
      {"list", "1", "--parallel", "2"},
      {"download", "1", "A", "--demo-faults", "0.1"},
      {"download", "1", "A", "--demo", "--demo-faults", "1.5"},
      {"download", "1", "A", "--demo", "--demo-faults", "150%"},
      {"download", "1", "A", "--demo", "--demo-faults", "-0.1"},
      {"download", "1", "A", "--demo", "--demo-faults", "nan"},
      {"download", "1", "A", "--demo", "--demo-faults", "1e-1"},
      {"download", "1", "A", "--demo", "--demo-faults", "."},
      {"download", "1", "A", "--demo-seed", "4"},
  };
  // The joined arguments show which case failed to throw.
  for (const auto& arguments : cases) {
    std::string joined;
    for (const auto& a : arguments) joined += a + " ";
    EXPECT_THROW(parseCommandLine(arguments), UsageError) << joined;
  }
}

// Set beside the error cases: --retries takes 0 but not -1 or 101, and --parallel takes 1 but not
// 0 or 65. The fault rate 10% reads as 0.1, while 150%, 1e-1, nan and "." are refused.
TEST(CommandLine, RetriesParallelismAndDemoFaults) {
  const CommandLine line =
      parseCommandLine({"download", "1", "A", "--retries", "0", "--parallel=1", "--demo", "--demo-faults", "10%", "--demo-seed", "7"});
  EXPECT_EQ(line.retries, 0);
  EXPECT_EQ(line.parallel, 1);
  EXPECT_DOUBLE_EQ(line.demoFaultRate.value_or(-1), 0.1);
  EXPECT_EQ(line.demoFaultSeed, 7u);
  EXPECT_DOUBLE_EQ(parseFaultRate("x", "0.25"), 0.25);
  EXPECT_DOUBLE_EQ(parseFaultRate("x", "1"), 1.0);
  EXPECT_DOUBLE_EQ(parseFaultRate("x", "0"), 0.0);
  // Without --retries the field stays unset rather than holding a number.
  EXPECT_FALSE(parseCommandLine({"download", "1", "A"}).retries);
}

TEST(Endpoints, DefaultsAndOverrides) {
  // With no overrides both bases are the built-in defaults.
  const Endpoints defaults = resolveEndpoints({}, {}, {});
  EXPECT_EQ(defaults.albumListBase, "http://alist.photo.qq.com/");
  EXPECT_EQ(defaults.photoListBase, "http://plist.photo.qq.com/");

  // --service alone replaces both bases, and the missing trailing slash is added.
  const Endpoints both = resolveEndpoints("http://127.0.0.1:8080", {}, {});
  EXPECT_EQ(both.albumListBase, "http://127.0.0.1:8080/");
  EXPECT_EQ(both.photoListBase, "http://127.0.0.1:8080/");

  // An album list URL overrides the service for that base only, and the photo list base still
  // comes from the service.
  const Endpoints one = resolveEndpoints("http://s/", std::string("https://albums.example/base"), {});
  EXPECT_EQ(one.albumListBase, "https://albums.example/base/");
  EXPECT_EQ(one.photoListBase, "http://s/");

  // Rejected bases: a scheme other than http or https, no scheme, an empty host, a space in the
  // host, and a query.
  for (const char* bad : {"ftp://x/", "127.0.0.1:80", "http://", "http:///path", "http://a b/", "http://x/?q"}) {
    EXPECT_THROW(normalizeEndpointBase(bad), std::invalid_argument) << bad;
  }
}

TEST(Endpoints, UrlsKeepTypedTextInsideItsPiece) {
  const Endpoints endpoints = resolveEndpoints("http://h:1/", {}, {});
  struct Case {
    std::string account, albumId, albumUrl, photoUrl;
  };
  // Each typed piece is percent-encoded as one URL component, so slashes, ?, # and & cannot add
  // path segments or query parts. "." and ".." become %2E so they are not dot segments, and an
  // empty account leaves an empty segment. UTF-8 bytes are encoded one by one, and a typed %41 is
  // sent as %2541 rather than decoded.
  const Case cases[] = {
      {"10001", "V1", "http://h:1/10001/16", "http://h:1/http_staload.cgi?10001/V1"},
      {"", "V1", "http://h:1//16", "http://h:1/http_staload.cgi?/V1"},
      {"1/../x?y#z", "a&b=c/d", "http://h:1/1%2F..%2Fx%3Fy%23z/16", "http://h:1/http_staload.cgi?1%2F..%2Fx%3Fy%23z/a%26b%3Dc%2Fd"},
      {".", "..", "http://h:1/%2E/16", "http://h:1/http_staload.cgi?%2E/%2E%2E"},
      {"..", "V1", "http://h:1/%2E%2E/16", "http://h:1/http_staload.cgi?%2E%2E/V1"},
      {"我 的", "%41", "http://h:1/%E6%88%91%20%E7%9A%84/16", "http://h:1/http_staload.cgi?%E6%88%91%20%E7%9A%84/%2541"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(albumListUrl(endpoints, c.account), c.albumUrl);
    EXPECT_EQ(photoListUrl(endpoints, c.account, c.albumId), c.photoUrl);
  }
}

}  // namespace
}  // namespace app
