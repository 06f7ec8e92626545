// The command-line front ends in-process: their standard output, standard error, exit codes and
// files, against an HTTP server on 127.0.0.1 and against the built-in demo service.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/front_ends.h"
#include "app/main_form.h"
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

  Result run(std::vector<std::string> arguments, bool withService = true) {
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
    result.code = RunProgram(int(argv.size()), argv.data(), out, err);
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
  EXPECT_EQ(failed.err, "下载出错拉\n");
  EXPECT_EQ(failed.out, "一共1张照片 以下载1张照片\n");

  const Result unknown = run({"download", "10001", "V9", "V1"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("V9"), std::string::npos);
  EXPECT_EQ(unknown.out, "一共2张照片 以下载1张照片\n一共2张照片 以下载2张照片\n");

  server_.serveStatus("/http_staload.cgi", 500);
  const Result noList = run({"download", "10001", "V1"});
  EXPECT_EQ(noList.code, 3);
  EXPECT_EQ(noList.out, "");

  EXPECT_EQ(run({"download", "10001"}).code, 2);
  EXPECT_EQ(run({"list", "10001", "--service", "ftp://x/"}, false).code, 2);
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
