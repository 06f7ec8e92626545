// `albumora download` against services that fail in passing: every photo still arrives whole,
// the service's word on timing is obeyed, fewer photos are asked for at once when it says too
// many, and --retries and --parallel bound what is asked. The waits run on a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/command_run.h"
#include "tests/support/path_text.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Server = test_support::HttpTestServer;

// Photo i of a test: its own bytes, not markup.
std::string photoBody(int i) { return "\xFF\xD8 photo " + std::to_string(i) + std::string(3000 + i, 'p'); }

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A photo list of one photo captioned F per path of the server.
std::string photoList(const std::vector<std::string>& paths, const Server& server) {
  std::vector<std::pair<std::string, std::string>> pics;
  for (const auto& path : paths) pics.emplace_back("F", server.url(path));
  return picsXml(pics);
}

// Every photo's first two attempts fail, in turn: 503 with Retry-After: 1, a reset connection
// and a body cut short. The download still ends with every photo whole, and after each 503 no
// request at all goes out for a second.
TEST_F(CommandFrontEnd, AFlakyServiceStillGivesEveryPhotoWhole) {
  useVirtualClock();
  const std::vector<Server::Handler> faults = {Server::statusAnswer(503, "1"), Server::resetAnswer(),
                                               Server::cutShortAnswer(std::string(3000, 'x'))};
  constexpr int kPhotos = 6;
  std::vector<std::string> paths;
  for (int i = 1; i <= kPhotos; ++i) {
    paths.push_back("/f" + std::to_string(i) + ".jpg");
    server_.serveInTurn(paths.back(), {faults[i % 3], faults[(i + 1) % 3], Server::bodyAnswer(photoBody(i))});
  }
  servePhotoList(server_, photoList(paths, server_));
  const Result result = run({"download", "10001", "V1"});
  EXPECT_EQ(result.code, 0) << result.err;
  for (int i = 1; i <= kPhotos; ++i) {
    EXPECT_EQ(read(folder_ / "10001/V1" / ("F" + std::to_string(i) + ".jpg")), photoBody(i)) << i;
    EXPECT_EQ(server_.hits(paths[std::size_t(i - 1)]), 3) << i;
  }
  const std::vector<Server::Arrival> arrivals = server_.arrivals();
  std::map<std::string, int> asked;
  int unavailable = 0;
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    const int n = asked[arrivals[i].path]++;
    const auto photo = std::find(paths.begin(), paths.end(), arrivals[i].path);
    // The photo's n-th answer was faults[(photo + n) % 3]; the first of them is the 503.
    if (photo == paths.end() || n >= 2 || (photo - paths.begin() + 1 + n) % 3 != 0) continue;
    ++unavailable;
    const long long answered = arrivals[i].time;
    bool retried = false;
    for (std::size_t j = i + 1; j < arrivals.size(); ++j) {
      EXPECT_FALSE(arrivals[j].time > answered && arrivals[j].time < answered + 1000)
          << arrivals[j].path << " at " << arrivals[j].time << " after a 503 at " << answered;
      if (arrivals[j].path == arrivals[i].path && !retried) {
        retried = true;
        EXPECT_GE(arrivals[j].time, answered + 1000) << arrivals[j].path;
      }
    }
    EXPECT_TRUE(retried) << arrivals[i].path;
  }
  EXPECT_EQ(unavailable, 4);
}

