#include "platform/net/url_download.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/net/url_text.h"
#include "tests/support/http_test_server.h"
#include "tests/support/http_transports.h"
#include "tests/support/path_text.h"
#include "platform/system/files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Every case runs on both transports of the client.
class UrlDownloadTest : public ::testing::TestWithParam<test_support::HttpTransport> {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = fs::temp_directory_path() / ("albumora_download_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    saved_ = net::defaultHttpOptions();
    net::HttpOptions quick = saved_;
    quick.stallTimeout = 1s;
    quick.minBytesPerSecond = 1000;
    quick.requestTimeout = 3s;
    quick.connectTimeout = 2000ms;
    quick.maxFileBytes = 4'000'000;
    net::setDefaultHttpOptions(test_support::onTransport(quick, GetParam()));
    photo_ = std::string(20000, '\0');
    for (std::size_t i = 0; i < photo_.size(); ++i) photo_[i] = static_cast<char>(i * 7 + i / 251);
  }
  void TearDown() override {
    net::setDefaultHttpOptions(saved_);
    fs::remove_all(folder_);
  }
  // Names of everything in the folder.
  std::vector<std::string> folderContent() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(test_support::genericText(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::HttpTestServer server_;
  fs::path folder_;
  net::HttpOptions saved_;
  std::string photo_;
};

// Small bodies are gathered in memory, large ones stream to disk: both land whole, and each
// replaces the file that was there.
TEST_P(UrlDownloadTest, StoresTheWholeBodyUnderTheNameAndNothingElse) {
  std::string large;
  for (int i = 0; large.size() < 3'000'000; ++i) large += photo_.substr(std::size_t(i % 97), 10007);
  const struct {
    const char* path;
    std::string body;
  } cases[] = {{"/p/photo.jpg", photo_}, {"/p/large.jpg", large}, {"/p/again.jpg", std::string(photo_.rbegin(), photo_.rend())}};
  for (const auto& c : cases) {
    server_.serve(c.path, c.body, "image/jpeg");
    const fs::path target = folder_ / sys::pathFromUtf8("桃花1.jpg");
    EXPECT_TRUE(net::DownloadUrlToFile(server_.url(c.path), test_support::nativeText(target))) << c.path;
    EXPECT_EQ(fs::file_size(target), c.body.size()) << c.path;
    EXPECT_TRUE(readFile(target) == c.body) << c.path;
    EXPECT_EQ(folderContent(), std::vector<std::string>{"桃花1.jpg"}) << c.path;
  }
}

// A body fetched ahead of its name: stored later it lands whole; dropped it leaves nothing,
// even when it was too large to hold in memory.
TEST_P(UrlDownloadTest, AFetchedBodyIsStoredLaterOrDroppedWithoutTrace) {
  std::string large;
  while (large.size() < 3'000'000) large += photo_;
  server_.serve("/small.jpg", photo_, "image/jpeg");
  server_.serve("/large.jpg", large, "image/jpeg");
  net::HttpClient client;
  for (const std::string path : {"/small.jpg", "/large.jpg"}) {
    {
      net::DownloadedBody dropped = net::DownloadedBody::fetch(client, server_.url(path), test_support::nativeText(folder_));
    }
    EXPECT_TRUE(folderContent().empty()) << path;
    net::DownloadedBody kept = net::DownloadedBody::fetch(client, server_.url(path), test_support::nativeText(folder_));
    // Written out ahead of its name, a small body shows under no name at all, a large one
    // only under a temporary one. (Windows has no unnamed files: there both show under a
    // temporary name.)
    kept.stage(test_support::nativeText(folder_));
    const std::vector<std::string> staged = folderContent();
#ifndef _WIN32
    EXPECT_EQ(staged.size(), path == "/small.jpg" ? 0u : 1u) << path;
#else
    EXPECT_EQ(staged.size(), 1u) << path;
#endif
    for (const std::string& name : staged) EXPECT_TRUE(name.ends_with(".part")) << name;
    kept.storeAs(test_support::nativeText(folder_ / "kept.jpg"));
    EXPECT_TRUE(readFile(folder_ / "kept.jpg") == (path == "/small.jpg" ? photo_ : large)) << path;
    EXPECT_THROW(kept.storeAs(test_support::nativeText(folder_ / "again.jpg")), std::logic_error);
    EXPECT_EQ(folderContent(), std::vector<std::string>{"kept.jpg"}) << path;
    fs::remove(folder_ / "kept.jpg");
  }
}

// No compressed form of a photo is asked for; one sent anyway is stored unpacked, never as
// it came, and what it unpacks into is held to the size limit (4 MB here), so a small answer
// never becomes a huge file.
TEST_P(UrlDownloadTest, PhotosSentPackedAreStoredUnpackedWithinTheLimit) {
  const auto gzipped = [](const std::string& data) {
    std::string packed;
    httplib::detail::gzip_compressor().compress(data.data(), data.size(), true, [&](const char* bytes, std::size_t size) {
      packed.append(bytes, size);
      return true;
    });
    return packed;
  };
  std::atomic<bool> askedForEncoding = false;
  const auto packedAnswer = [&](std::string packed) {
    return [&askedForEncoding, packed = std::move(packed)](const httplib::Request& request, httplib::Response& response) {
      if (request.has_header("Accept-Encoding")) askedForEncoding = true;
      response.set_header("Content-Encoding", "gzip");
      response.set_content(packed, "image/jpeg");
    };
  };
  server_.route("/packed.jpg", packedAnswer(gzipped(photo_)));
  server_.route("/bomb.jpg", packedAnswer(gzipped(std::string(5'000'000, '\0'))));
  net::HttpClient& client = net::threadHttpClient();
  EXPECT_EQ(net::downloadToFile(client, server_.url("/packed.jpg"), test_support::nativeText(folder_ / "a.jpg")),
            photo_.size());
  EXPECT_TRUE(readFile(folder_ / "a.jpg") == photo_);
  try {
    net::downloadToFile(client, server_.url("/bomb.jpg"), test_support::nativeText(folder_ / "b.jpg"));
    ADD_FAILURE() << "a photo unpacking over the limit was stored";
  } catch (const net::HttpError& error) {
    EXPECT_STREQ(error.what(), "The file is larger than the limit of 4000000 bytes");
  }
  EXPECT_EQ(folderContent(), std::vector<std::string>{"a.jpg"});
  EXPECT_FALSE(askedForEncoding.load());
}

// Characters a URL cannot hold are escaped on the way, as the platform's call does.
TEST_P(UrlDownloadTest, UrlsWithBlanksAndNonAsciiCharactersAreEscaped) {
  server_.serve("/my photos/春 天.jpg", photo_, "image/jpeg");
  ASSERT_TRUE(net::DownloadUrlToFile(server_.url("/my photos/春 天.jpg"), test_support::nativeText(folder_ / "a.jpg")));
  EXPECT_EQ(readFile(folder_ / "a.jpg"), photo_);
  EXPECT_EQ(net::escapeUrlText("http://h/a%20b/c?d=1&e=\"x\"#f"), "http://h/a%20b/c?d=1&e=%22x%22#f");
}

// A clean-up removes the temporary files left by an interrupted run, never one that a
// download is still writing, nor anything that is not ours.
TEST_P(UrlDownloadTest, StaleTemporaryFilesAreRemovedAndLiveOnesKept) {
  std::string large;
  while (large.size() < 3'000'000) large += photo_;
  server_.serve("/large.jpg", large, "image/jpeg");
  net::HttpClient client;
  net::DownloadedBody live = net::DownloadedBody::fetch(client, server_.url("/large.jpg"), test_support::nativeText(folder_));
  ASSERT_EQ(folderContent().size(), 1u);
  const std::string liveName = folderContent()[0];
  for (const char* name : {".albumora-0123456789abcdef.part", ".albumora-fedcba9876543210.part", ".albumora-1.part",
                           "photo.part", "a1.jpg"}) {
    std::ofstream(folder_ / name) << "left over";
  }
  EXPECT_EQ(net::removeStaleTemporaryFiles(test_support::nativeText(folder_)), 2);
  std::vector<std::string> kept{liveName, ".albumora-1.part", "a1.jpg", "photo.part"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folderContent(), kept);
  live.storeAs(test_support::nativeText(folder_ / "b2.jpg"));
  EXPECT_TRUE(readFile(folder_ / "b2.jpg") == large);
}

// Failures of the local side say which folder refused the file and whether the whole folder
// refuses files (so that a walk can stop) or only one name does.
TEST_P(UrlDownloadTest, StorageFailuresNameTheFolderAndTheirReach) {
  server_.serve("/p.jpg", photo_, "image/jpeg");
  net::HttpClient client;
  const auto failure = [&](const fs::path& target) -> std::optional<net::StorageError> {
    try {
      net::downloadToFile(client, server_.url("/p.jpg"), test_support::nativeText(target));
    } catch (const net::StorageError& error) {
      return error;
    }
    return std::nullopt;
  };
  const auto missing = failure(folder_ / "gone" / "a.jpg");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->folder(), test_support::nativeText(folder_ / "gone"));
  EXPECT_TRUE(missing->affectsFolder());
  EXPECT_EQ(missing->reason(), "No such file or directory");
  fs::create_directory(folder_ / "taken.jpg");
  fs::create_directory(folder_ / "taken.jpg" / "inside");
  const auto taken = failure(folder_ / "taken.jpg");
  ASSERT_TRUE(taken);
  EXPECT_FALSE(taken->affectsFolder());
  EXPECT_EQ(folderContent(), std::vector<std::string>{"taken.jpg"});
}

TEST_P(UrlDownloadTest, FollowsRedirects) {
  server_.serve("/p/1.jpg", photo_, "image/jpeg");
  server_.serveRedirect("/old.jpg", server_.url("/p/1.jpg"), 301);
  EXPECT_TRUE(net::DownloadUrlToFile(server_.url("/old.jpg"), test_support::nativeText(folder_ / "a.jpg")));
  EXPECT_EQ(readFile(folder_ / "a.jpg"), photo_);
}

// Each failure leaves the file that was there untouched (so no partial body ever lands under
// the name) and no temporary file behind.
TEST_P(UrlDownloadTest, FailuresLeaveNoFileAndKeepAnOldOne) {
  server_.serveStatus("/404.jpg", 404, "<html>no such photo</html>");
  server_.serveStatus("/500.jpg", 500);
  server_.serveTruncated("/short.jpg", photo_.substr(0, 5000), photo_.size());
  server_.serveChunkedTruncated("/chunked.jpg", photo_.substr(0, 5000));
  std::string large;
  while (large.size() < 3'000'000) large += photo_;
  server_.serveTruncated("/large-short.jpg", large.substr(0, 2'500'000), large.size());
  server_.serveStalled("/stall.jpg", photo_.substr(0, 3000), 10s);
  server_.serveDelayed("/silent.jpg", photo_, 10s);
  server_.serveRedirect("/loop.jpg", "/loop.jpg");
  server_.serveRedirect("/to-file.jpg", "file:///etc/hostname");
  server_.serve("/empty.jpg", "", "image/jpeg");
  // Over the size limit (4 MB here), whether announced or sent in chunks.
  server_.serve("/huge.jpg", std::string(5'000'000, 'h'), "image/jpeg");
  server_.serveChunkedTruncated("/huge-chunked.jpg", std::string(5'000'000, 'h'));
  // A trickle under the rate floor (1000 bytes/s here), never silent.
  server_.serveSlowly("/trickle.jpg", std::string(4000, 't'), 2, 100ms);
  // Above the floor, but longer than the deadline for a whole request (3 s here).
  server_.serveSlowly("/endless.jpg", std::string(2'000'000, 'e'), 4000, 100ms);
  const std::string urls[] = {server_.url("/404.jpg"),     server_.url("/500.jpg"),  server_.url("/short.jpg"), server_.url("/chunked.jpg"), server_.url("/large-short.jpg"),
                              server_.url("/stall.jpg"),   server_.url("/silent.jpg"), server_.url("/loop.jpg"),
                              server_.url("/to-file.jpg"), "file:///etc/hostname",    "",
                              "not a url",                 "http://127.0.0.1:1/closed-port.jpg",
                              server_.url("/empty.jpg"),   server_.url("/huge.jpg"),  server_.url("/huge-chunked.jpg"),
                              server_.url("/trickle.jpg"), server_.url("/endless.jpg")};
  std::ofstream(folder_ / "old.jpg") << "previous photo";
  for (const auto& url : urls) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(net::DownloadUrlToFile(url, test_support::nativeText(folder_ / "old.jpg"))) << url;
    // Stalls end by the client's own time-out, long before the server would go on.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 9s) << url;
    EXPECT_EQ(folderContent(), std::vector<std::string>{"old.jpg"}) << url;
    EXPECT_EQ(readFile(folder_ / "old.jpg"), "previous photo") << url;
  }
}

