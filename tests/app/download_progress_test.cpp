// What `albumora download` shows while it works: on a terminal one live line per album on
// standard error, moving while photos arrive; otherwise a line per photo on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/progress_line.h"
#include "tests/app/command_run.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The texts the live line took, in order.
std::vector<std::string> liveLines(const std::string& err) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; (at = err.find("\r\x1B[K", at)) != std::string::npos;) {
    at += 4;
    const std::size_t end = err.find_first_of("\r\n", at);
    lines.push_back(err.substr(at, end - at));
  }
  return lines;
}

// On a terminal the progress is one line on standard error, rewritten after each photo; a
// message takes its place and the line comes back below it.
TEST_F(CommandFrontEnd, OnATerminalTheProgressIsOneLiveLine) {
  const Result result = run({"download", "10001", "V1"}, true, true);
  EXPECT_EQ(result.code, 0) << result.err;
  // Only the album's summary goes to standard output.
  EXPECT_EQ(result.out, "V1: 2 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 0 failed\n");
  EXPECT_TRUE(result.err.starts_with("\r\x1B[KV1: ")) << result.err;
  // The second photo may have arrived by then: its bytes count as soon as they do.
  EXPECT_NE(result.err.find("\r\x1B[KV1: 1/2 photos  "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("\r\x1B[KV1: 2/2 photos  8 B"), std::string::npos) << result.err;
  EXPECT_TRUE(result.err.ends_with(" 0:00 left  parallel 4/4\n")) << result.err;

  const Result failed = run({"download", "10001", "V2"}, true, true);
  EXPECT_NE(failed.err.find("\r\x1B[K下载出错拉\nalbumora: photo 1 (X1.jpg"), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("\r\x1B[KV2: 1/1 photos  0 B"), std::string::npos) << failed.err;
}

// A slow photo moves the line while it arrives: bytes and rate go up before it is done.
TEST_F(CommandFrontEnd, TheLiveLineMovesWhileAPhotoArrives) {
  // 16 pieces a tenth of a second apart: a photo that takes more than a second and a half.
  server_.serveSlowly("/slow.jpg", std::string(16 * 4096, 's'), 4096, std::chrono::milliseconds(100));
  servePhotoList(server_, picsXml({{"slow", server_.url("/slow.jpg")}}));
  const Result result = run({"download", "10001", "V1"}, true, true);
  EXPECT_EQ(result.code, 0) << result.err;
  // Drawn as soon as the album begins.
  EXPECT_TRUE(result.err.starts_with("\r\x1B[KV1: 0/1 photos  ")) << result.err;
  int whileArriving = 0;
  std::string previous;
  for (const std::string& line : liveLines(result.err)) {
    if (!line.starts_with("V1: 0/1 photos  ") || line.starts_with("V1: 0/1 photos  0 B") || line == previous) continue;
    EXPECT_NE(line.find("B/s"), std::string::npos) << line;
    ++whileArriving;
    previous = line;
  }
  // Drawn at least twice a second, the line took several different counts of bytes.
  EXPECT_GE(whileArriving, 2) << result.err;
  EXPECT_NE(result.err.find("\r\x1B[KV1: 1/1 photos  65.5 KB"), std::string::npos) << result.err;
}

// The first photo of twelve arrives at once and the others slowly: the line never says
// "0:00 left" while photos are still to come.
TEST_F(CommandFrontEnd, TheTimeLeftIsNeverZeroWhilePhotosRemain) {
  server_.serve("/quick.jpg", std::string(15'000, 'q'), "image/jpeg");
  server_.serveSlowly("/slow.jpg", std::string(8 * 1000, 's'), 1000, std::chrono::milliseconds(25));
  std::vector<std::pair<std::string, std::string>> pics{{"q", server_.url("/quick.jpg")}};
  for (int i = 2; i <= 12; ++i) pics.emplace_back("s", server_.url("/slow.jpg"));
  servePhotoList(server_, picsXml(pics));
  const Result result = run({"download", "10001", "V1", "--parallel", "1"}, true, true);
  EXPECT_EQ(result.code, 0) << result.err;
  int lines = 0;
  for (const std::string& line : liveLines(result.err)) {
    ++lines;
    if (line.find(" 0:00 left") != std::string::npos) {
      EXPECT_TRUE(line.starts_with("V1: 12/12 photos")) << line;
    }
  }
  EXPECT_GE(lines, 12);
  EXPECT_TRUE(result.err.ends_with(" 0:00 left  parallel 1/1\n")) << result.err;
}

// Skipped photos are counted on the line, and count for no time.
TEST_F(CommandFrontEnd, TheLiveLineCountsSkippedPhotos) {
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  fs::remove(folder_ / "10001/V1/B2.jpg");
  const Result result = run({"download", "10001", "V1", "--skip-existing"}, true, true);
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_NE(result.err.find("\r\x1B[KV1: 1/2 photos, 1 skipped  "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("\r\x1B[KV1: 2/2 photos, 1 skipped  4 B"), std::string::npos) << result.err;
}

// An album without photos says so, on the terminal and off it, and still clears what an
// interrupted run left in its folder.
TEST_F(CommandFrontEnd, AnEmptyAlbumSaysItIsEmpty) {
  server_.serve("/10001/16", "<list><album><id>V1</id></album><album><id>V3</id></album></list>");
  server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.params.count("10001/V1") ? picsXml({{"A", server_.url("/a.jpg")}}) : "<l/>", "text/xml");
  });
  const fs::path stale = folder_ / "10001/V3/.albumora-00000000deadbeef.part";
  fs::create_directories(stale.parent_path());
  std::ofstream(stale) << "half a photo";

  const Result live = run({"download", "10001", "V1", "V3"}, true, true);
  EXPECT_EQ(live.code, 0) << live.err;
  EXPECT_NE(live.err.find("\r\x1B[KV1: 1/1 photos  4 B"), std::string::npos) << live.err;
  EXPECT_TRUE(live.err.ends_with(" left  parallel 4/4\n\r\x1B[KV3: the album is empty\n")) << live.err;
  EXPECT_FALSE(fs::exists(stale));

  const Result lines = run({"download", "10001", "V3", "V1"});
  EXPECT_EQ(lines.code, 0) << lines.err;
  EXPECT_EQ(lines.err, "albumora: album V3 is empty\n");
  // V1's photo is there from the first run, and still the service's.
  EXPECT_EQ(lines.out, "V3: 0 new, 0 updated, 0 unchanged, 0 kept though gone from the service, 0 failed\n"
                       "一共1张照片 以下载1张照片（新0张，未变1张）\n"
                       "V1: 0 new, 0 updated, 1 unchanged, 0 kept though gone from the service, 0 failed\n");
}

TEST(ProgressLine, AlbumPhotosBytesRateAndTimeLeft) {
  const struct {
    ProgressState state;
    const char* text;
  } cases[] = {
      {{"V1", 3, 20, 0, 4'500'000, 3.75, {}, 21.0}, "V1: 3/20 photos  4.5 MB  1.2 MB/s  0:21 left"},
      {{"V1", 1, 1, 0, 512, 0.5, {}, 0.0}, "V1: 1/1 photos  512 B  1.0 KB/s  0:00 left"},
      {{"V1", 1, 3, 0, 0, 0.0}, "V1: 1/3 photos  0 B"},
      {{"V1", 0, 3, 0, 2000, 1.0}, "V1: 0/3 photos  2.0 KB  2.0 KB/s"},
      {{"V1", 10, 1000, 0, 20'000'000'000, 400, {}, 39600.0}, "V1: 10/1000 photos  20.0 GB  50.0 MB/s  11:00:00 left"},
      {{"V1", 6, 10, 4, 1000, 2.0, {}, 4.0}, "V1: 6/10 photos, 4 skipped  1.0 KB  500 B/s  0:04 left"},
      {{"V1", 2, 2, 2, 0, 0.1}, "V1: 2/2 photos, 2 skipped  0 B"},
      {{"V1", 0, 0, 0, 0, 0.0}, "V1: the album is empty"},
      {{"a\tb", 0, 0, 0, 0, 0.0}, "a\\tb: the album is empty"},
      // Photos waiting to be tried again (while any wait), and photos fetched at once.
      {{"V1", 1, 3, 0, 0, 0.0, {2, 2, 4}}, "V1: 1/3 photos  0 B  2 retries waiting  parallel 2/4"},
      {{"V1", 1, 3, 0, 0, 0.0, {1, 1, 4}}, "V1: 1/3 photos  0 B  1 retry waiting  parallel 1/4"},
      {{"V1", 1, 3, 0, 0, 0.0, {0, 4, 4}}, "V1: 1/3 photos  0 B  parallel 4/4"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressLineText(c.state), c.text);
}

}  // namespace
}  // namespace app