// A service that answers 429 to more than two requests in flight: the download asks for fewer
// photos at once (the live line shows it), gets few 429s after the first, and completes.
TEST_F(CommandFrontEnd, AServiceThatSaysTooManySlowsTheDownloadDown) {
  useVirtualClock();
  constexpr int kPhotos = 16;
  std::atomic<int> tooMany{0};
  std::vector<std::string> paths;
  for (int i = 1; i <= kPhotos; ++i) {
    paths.push_back("/s" + std::to_string(i) + ".jpg");
    server_.route(paths.back(), [this, i, &tooMany](const httplib::Request&, httplib::Response& response) {
      if (server_.inFlight() > 2) {
        ++tooMany;
        response.status = 429;
        response.set_content("slow down", "text/plain");
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      response.set_content(photoBody(i), "image/jpeg");
    });
  }
  servePhotoList(server_, photoList(paths, server_));
  const Result result = run({"download", "10001", "V1"}, true, true);
  EXPECT_EQ(result.code, 0) << result.err;
  for (int i = 1; i <= kPhotos; ++i) {
    EXPECT_EQ(read(folder_ / "10001/V1" / ("F" + std::to_string(i) + ".jpg")), photoBody(i)) << i;
  }
  EXPECT_GE(tooMany.load(), 1);
  EXPECT_LT(tooMany.load(), kPhotos / 2);
  // Halved once, or twice when a loaded machine lets a second round of requests pile up.
  EXPECT_TRUE(result.err.find("parallel 2/4") != std::string::npos || result.err.find("parallel 1/4") != std::string::npos)
      << result.err;
}

// --parallel 1 fetches the photos strictly one after the other; without it they overlap.
TEST_F(CommandFrontEnd, ParallelOneNeverHasTwoRequestsInFlight) {
  std::vector<std::string> paths;
  for (int i = 1; i <= 8; ++i) {
    paths.push_back("/o" + std::to_string(i) + ".jpg");
    server_.serveDelayed(paths.back(), photoBody(i), std::chrono::milliseconds(20));
  }
  servePhotoList(server_, photoList(paths, server_));
  const Result one = run({"download", "10001", "V1", "--parallel", "1"});
  EXPECT_EQ(one.code, 0) << one.err;
  EXPECT_EQ(server_.mostInFlight(), 1);
  EXPECT_EQ(read(folder_ / "10001/V1/F8.jpg"), photoBody(8));
  const Result many = run({"download", "10001", "V1"});
  EXPECT_EQ(many.code, 0) << many.err;
  EXPECT_GE(server_.mostInFlight(), 2);
  EXPECT_EQ(run({"download", "10001", "V1", "--parallel", "0"}).code, 2);
}

// --retries 0 fails a photo at its first fault, as without retrying; by default the photo gets
// four attempts, and the line of a photo that failed them all says so.
TEST_F(CommandFrontEnd, RetriesZeroFailsAtTheFirstFault) {
  useVirtualClock();
  server_.serveInTurn("/a.jpg", {Server::statusAnswer(503), Server::bodyAnswer("AAAA")});
  const Result once = run({"download", "10001", "V1", "--retries", "0"});
  EXPECT_EQ(once.code, 1);
  EXPECT_NE(once.err.find("albumora: photo 1 (A1.jpg, " + server_.url("/a.jpg") +
                          "): The server answered with HTTP status 503 (1 attempt)\n"),
            std::string::npos)
      << once.err;
  EXPECT_EQ(server_.hits("/a.jpg"), 1);
  const Result again = run({"download", "10001", "V1"});
  EXPECT_EQ(again.code, 0) << again.err;

  server_.serveStatus("/b.jpg", 502);
  const Result failing = run({"download", "10001", "V1"});
  EXPECT_EQ(failing.code, 1);
  EXPECT_NE(failing.err.find("HTTP status 502 (4 attempts)\n"), std::string::npos) << failing.err;
  EXPECT_EQ(server_.hits("/b.jpg"), 1 + 1 + 4);
}

// The demo service fails a quarter of the photo requests (503, 429, resets, cut bodies); the
// download rides them out and every photo arrives whole.
TEST_F(CommandFrontEnd, TheDemoServiceMisbehavesOnRequestAndTheDownloadSurvivesIt) {
  useVirtualClock();
  const Result result = run({"download", "10002", "V10002F1", "--demo", "--demo-faults", "25%", "--demo-seed", "3"}, false);
  EXPECT_EQ(result.code, 0) << result.err;
  for (int i = 1; i <= 12; ++i) {
    const std::string photo = read(folder_ / "10002/V10002F1" / sys::pathFromUtf8("照片" + std::to_string(i) + std::to_string(i) + ".jpg"));
    EXPECT_TRUE(photo.starts_with("\xFF\xD8") && photo.ends_with("\xFF\xD9")) << i;
  }
  EXPECT_EQ(run({"download", "10001", "V1", "--demo-faults", "0.1"}).code, 2);
}

}  // namespace
}  // namespace app