// A stop flag ends a transfer that would otherwise wait for its time-out, and one that is set
// already ends the next transfer before it begins to wait.
TEST_P(UrlDownloadTest, AStopFlagEndsAStalledTransfer) {
  server_.serveStalled("/stall.jpg", photo_.substr(0, 3000), 20s);
  net::HttpOptions patient = net::defaultHttpOptions();
  patient.stallTimeout = 60s;
  net::HttpClient client(patient);
  std::atomic<bool> stop = false;
  client.setStopFlag(&stop);
  const auto started = std::chrono::steady_clock::now();
  std::thread stopper([&] {
    std::this_thread::sleep_for(300ms);
    stop = true;
  });
  const auto failure = [&] {
    try {
      client.getString(server_.url("/stall.jpg"));
    } catch (const net::HttpError& error) {
      return std::string(error.what());
    }
    return std::string("no failure");
  };
  EXPECT_EQ(failure(), "The transfer was stopped");
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(failure(), "The transfer was stopped");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
  client.setStopFlag(nullptr);
  server_.serve("/p.jpg", photo_, "image/jpeg");
  EXPECT_EQ(client.getString(server_.url("/p.jpg")), photo_);
}

// The stall time-out (one second here) ends silent transfers only, not slow ones.
TEST_P(UrlDownloadTest, SlowButSteadyTransfersFinish) {
  server_.serveSlowly("/slow.jpg", photo_, 1000, 100ms);
  const fs::path target = folder_ / "slow.jpg";
  ASSERT_TRUE(net::DownloadUrlToFile(server_.url("/slow.jpg"), test_support::nativeText(target)));
  EXPECT_EQ(readFile(target), photo_);
}

