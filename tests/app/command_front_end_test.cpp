// The command-line front ends in-process: their standard output, standard error, exit codes and
// files, against an HTTP server on 127.0.0.1 and against the built-in demo service.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <functional>
#include <iterator>
#include <map>
#include <thread>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/app/command_run.h"
#include "tests/support/not_the_owner.h"
#include "tests/support/path_text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST_F(CommandFrontEnd, ListPrintsTheAlbumTableAsTextOrJson) {
  const Result text = run({"list", "10001"});
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out, "春天\t花\t2\tV1\n坏\tbad\t1\tV2\n");

  const Result json = run({"list", "10001", "--json"});
  EXPECT_EQ(json.code, 0) << json.err;
  const nlohmann::json albums = nlohmann::json::parse(json.out);
  ASSERT_EQ(albums.size(), 2u);
  EXPECT_EQ(albums[0], (nlohmann::json{{"name", "春天"}, {"desc", "花"}, {"total", "2"}, {"id", "V1"}}));
  EXPECT_EQ(albums[1]["id"], "V2");
}

TEST_F(CommandFrontEnd, ASkinFileChangesNothingTheCommandsPrint) {
  const Result plain = run({"list", "10001"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  for (const char* skin : {ALBUMORA_DARK_SKIN_FILE, ALBUMORA_DARK_SKIN_DIR "/skin.ini"}) {
    const Result skinned = run({"list", "10001", "--skin", skin});
    EXPECT_EQ(skinned.code, 0) << skin;
    EXPECT_EQ(skinned.out, plain.out) << skin;
    EXPECT_EQ(skinned.err, plain.err) << skin;
  }
  // A skin that does not load is told on standard error; the run goes on in the stored skin.
  const std::string absent = test_support::nativeText(folder_ / "absent.skn");
  const Result failed = run({"download", "10001", "V1", "--skin=" + absent});
  EXPECT_EQ(failed.code, 0) << failed.err;
  EXPECT_EQ(failed.out, "一共2张照片 以下载1张照片\n一共2张照片 以下载2张照片\nV1: 2 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 0 failed\n");
  EXPECT_EQ(failed.err, "albumora: \"" + absent + "\" is not a readable file; the window keeps its skin\n");
}

// `list` reads the album list without the window; with --skin it goes through the window's
// table, as the desktop program fills it. Both give the same rows, messages and exit codes for
// every list, whatever is wrong with it and however it is encoded.
TEST_F(CommandFrontEnd, ListWithAndWithoutTheWindowAgreeOnEveryList) {
  const std::pair<const char*, std::string> lists[] = {
      {"plain", "<l><album><name>春天</name><desc>d</desc><total>2</total><id>V1</id></album></l>"},
      {"pretty, CDATA and references", "<l>\n <album>\n  <name><![CDATA[<a>]]></name>\n  <desc> x&amp;y </desc>\n </album>\n</l>"},
      {"field that is no single text", "<l><album><name>ok</name></album><album><name>a<!--c-->b</name></album><album/></l>"},
      {"not well-formed after good rows", "<l><album><name>ok</name></album>\n<album></l>"},
      {"empty document", ""},
      {"no albums", "<l><other/></l>"},
      {"prefixed and differently cased names", "<l xmlns:q='u'><q:album/><Album/><album><NAME>x</NAME><name>n</name></album></l>"},
      {"GB2312", "<?xml version='1.0' encoding='gb2312'?><l><album><name>\xCF\xE0\xB2\xE1</name></album></l>"},
      {"bytes invalid in GBK", "<?xml version='1.0' encoding='GBK'?>\n<l><album><name>\xE7\x9B\xB8</name></album></l>"},
      {"invalid UTF-8", "<l><album><name>\xFF</name></album></l>"},
      {"UTF-16 with BOM", std::string("\xFF\xFE<\0l\0>\0<\0/\0l\0>\0", 16)},
      {"document type with an entity", "<!DOCTYPE l [<!ENTITY e 'x'>]><l><album><name>n</name></album><album><name>&e;</name></album></l>"},
      {"xml:id", "<l><album xml:id='a'><name>n</name></album></l>"},
      {"control characters", "<l><album><name>a\n\tb</name><id>\x1B[2J</id></album></l>"},
  };
  for (const auto& [label, xml] : lists) {
    server_.serve("/10001/16", xml);
    for (const bool json : {false, true}) {
      std::vector<std::string> arguments{"list", "10001"};
      if (json) arguments.push_back("--json");
      const Result direct = run(arguments);
      arguments.push_back(std::string("--skin=") + ALBUMORA_DARK_SKIN_FILE);
      const Result windowed = run(arguments);
      SCOPED_TRACE(std::string(label) + (json ? " --json" : ""));
      EXPECT_EQ(direct.code, windowed.code);
      EXPECT_EQ(direct.out, windowed.out);
      EXPECT_EQ(direct.err, windowed.err);
    }
  }
}

// A failed album list is told on one line naming the account, the URL and the reason, the way
// a failed photo list is; the rows read before the failure are printed.
TEST_F(CommandFrontEnd, AFailedListQueryPrintsTheRowsItGotAndTheMessage) {
  server_.serve("/10001/16", "<list><album><name>ok</name><id>V1</id></album><album><name>a<b/></name></album></list>");
  const Result result = run({"list", "10001", "--json"});
  EXPECT_EQ(result.code, 3);
  EXPECT_EQ(result.err, "albumora: the album list of account 10001 could not be loaded (" + server_.url("/10001/16") +
                            "): Element does not contain a single text node\n");
  EXPECT_EQ(nlohmann::json::parse(result.out).size(), 1u);

  server_.serveStatus("/999/16", 404);
  for (const char* command : {"list", "download"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> arguments{command, "999"};
    if (arguments[0] == "download") arguments.push_back("V1");
    const Result missing = run(arguments);
    EXPECT_EQ(missing.code, 3);
    EXPECT_EQ(missing.err,
              "albumora: the album list of account 999 could not be loaded (" + server_.url("/999/16") + "): HTTP status 404\n");
  }
}

TEST_F(CommandFrontEnd, DownloadPrintsTheProgressAndWritesTheFiles) {
  const Result result = run({"download", "10001", "V1"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "一共2张照片 以下载1张照片\n一共2张照片 以下载2张照片\nV1: 2 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 0 failed\n");
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10001/V1/A1.jpg"));
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10001/V1/B2.jpg"));
}

TEST_F(CommandFrontEnd, ExitCodesForFailedPhotosUnknownAlbumsAndFailedPhotoLists) {
  const Result failed = run({"download", "10001", "V2"});
  EXPECT_EQ(failed.code, 1);
  // The message box's own text, then what failed and why.
  EXPECT_EQ(failed.err, "下载出错拉\nalbumora: photo 1 (X1.jpg, " + server_.url("/gone.jpg") +
                            "): The server answered with HTTP status 404 (1 attempt)\n");
  EXPECT_EQ(failed.out, "一共1张照片 以下载1张照片\nV2: 0 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 1 failed\n");

  const Result unknown = run({"download", "10001", "V9", "V1"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("V9"), std::string::npos);
  EXPECT_EQ(unknown.out, "一共2张照片 以下载1张照片\n一共2张照片 以下载2张照片\nV1: 2 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 0 failed\n");

  server_.serveStatus("/http_staload.cgi", 500);
  const Result noList = run({"download", "10001", "V1"});
  EXPECT_EQ(noList.code, 3);
  EXPECT_EQ(noList.out, "");
  EXPECT_EQ(noList.err, "albumora: the photo list of album V1 could not be loaded (" +
                           server_.url("/http_staload.cgi?10001/V1") + "): HTTP status 500\n");

  EXPECT_EQ(run({"download", "10001"}).code, 2);
  EXPECT_EQ(run({"list", "10001", "--service", "ftp://x/"}, false).code, 2);
}

// One album V1 of account 10001 whose photo list the case writes, and what the run must show.
struct HostileCase {
  const char* label;
  std::function<void(test_support::HttpTestServer&)> serve;  // may replace the album list too
  std::vector<std::string> arguments;
  int code;
  std::vector<std::string> errHas;                 // pieces standard error must hold
  std::vector<std::string> files;                  // files of 10001/V1 (names), in order
  std::string outHas;                              // a piece standard output must hold
};

TEST_F(CommandFrontEnd, HostileServicesAreAnsweredCleanly) {
  const HostileCase cases[] = {
      {"caption p1 in row 1 and p in row 11 both make p11.jpg",
       [](test_support::HttpTestServer& s) {
         std::vector<std::pair<std::string, std::string>> pics{{"p1", s.url("/a.jpg")}};
         for (int i = 2; i <= 10; ++i) pics.emplace_back("x", s.url("/a.jpg"));
         pics.emplace_back("p", s.url("/b.jpg"));
         servePhotoList(s, picsXml(pics));
       },
       {"download", "10001", "V1"}, 0, {},
       {"p11 (2).jpg", "p11.jpg", "x10.jpg", "x2.jpg", "x3.jpg", "x4.jpg", "x5.jpg", "x6.jpg", "x7.jpg", "x8.jpg", "x9.jpg"},
       "以下载11张照片"},
      {"an empty 200 body is a failed photo",
       [](test_support::HttpTestServer& s) {
         s.serve("/empty.jpg", "", "image/jpeg");
         servePhotoList(s, picsXml({{"e", s.url("/empty.jpg")}, {"A", s.url("/a.jpg")}}));
       },
       {"download", "10001", "V1"}, 1, {"下载出错拉\n", "photo 1 (e1.jpg, ", "empty body"}, {"A2.jpg"}, ""},
      {"a photo over --max-photo-size fails, the next one lands",
       [](test_support::HttpTestServer& s) {
         s.serve("/big.jpg", std::string(5000, 'b'), "image/jpeg");
         servePhotoList(s, picsXml({{"big", s.url("/big.jpg")}, {"A", s.url("/a.jpg")}}));
       },
       {"download", "10001", "V1", "--max-photo-size", "4K"}, 1, {"photo 1 (big1.jpg", "larger than the limit of 4096 bytes"},
       {"A2.jpg"}, ""},
      {"a photo slower than --request-timeout allows fails",
       [](test_support::HttpTestServer& s) {
         s.serveSlowly("/slow.jpg", std::string(100000, 's'), 2000, std::chrono::milliseconds(100));
         servePhotoList(s, picsXml({{"slow", s.url("/slow.jpg")}}));
       },
       {"download", "10001", "V1", "--request-timeout", "1"}, 1, {"photo 1 (slow1.jpg", "timed out"}, {}, ""},
      {"a photo URL with blanks is escaped",
       [](test_support::HttpTestServer& s) {
         s.serve("/my photo.jpg", "blank", "image/jpeg");
         servePhotoList(s, picsXml({{"A", s.url("/my photo.jpg")}}));
       },
       {"download", "10001", "V1"}, 0, {}, {"A1.jpg"}, ""},
      {"a 404 photo list tells its reason",
       [](test_support::HttpTestServer& s) { s.serveStatus("/http_staload.cgi", 404); },
       {"download", "10001", "V1"}, 3, {"could not be loaded (", "): HTTP status 404\n"}, {}, ""},
      {"a photo list that is no XML tells the parser's reason on one line, escaped",
       [](test_support::HttpTestServer& s) { servePhotoList(s, "<l>\n<pic>\x1B[31m\x07</l>"); },
       {"download", "10001", "V1"}, 3, {"could not be loaded (", "; Line: 2; <pic>\\x1B[31m\\x07</l>\n"}, {}, ""},
      {"an empty album list says so",
       [](test_support::HttpTestServer& s) { s.serve("/10001/16", ""); },
       {"list", "10001"}, 3, {"The document is empty"}, {}, ""},
      {"a parse error quoting control characters reaches the terminal escaped",
       [](test_support::HttpTestServer& s) { s.serve("/10001/16", "<list>\n<album>\x1B]0;owned\x07</x></list>"); },
       {"list", "10001"}, 3, {"albumora: the album list of account 10001 could not be loaded (", "; Line: 2; <album>\\x1B]0;owned\\x07</x></list>\n"}, {}, ""},
      {"an album list that is a web page is a failed album list",
       [](test_support::HttpTestServer& s) {
         s.serve("/10001/16", "<!DOCTYPE html>\n<html><head><title>Log in</title></head><body><form></form></body></html>",
                 "text/html");
       },
       {"list", "10001"}, 3,
       {"albumora: the album list of account 10001 could not be loaded (",
        "): The server sent a web page (text/html) instead of an XML document\n"}, {}, ""},
      {"a well-formed web page labelled as XML is no album list either",
       [](test_support::HttpTestServer& s) { s.serve("/10001/16", "<html><body><p>Moved</p></body></html>", "text/xml"); },
       {"download", "10001", "V1"}, 3, {"could not be loaded (", "): The server sent a web page instead of an XML document\n"},
       {}, ""},
      {"a photo list that is a web page is a failed photo list",
       [](test_support::HttpTestServer& s) { s.serve("/http_staload.cgi", "<html><body>busy</body></html>", "text/html"); },
       {"download", "10001", "V1"}, 3,
       {"albumora: the photo list of album V1 could not be loaded (", "): The server sent a web page (text/html)"}, {}, ""},
      {"an album name with a line break and tabs stays one row",
       [](test_support::HttpTestServer& s) {
         // XML holds no ESC, but it does hold C1 controls such as CSI (U+009B).
         s.serve("/10001/16", "<list><album><name>a\n\tb</name><desc>\xC2\x9B" "2J</desc><total>1</total><id>V1</id></album></list>");
       },
       {"list", "10001"}, 0, {}, {}, "a\\n\\tb\t\\u009B2J\t1\tV1\n"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.label);
    test_support::HttpTestServer& s = server_;
    s.serve("/10001/16", "<list><album><name>n</name><id>V1</id></album></list>");
    c.serve(s);
    const Result result = run(c.arguments);
    EXPECT_EQ(result.code, c.code) << result.err;
    for (const std::string& piece : c.errHas) EXPECT_NE(result.err.find(piece), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\x1B'), std::string::npos) << "raw escape on standard error";
    EXPECT_EQ(result.out.find('\x1B'), std::string::npos) << "raw escape on standard output";
    if (!c.outHas.empty()) {
      EXPECT_NE(result.out.find(c.outHas), std::string::npos) << result.out;
    }
    std::vector<std::string> names;
    if (fs::is_directory(folder_ / "10001/V1")) {
      // The album's record is there beside the photos; the photos are the point here.
      for (const auto& entry : fs::directory_iterator(folder_ / "10001/V1")) {
        if (entry.path().filename() != ".albumora-album.json") names.push_back(test_support::genericText(entry.path().filename()));
      }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.files);
    fs::remove_all(folder_);
  }
}

// An account "." or ".." reaches the service as that account, not as a path step.
TEST_F(CommandFrontEnd, DotAccountsAreRequestedAsThemselves) {
  server_.serve("/./16", "<list><album><name>dot</name><id>V1</id></album></list>");
  server_.serve("/../16", "<list><album><name>dots</name><id>V1</id></album></list>");
  EXPECT_EQ(run({"list", "."}).out, "dot\t\t\tV1\n");
  EXPECT_EQ(run({"list", ".."}).out, "dots\t\t\tV1\n");
}

// A folder that takes no file ends the whole run at its first photo with one message (a file
// stands where the album folder would be made).
TEST_F(CommandFrontEnd, AnAlbumFolderThatTakesNoFileEndsTheRunOnce) {
  fs::create_directories(folder_ / "10001");
  std::ofstream(folder_ / "10001/V1") << "in the way";
  const Result result = run({"download", "10001", "V1", "V2"});
  EXPECT_EQ(result.code, 4);
  EXPECT_EQ(result.err, "下载出错拉\n" + test_support::nativeText(folder_ / "10001/V1") + ": Not a directory\n" +
                            "albumora: the download stops at photo 1: the folder " + test_support::nativeText(folder_ / "10001/V1") +
                            " takes no more files (Not a directory)\n");
  EXPECT_EQ(result.out, "V1: 0 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 1 failed\n");
  EXPECT_EQ(server_.hits("/b.jpg"), 0);
  EXPECT_EQ(server_.hits("/gone.jpg"), 0);
}

using test_support::NotTheOwner;

// An output or account folder that takes no file is found before the first photo: exit 2 with
// the system's own reason, and no photo is fetched.
TEST_F(CommandFrontEnd, AnAccountFolderThatCannotBeWrittenIsAUsageError) {
  const fs::path account = folder_ / "10001";
  const struct {
    const char* label;
    std::function<void()> prepare;
    const char* reason;
  } cases[] = {
#ifndef _WIN32
      {"an --out folder without write permission",
       [&] {
         fs::create_directories(folder_);
         fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       "Permission denied"},
      {"an account folder without write permission",
       [&] {
         fs::create_directories(account);
         fs::permissions(account, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "Permission denied"},
#endif
      {"a file where the account folder goes",
       [&] {
         fs::create_directories(folder_);
         std::ofstream(account) << "in the way";
       },
       "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.prepare();
    Result result;
    {
      [[maybe_unused]] const NotTheOwner stranger;
      result = run({"download", "10001", "V1"});
    }
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.err, "albumora: the account folder " + test_support::nativeText(account) + " cannot be written: " + c.reason + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(server_.hits("/a.jpg"), 0);
    fs::permissions(folder_, fs::perms::owner_all);
    if (fs::is_directory(account)) fs::permissions(account, fs::perms::owner_all);
    fs::remove_all(folder_);
  }
}

TEST_F(CommandFrontEnd, AnOutputFolderThatCannotBeMadeIsAUsageError) {
  fs::create_directories(folder_.parent_path());
  std::ofstream(folder_) << "a file, not a folder";
  const Result result = run({"download", "10001", "V1"});
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find("albumora: the output folder " + test_support::nativeText(folder_) + " cannot be made"), std::string::npos)
      << result.err;
  EXPECT_EQ(server_.hits("/10001/16"), 0);
  fs::remove(folder_);
}

// The output folder is made for a download only: listing albums writes nothing.
TEST_F(CommandFrontEnd, ListMakesNoOutputFolder) {
  const Result result = run({"list", "10001"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_FALSE(fs::exists(folder_));
}

// A usage error is one line and a pointer to --help; --help and --version answer with exit 0.
TEST_F(CommandFrontEnd, UsageErrorsAreOneLineWithAHint) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"list", "10001", "--bogus"}, "unknown option --bogus"},
      {{"list", ""}, "the ACCOUNT must not be empty"},
      {{"download", "", "V1"}, "the ACCOUNT must not be empty"},
      {{"fetch", "10001"}, "unknown command fetch"},
  };
  for (const auto& c : cases) {
    const Result result = run(c.arguments);
    EXPECT_EQ(result.code, 2) << c.message;
    EXPECT_EQ(result.err, std::string("albumora: ") + c.message + "\nalbumora: 'albumora --help' shows the usage\n");
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(server_.hits("/10001/16"), 0);

  const Result help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("usage: albumora")) << help.out;
  const Result version = run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("albumora [0-9]+(\\.[0-9]+)+\n"))) << version.out;
  EXPECT_EQ(version.err, "");
}

// What the program prints of a failure names no library it is built on.
TEST_F(CommandFrontEnd, FailuresNameNoLibrary) {
  servePhotoList(server_, picsXml({{"F", "ftp://127.0.0.1/x.jpg"}, {"G", "gopher://127.0.0.1/y.jpg"}}));
  const Result result = run({"download", "10001", "V1"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("albumora: photo 1 (F1.jpg, ftp://127.0.0.1/x.jpg): "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("albumora: photo 2 (G2.jpg, gopher://127.0.0.1/y.jpg): "), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("libcurl"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("curl"), std::string::npos) << result.err;
}

// Texts that could turn the terminal's writing direction round are shown as escapes, like the
// other control characters.
TEST_F(CommandFrontEnd, DirectionOverridesAreEscaped) {
  server_.serve("/10001/16", "<list><album><name>gpj.\u202Eexe</name><desc>\u2067x\u2069</desc><id>V1</id></album></list>");
  const Result result = run({"list", "10001"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "gpj.\\u202Eexe\t\\u2067x\\u2069\t\tV1\n");
}

// An album id printed by list goes back to download as printed: the escapes, the backslash's
// own included, are undone. The JSON form holds the ids as they are.
TEST_F(CommandFrontEnd, PrintedAlbumIdsGoBackToDownload) {
  server_.serve("/10001/16",
                "<list><album><name>one</name><id>a\\tb</id></album><album><name>two</name><id>c\td</id></album>"
                "<album><name>three</name><id>e\\f</id></album></list>");
  server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string caption = request.params.count("10001/a\\tb") ? "One" : request.params.count("10001/c\td") ? "Two"
                                : request.params.count("10001/e\\f") ? "Three" : "Unknown";
    response.set_content(picsXml({{caption, server_.url("/a.jpg")}}), "text/xml");
  });
  const Result list = run({"list", "10001"});
  EXPECT_EQ(list.out, "one\t\t\ta\\\\tb\ntwo\t\t\tc\\td\nthree\t\t\te\\\\f\n");
  const Result json = run({"list", "10001", "--json"});
  EXPECT_EQ(nlohmann::json::parse(json.out)[0]["id"], "a\\tb");
  EXPECT_EQ(nlohmann::json::parse(json.out)[1]["id"], "c\td");

  // As printed, and (where that is no escape) as it is.
  const Result download = run({"download", "10001", "a\\\\tb", "c\\td", "e\\f"});
  EXPECT_EQ(download.code, 0) << download.err;
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10001/a_tb/One1.jpg"));
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10001/c_d/Two1.jpg"));
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10001/e_f/Three1.jpg"));
}

// Two albums whose folder names come out the same (a path separator made safe, or letters
// that differ only in case, which a folder on Windows does not tell apart) get folders of
// their own: the later one's name gains " (2)", and a line says where it went.
TEST_F(CommandFrontEnd, AlbumsNeverShareAFolder) {
  server_.serve("/10001/16",
                "<list><album><id>a/b</id></album><album><id>a_b</id></album><album><id>Q</id></album>"
                "<album><id>q</id></album></list>");
  server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
    std::string caption = "none";
    for (const auto& [key, value] : request.params) caption = key.substr(key.find('/') + 1);
    for (char& c : caption) c = c == '/' ? 's' : c;
    response.set_content(picsXml({{caption, server_.url("/a.jpg")}}), "text/xml");
  });
  const Result result = run({"download", "10001", "a/b", "a_b", "Q", "q", "a/b"});
  EXPECT_EQ(result.code, 0) << result.err;
  const fs::path account = folder_ / "10001";
  EXPECT_EQ(result.err, "albumora: album a_b goes into " + test_support::nativeText(account / "a_b (2)") + " (" + test_support::nativeText(account / "a_b") +
                            " holds album a/b)\n" + "albumora: album q goes into " + test_support::nativeText(account / "q (2)") + " (" +
                            test_support::nativeText(account / "Q") + " holds album Q)\n");
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(account)) {
    // Beside its photos each folder holds its album's record.
    if (entry.is_regular_file() && entry.path().filename() != ".albumora-album.json") {
      files.push_back(test_support::genericText(fs::relative(entry.path(), account)));
    }
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Q/Q1.jpg", "a_b (2)/a_b1.jpg", "a_b/asb1.jpg", "q (2)/q1.jpg"}));
  for (const char* folder : {"Q", "a_b (2)", "a_b", "q (2)"}) EXPECT_TRUE(fs::is_regular_file(account / folder / ".albumora-album.json"));
}

// A second run with --skip-existing fetches only what is missing and says what it skipped.
TEST_F(CommandFrontEnd, SkipExistingResumesAnAlbum) {
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  fs::remove(folder_ / "10001/V1/B2.jpg");
  const Result again = run({"download", "10001", "V1", "--skip-existing"});
  EXPECT_EQ(again.code, 0) << again.err;
  // The record knows both photos: A's whole file is left alone unasked, B's missing one fetched again.
  EXPECT_EQ(again.out, "一共2张照片 以下载1张照片 (A1.jpg is there already)\n一共2张照片 以下载2张照片（新0张，未变1张）\n"
                       "V1: 0 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 0 failed, 1 fetched again, 1 skipped\n");
  EXPECT_EQ(server_.hits("/a.jpg"), 1);
  EXPECT_EQ(server_.hits("/b.jpg"), 2);
  EXPECT_EQ(run({"list", "10001", "--skip-existing"}).code, 2);
}

// An account the service does not know gets a list without albums: the command line says so
// on standard error and exits as an empty list always did; the table printed stays empty.
TEST_F(CommandFrontEnd, AnAccountWithoutAlbumsSaysSo) {
  server_.serve("/10009/16", "<list></list>");
  const Result text = run({"list", "10009"});
  EXPECT_EQ(text.code, 0);
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err, "albumora: account 10009 has no albums\n");
  const Result json = run({"list", "10009", "--json"});
  EXPECT_EQ(json.code, 0);
  EXPECT_EQ(json.out, "[]\n");
  EXPECT_EQ(json.err, "albumora: account 10009 has no albums\n");
  for (const char* account : {"99999", "abc"}) {
    const Result demo = run({"list", account, "--demo"}, false);
    EXPECT_EQ(demo.code, 0) << account;
    EXPECT_EQ(demo.out, "") << account;
    EXPECT_NE(demo.err.find("albumora: account " + std::string(account) + " has no albums\n"), std::string::npos) << demo.err;
  }
  // An account holding albums says nothing of the kind.
  EXPECT_EQ(run({"list", "10001"}).err, "");
}

TEST_F(CommandFrontEnd, DemoServiceAlbumInGb2312) {
  const Result result = run({"download", "10002", "V10002F1", "--demo"}, false);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_NE(result.out.find("一共12张照片 以下载12张照片\n"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(folder_ / sys::pathFromUtf8("10002/V10002F1/照片1212.jpg")));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_ / "10002/V10002F1")) ++files;
  EXPECT_EQ(files, 13);  // and the album's record
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10002/V10002F1/.albumora-album.json"));
}

}  // namespace
}  // namespace app
