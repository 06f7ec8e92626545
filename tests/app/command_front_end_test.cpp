// The command-line front ends in-process: their standard output, standard error, exit codes and
// files, against an HTTP server on 127.0.0.1 and against the built-in demo service.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/front_ends.h"
#include "app/main_form.h"
#include "app/progress_line.h"
#include "tests/support/http_test_server.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

class CommandFrontEnd : public ::testing::Test {
 protected:
  CommandFrontEnd() {
    folder_ = fs::temp_directory_path() / ("albumora_cli_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    server_.serve("/10001/16",
                  "<list><album><name>春天</name><desc>花</desc><total>2</total><id>V1</id></album>"
                  "<album><name>坏</name><desc>bad</desc><total>1</total><id>V2</id></album></list>");
    server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
      if (request.params.count("10001/V1")) {
        response.set_content("<l><pic><name>A</name><url>" + server_.url("/a.jpg") + "</url></pic><pic><name>B</name><url>" +
                                 server_.url("/b.jpg") + "</url></pic></l>",
                             "text/xml");
      } else {
        response.set_content("<l><pic><name>X</name><url>" + server_.url("/gone.jpg") + "</url></pic></l>", "text/xml");
      }
    });
    server_.serve("/a.jpg", "AAAA", "image/jpeg");
    server_.serve("/b.jpg", "BBBB", "image/jpeg");
  }
  ~CommandFrontEnd() override {
    SetOutputFolder(std::nullopt);
    fs::remove_all(folder_);
  }

  Result run(std::vector<std::string> arguments, bool withService = true, bool onTerminal = false) {
    arguments.insert(arguments.begin(), "albumora");
    if (withService) {
      arguments.push_back("--service");
      arguments.push_back(server_.base());
    }
    arguments.push_back("--out");
    arguments.push_back(folder_.string());
    std::vector<const char*> argv;
    for (const auto& a : arguments) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Result result;
    result.code = RunProgram(int(argv.size()), argv.data(), out, err, onTerminal);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  test_support::HttpTestServer server_;
  fs::path folder_;
};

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
  const std::string absent = (folder_ / "absent.skn").string();
  const Result failed = run({"download", "10001", "V1", "--skin=" + absent});
  EXPECT_EQ(failed.code, 0) << failed.err;
  EXPECT_EQ(failed.out, "一共2张照片 以下载1张照片\n一共2张照片 以下载2张照片\n");
  EXPECT_EQ(failed.err, "albumora: \"" + absent + "\" is not a readable file; the window keeps its skin\n");
}

TEST_F(CommandFrontEnd, AFailedListQueryPrintsTheRowsItGotAndTheMessage) {
  server_.serve("/10001/16", "<list><album><name>ok</name><id>V1</id></album><album><name>a<b/></name></album></list>");
  const Result result = run({"list", "10001", "--json"});
  EXPECT_EQ(result.code, 3);
  EXPECT_EQ(result.err, "Element does not contain a single text node\n");
  EXPECT_EQ(nlohmann::json::parse(result.out).size(), 1u);

  server_.serveStatus("/20002/16", 404);
  EXPECT_EQ(run({"download", "20002", "V1"}).code, 3);
}