TEST_P(UrlDownloadTest, AFileNameTheFileSystemRefusesIsAFailure) {
  server_.serve("/p.jpg", photo_, "image/jpeg");
  fs::create_directory(folder_ / "taken.jpg");
  EXPECT_FALSE(net::DownloadUrlToFile(server_.url("/p.jpg"), test_support::nativeText(folder_ / "no-such-folder" / "a.jpg")));
  EXPECT_FALSE(net::DownloadUrlToFile(server_.url("/p.jpg"), test_support::nativeText(folder_ / "taken.jpg")));
  EXPECT_FALSE(net::DownloadUrlToFile(server_.url("/p.jpg"), ""));
  EXPECT_EQ(folderContent(), std::vector<std::string>{"taken.jpg"});
}

TEST_P(UrlDownloadTest, ManyDownloadsFromOneHostShareOneConnection) {
  server_.serve("/p.jpg", photo_, "image/jpeg");
  server_.serveStatus("/gone.jpg", 404);
  for (int i = 0; i < 20; ++i) {
    const bool ok = net::DownloadUrlToFile(server_.url(i % 5 == 4 ? "/gone.jpg" : "/p.jpg"),
                                           test_support::nativeText(folder_ / (std::to_string(i) + ".jpg")));
    EXPECT_EQ(ok, i % 5 != 4);
  }
  EXPECT_EQ(server_.hits("/p.jpg"), 16);
  EXPECT_EQ(server_.connections(), 1u);
  // Until the thread lets its connection go.
  net::closeThreadHttpConnections();
  EXPECT_TRUE(net::DownloadUrlToFile(server_.url("/p.jpg"), test_support::nativeText(folder_ / "after.jpg")));
  EXPECT_EQ(server_.connections(), 2u);
}

TEST_P(UrlDownloadTest, EachThreadDownloadsOnItsOwnConnection) {
  server_.serve("/p.jpg", photo_, "image/jpeg");
  std::vector<std::thread> threads;
  std::atomic<int> succeeded = 0;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        if (net::DownloadUrlToFile(server_.url("/p.jpg"),
                                   test_support::nativeText(folder_ / (std::to_string(t) + "_" + std::to_string(i) + ".jpg")))) {
          ++succeeded;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(succeeded.load(), 40);
  EXPECT_EQ(folderContent().size(), 40u);
  EXPECT_EQ(readFile(folder_ / "3_9.jpg"), photo_);
}

// A thread's client (and its connection) goes with the thread, once and only once, however
// many threads end one after another; the ends of threads are where a client destroyed from
// freed thread storage showed (now and then, so the case runs many times; more on Windows, where
// it showed).
TEST_P(UrlDownloadTest, ThreadsEndingOneAfterAnotherEachEndTheirOwnClient) {
#ifdef _WIN32
  constexpr int kRounds = 60;
#else
  constexpr int kRounds = 5;
#endif
  constexpr int kThreads = 4;
  server_.serve("/p.jpg", photo_, "image/jpeg");
  std::atomic<int> succeeded = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        const fs::path target = folder_ / (std::to_string(t) + ".jpg");
        if (net::DownloadUrlToFile(server_.url("/p.jpg"), test_support::nativeText(target))) ++succeeded;
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(succeeded.load(), kRounds * kThreads);
  EXPECT_EQ(server_.connections(), std::size_t(kRounds * kThreads));
  EXPECT_EQ(readFile(folder_ / "3.jpg"), photo_);
}

INSTANTIATE_TEST_SUITE_P(Transports, UrlDownloadTest, test_support::kHttpTransports, test_support::httpTransportName);

}  // namespace