TEST_F(CommandFrontEnd, DownloadPrintsTheProgressAndWritesTheFiles) {
  const Result result = run({"download", "10001", "V1"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "一共2张照片 以下载1张照片\n一共2张照片 以下载2张照片\n");
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10001/V1/A1.jpg"));
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10001/V1/B2.jpg"));
}

TEST_F(CommandFrontEnd, ExitCodesForFailedPhotosUnknownAlbumsAndFailedPhotoLists) {
  const Result failed = run({"download", "10001", "V2"});
  EXPECT_EQ(failed.code, 1);
  // The message box's own text, then what failed and why.
  EXPECT_EQ(failed.err, "下载出错拉\nalbumora: photo 1 (X1.jpg, " + server_.url("/gone.jpg") +
                            "): The server answered with HTTP status 404\n");
  EXPECT_EQ(failed.out, "一共1张照片 以下载1张照片\n");

  const Result unknown = run({"download", "10001", "V9", "V1"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("V9"), std::string::npos);
  EXPECT_EQ(unknown.out, "一共2张照片 以下载1张照片\n一共2张照片 以下载2张照片\n");

  server_.serveStatus("/http_staload.cgi", 500);
  const Result noList = run({"download", "10001", "V1"});
  EXPECT_EQ(noList.code, 3);
  EXPECT_EQ(noList.out, "");
  EXPECT_EQ(noList.err, "albumora: the photo list of album V1 could not be loaded: The server answered with HTTP status 500\n");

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

std::string picsXml(const std::vector<std::pair<std::string, std::string>>& pics) {
  std::string xml = "<l>";
  for (const auto& [name, url] : pics) xml += "<pic><name>" + name + "</name><url>" + url + "</url></pic>";
  return xml + "</l>";
}

void servePhotoList(test_support::HttpTestServer& server, std::string xml) {
  server.route("/http_staload.cgi", [xml = std::move(xml)](const httplib::Request&, httplib::Response& response) {
    response.set_content(xml, "text/xml");
  });
}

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
       {"download", "10001", "V1"}, 3, {"could not be loaded: The server answered with HTTP status 404\n"}, {}, ""},
      {"a photo list that is no XML tells the parser's reason on one line, escaped",
       [](test_support::HttpTestServer& s) { servePhotoList(s, "<l>\n<pic>\x1B[31m\x07</l>"); },
       {"download", "10001", "V1"}, 3, {"could not be loaded: ", "; Line: 2; <pic>\\x1B[31m\\x07</l>\n"}, {}, ""},
      {"an empty album list says so",
       [](test_support::HttpTestServer& s) { s.serve("/10001/16", ""); },
       {"list", "10001"}, 3, {"The document is empty"}, {}, ""},
      {"a parse error quoting control characters reaches the terminal escaped",
       [](test_support::HttpTestServer& s) { s.serve("/10001/16", "<list>\n<album>\x1B]0;owned\x07</x></list>"); },
       {"list", "10001"}, 3, {"\nLine: 2\n<album>\\x1B]0;owned\\x07</x></list>\n"}, {}, ""},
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
      for (const auto& entry : fs::directory_iterator(folder_ / "10001/V1")) names.push_back(entry.path().filename().string());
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

// A folder that takes no file ends the whole run at its first photo with one message (the
// account folder is a file here, so the album folder cannot be made).
TEST_F(CommandFrontEnd, AnAlbumFolderThatTakesNoFileEndsTheRunOnce) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "10001") << "in the way";
  const Result result = run({"download", "10001", "V1", "V2"});
  EXPECT_EQ(result.code, 4);
  EXPECT_EQ(result.err, "下载出错拉\n" + (folder_ / "10001/V1").string() + ": Not a directory\n" +
                            "albumora: the download stops at photo 1: the folder " + (folder_ / "10001/V1").string() +
                            " takes no more files (Not a directory)\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(server_.hits("/b.jpg"), 0);
  EXPECT_EQ(server_.hits("/gone.jpg"), 0);
}

TEST_F(CommandFrontEnd, AnOutputFolderThatCannotBeMadeIsAUsageError) {
  fs::create_directories(folder_.parent_path());
  std::ofstream(folder_) << "a file, not a folder";
  const Result result = run({"download", "10001", "V1"});
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find("albumora: the output folder " + folder_.string() + " cannot be made"), std::string::npos)
      << result.err;
  EXPECT_EQ(server_.hits("/10001/16"), 0);
  fs::remove(folder_);
}

// A second run with --skip-existing fetches only what is missing and says what it skipped.
TEST_F(CommandFrontEnd, SkipExistingResumesAnAlbum) {
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  fs::remove(folder_ / "10001/V1/B2.jpg");
  const Result again = run({"download", "10001", "V1", "--skip-existing"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, "一共2张照片 以下载1张照片 (A1.jpg is there already)\n一共2张照片 以下载2张照片\n");
  EXPECT_EQ(server_.hits("/a.jpg"), 1);
  EXPECT_EQ(server_.hits("/b.jpg"), 2);
  EXPECT_EQ(run({"list", "10001", "--skip-existing"}).code, 2);
}

// On a terminal the progress is one line on standard error, rewritten after each photo; a
// message takes its place and the line comes back below it.
TEST_F(CommandFrontEnd, OnATerminalTheProgressIsOneLiveLine) {
  const Result result = run({"download", "10001", "V1"}, true, true);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.starts_with("\r\x1B[K1/2 photos  4 B")) << result.err;
  EXPECT_NE(result.err.find("\r\x1B[K2/2 photos  8 B"), std::string::npos) << result.err;
  EXPECT_TRUE(result.err.ends_with(" 0:00 left\n")) << result.err;

  const Result failed = run({"download", "10001", "V2"}, true, true);
  EXPECT_TRUE(failed.err.starts_with("下载出错拉\nalbumora: photo 1 (X1.jpg")) << failed.err;
  EXPECT_NE(failed.err.find("\r\x1B[K1/1 photos  0 B"), std::string::npos) << failed.err;
}

TEST(ProgressLine, PhotosBytesRateAndTimeLeft) {
  const struct {
    int done, total;
    std::uint64_t bytes;
    double seconds;
    const char* text;
  } cases[] = {
      {3, 20, 4'500'000, 3.75, "3/20 photos  4.5 MB  1.2 MB/s  0:21 left"},
      {1, 1, 512, 0.5, "1/1 photos  512 B  1.0 KB/s  0:00 left"},
      {1, 3, 0, 0.0, "1/3 photos  0 B"},
      {10, 1000, 20'000'000'000, 400, "10/1000 photos  20.0 GB  50.0 MB/s  11:00:00 left"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressLineText(c.done, c.total, c.bytes, c.seconds), c.text);
}

TEST_F(CommandFrontEnd, DemoServiceAlbumInGb2312) {
  const Result result = run({"download", "10002", "V10002F1", "--demo"}, false);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_NE(result.out.find("一共12张照片 以下载12张照片\n"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "10002/V10002F1/照片1212.jpg"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_ / "10002/V10002F1")) ++files;
  EXPECT_EQ(files, 12);
}

}  // namespace
}  // namespace app