namespace {

// A body received as given, then checked as what was asked for: a photo.
std::string checkAsPhoto(const std::string& body, const std::string& contentType) {
  net::DownloadedBody received;
  received.receiver(1 << 20, test_support::nativeText(fs::temp_directory_path()))(body);
  try {
    received.checkReceived(contentType);
    return "ok";
  } catch (const net::HttpError& error) {
    return error.kind() == net::HttpFailure::WrongContent ? "wrong" : error.kind() == net::HttpFailure::EmptyBody ? "empty" : "?";
  }
}

// A service's web page or XML error answer is no photo, whatever it calls itself; an image of
// any type is taken as it is.
TEST(DownloadedBodyCheck, WebPagesAndXmlAreNotPhotos) {
  const struct {
    std::string body, contentType, expected;
  } cases[] = {
      {"\xFF\xD8\xFF\xE0 jpeg", "image/jpeg", "ok"},
      {"\x89PNG\r\n", "application/octet-stream", "ok"},
      {"GIF89a", "", "ok"},
      {"plain bytes", "text/plain", "ok"},
      {"\xFF\xD8 a photo sent as a page", "text/html", "wrong"},
      {"\xFF\xD8 a photo sent as a page", "Text/HTML; charset=UTF-8", "wrong"},
      {"<html><body>not found</body></html>", "image/jpeg", "ok"},
      {"<html><body>not found</body></html>", "application/octet-stream", "wrong"},
      {"\xEF\xBB\xBF \r\n\t<!DOCTYPE html>", "", "wrong"},
      {"<?xml version=\"1.0\"?><Error/>", "application/xml", "wrong"},
      {"<!-- a comment first -->", "", "wrong"},
      {"<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml", "ok"},
      {"< not a tag", "", "ok"},
      {"<", "", "ok"},
      {"", "image/jpeg", "empty"},
  };
  for (const auto& c : cases) EXPECT_EQ(checkAsPhoto(c.body, c.contentType), c.expected) << c.body << " as " << c.contentType;
}

// The stored file takes the modification time it was given, to the second and below.
TEST(DownloadedBodyCheck, TheStoredFileKeepsTheTimeItWasGiven) {
  const fs::path folder = fs::temp_directory_path() / ("albumora_dated_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const std::size_t size : {std::size_t(10), std::size_t(3) << 20}) {
    net::DownloadedBody body;
    body.receiver(std::uint64_t(8) << 20, test_support::nativeText(folder))(std::string(size, 'd'));
    body.keepModificationTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(1714550400250)));
    body.storeAs(test_support::nativeText(folder / "dated.jpg"));
    const sys::FileState state = sys::fileState(folder / "dated.jpg");
    ASSERT_TRUE(state.exists);
    EXPECT_EQ(state.seconds, 1714550400) << size;
    EXPECT_EQ(state.nanoseconds, 250'000'000) << size;
    EXPECT_EQ(state.size, size);
  }
  fs::remove_all(folder);
}

}  // namespace
