// The download worker's walk against a stand-in main window (a plain table with a selection)
// and a real HTTP server on 127.0.0.1.
#include "app/download_walk.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/http_client.h"
#include "tests/support/http_test_server.h"
#include "tests/support/refusing_port.h"
#include "tests/support/path_text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct Row {
  std::string caption;
  std::string url;
};

// The main window's table, label and message box as the walk sees them, with a record of what
// it did, and a user-interface thread of its own that runs the walk's work one piece at a time
// in the order it arrives, the way the real one handles messages.
class TableHost : public DownloadHost {
 public:
  std::vector<Row> rows;
  int selected = -1;
  int photoCount = 0;
  std::string albumDir;
  std::uint64_t generation = 1;
  std::vector<std::string> labels;
  int errorBoxes = 0;
  std::vector<PhotoOutcome> failures;
  std::vector<PhotoOutcome> folderErrors;
  std::vector<PhotoOutcome> outcomes;
  std::vector<int> selections;
  // What a person saw, in order: "label K", "error K".
  std::vector<std::string> seen;
  // Runs once on the user-interface thread, between two pieces of the walk's work, as soon as
  // the first label is shown: the user acting while the walk goes on.
  std::function<void(TableHost&)> userActs;

  TableHost() : ui_([this] { runUi(); }) {}
  ~TableHost() override {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_all();
    ui_.join();
  }

  bool IsCurrentDownload(std::uint64_t g) const override { return g == generation; }
  bool SelectPhotoRow(int row) override {
    if (row < 0 || row >= int(rows.size())) return false;
    select(row);
    return true;
  }
  void ShowDownloadError(const PhotoOutcome& failure) override {
    ++errorBoxes;
    failures.push_back(failure);
    seen.push_back("error " + std::to_string(failure.k));
  }
  void ShowFolderError(const PhotoOutcome& failure) override { folderErrors.push_back(failure); }
  std::string CurrentAlbumDir() override { return albumDir; }
  std::vector<PhotoRow> PhotoRows(int first, int count) override {
    std::vector<PhotoRow> read;
    for (int i = std::max(first, 0); i < int(rows.size()) && int(read.size()) < count; ++i) {
      read.push_back({rows[std::size_t(i)].caption, rows[std::size_t(i)].url, albumDir, {}});
    }
    return read;
  }
  void ShowProgress(int k, const PhotoOutcome& done) override {
    labels.push_back(ProgressText(photoCount, k));
    outcomes.push_back(done);
    seen.push_back("label " + std::to_string(k));
  }


  UiThreadAccess access() {
    return {[this](const std::function<void()>& work) {
              std::promise<void> done;
              std::future<void> ran = done.get_future();
              post([&] {
                work();
                done.set_value();
              });
              ran.get();
            },
            [this](std::function<void()> work) { post(std::move(work)); }};
  }

  // Waits until the user-interface thread has run everything posted so far.
  void settle() {
    std::promise<void> done;
    post([&] { done.set_value(); });
    done.get_future().get();
  }

 private:
  void post(std::function<void()> work) {
    {
      std::lock_guard lock(mutex_);
      work_.push_back(std::move(work));
    }
    wake_.notify_all();
  }
  void runUi() {
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return closing_ || !work_.empty(); });
        if (work_.empty()) return;
        work = std::move(work_.front());
        work_.pop_front();
      }
      if (userActs && !labels.empty()) std::exchange(userActs, nullptr)(*this);
      work();
    }
  }
  void select(int row) {
    selected = row;
    selections.push_back(row);
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
  bool closing_ = false;
  std::thread ui_;
};

class DownloadWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("albumora_walk_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "album");
    host_.albumDir = test_support::nativeText(folder_ / "album");
    server_.setClock([this] { return clock_.now(); });
  }
  void TearDown() override { fs::remove_all(folder_); }

  void addPhoto(const std::string& caption, const std::string& path, const std::string& body) {
    server_.serve(path, body, "image/jpeg");
    host_.rows.push_back({caption, server_.url(path)});
    host_.photoCount = int(host_.rows.size());
  }
  // A photo answered only after a while.
  void addLatePhoto(const std::string& caption, const std::string& path, const std::string& body) {
    server_.serveDelayed(path, body, std::chrono::milliseconds(300));
    host_.rows.push_back({caption, server_.url(path)});
    host_.photoCount = int(host_.rows.size());
  }
  // Temporary files of downloads in the album folder.
  int temporaryFiles() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder_ / "album")) count += entry.path().extension() == ".part" ? 1 : 0;
    return count;
  }
  // Runs a walk to its end; its waits (back-off, the service's Retry-After) on the virtual
  // clock unless the settings name another.
  void runWorker(WalkSettings settings = {}, const std::atomic<bool>* stop = nullptr) {
    if (settings.clock == nullptr) settings.clock = &clock_;
    const UiThreadAccess ui = host_.access();
    std::thread worker([&] { RunDownloadWalk(host_, 1, ui, settings, stop); });
    worker.join();
    host_.settle();
  }
  std::vector<std::string> filesInAlbum() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (entry.is_regular_file()) names.push_back(test_support::genericText(fs::relative(entry.path(), folder_)));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static WalkSettings withRetries(int retries) {
    WalkSettings settings;
    settings.retry.retries = retries;
    return settings;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  user::VirtualClock clock_;
  test_support::HttpTestServer server_;
  TableHost host_;
  fs::path folder_;
};

TEST_F(DownloadWalk, ThreeRowsGiveNumberedFilesAndTheLabelSequence) {
  addPhoto("A", "/a.jpg", "photo A");
  addPhoto("B", "/b.jpg", "photo B");
  addPhoto("C", "/c.jpg", "photo C");
  runWorker();
  EXPECT_EQ(filesInAlbum(), (std::vector<std::string>{"album/A1.jpg", "album/B2.jpg", "album/C3.jpg"}));
  EXPECT_EQ(read(folder_ / "album/B2.jpg"), "photo B");
  EXPECT_EQ(host_.labels, (std::vector<std::string>{"一共3张照片 以下载1张照片", "一共3张照片 以下载2张照片",
                                                    "一共3张照片 以下载3张照片"}));
  EXPECT_EQ(host_.selections, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(host_.selected, 2);
  EXPECT_EQ(host_.errorBoxes, 0);
}

TEST_F(DownloadWalk, SameCaptionsEmptyCaptionAndHostileCaptionsStayInTheAlbum) {
  addPhoto("同名", "/1.jpg", "one");
  addPhoto("同名", "/2.jpg", "two");
  addPhoto("../../escape", "/3.jpg", "three");
  addPhoto("", "/4.jpg", "four");
  addPhoto("a/b\\c", "/5.jpg", "five");
  runWorker();
  EXPECT_EQ(filesInAlbum(), (std::vector<std::string>{"album/4.jpg", "album/___.._escape3.jpg", "album/a_b_c5.jpg",
                                                      "album/同名1.jpg", "album/同名2.jpg"}));
  EXPECT_EQ(read(folder_ / "album/4.jpg"), "four");
}

TEST_F(DownloadWalk, EachFailingRowShowsOneMessageAndTheWalkGoesOn) {
  addPhoto("ok", "/ok.jpg", "fine");
  server_.serveStatus("/missing.jpg", 404);
  host_.rows.push_back({"missing", server_.url("/missing.jpg")});
  server_.serveTruncated("/cut.jpg", "only part", 5000);
  host_.rows.push_back({"cut", server_.url("/cut.jpg")});
  host_.rows.push_back({"nourl", ""});
  addPhoto("last", "/last.jpg", "end");
  runWorker();
  EXPECT_EQ(host_.errorBoxes, 3);
  EXPECT_EQ(host_.labels.size(), 5u);
  EXPECT_EQ(host_.labels.back(), "一共5张照片 以下载5张照片");
  // Failed downloads leave nothing behind, not even a temporary file.
  EXPECT_EQ(filesInAlbum(), (std::vector<std::string>{"album/last5.jpg", "album/ok1.jpg"}));
}

// Caption "p1" in row 1 and caption "P" in row 11 make p11.jpg and P11.jpg, one file where
// names ignore letter case (Windows, macOS): the later one gets a copy number instead of
// replacing the earlier photo. Other names stay as they were.
TEST_F(DownloadWalk, CollidingNamesNeverOverwriteAPhotoOfTheSameWalk) {
  addPhoto("p1", "/first.jpg", "row 1");
  for (int i = 2; i <= 10; ++i) addPhoto("x", "/" + std::to_string(i) + ".jpg", "row " + std::to_string(i));
  addPhoto("P", "/eleventh.jpg", "row 11");
  addPhoto("p1", "/twelfth.jpg", "row 12");
  runWorker();
  EXPECT_EQ(filesInAlbum().size(), 12u);
  EXPECT_EQ(read(folder_ / "album/p11.jpg"), "row 1");
  EXPECT_EQ(read(folder_ / "album/P11 (2).jpg"), "row 11");
  EXPECT_EQ(read(folder_ / "album/p112.jpg"), "row 12");
  EXPECT_EQ(read(folder_ / "album/x10.jpg"), "row 10");
  EXPECT_EQ(host_.errorBoxes, 0);
}

// Each failed photo is told with its row, file, URL and reason.
TEST_F(DownloadWalk, FailedPhotosCarryTheirReason) {
  server_.serveStatus("/missing.jpg", 404);
  server_.serve("/empty.jpg", "", "image/jpeg");
  struct {
    std::string caption, url, reason;
  } const cases[] = {
      {"missing", server_.url("/missing.jpg"), "HTTP status 404"},
      {"empty", server_.url("/empty.jpg"), "empty body"},
      {"nourl", "", "No URL"},
  };
  for (const auto& c : cases) host_.rows.push_back({c.caption, c.url});
  host_.photoCount = int(host_.rows.size());
  runWorker();
  ASSERT_EQ(host_.failures.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const PhotoOutcome& failure = host_.failures[i];
    EXPECT_EQ(failure.kind, PhotoOutcome::Kind::Failed);
    EXPECT_EQ(failure.k, int(i) + 1);
    EXPECT_EQ(failure.file, sys::joinPath(host_.albumDir, cases[i].caption + std::to_string(i + 1) + ".jpg"));
    EXPECT_EQ(failure.url, cases[i].url);
    EXPECT_NE(failure.reason.find(cases[i].reason), std::string::npos) << failure.reason;
  }
  EXPECT_TRUE(filesInAlbum().empty());
}

// A folder that takes no file ends the walk at its first photo with one message: no error box
// per photo, no further request.
TEST_F(DownloadWalk, AFolderThatRefusesFilesEndsTheWalkWithOneMessage) {
  for (int i = 1; i <= 5; ++i) addPhoto("p", "/" + std::to_string(i) + ".jpg", "x");
  std::ofstream(folder_ / "not-a-folder") << "a file";
  host_.albumDir = test_support::nativeText(folder_ / "not-a-folder");
  runWorker();
  ASSERT_EQ(host_.folderErrors.size(), 1u);
  EXPECT_EQ(host_.folderErrors[0].folder, host_.albumDir);
  EXPECT_EQ(host_.folderErrors[0].reason, "Not a directory");
  EXPECT_EQ(host_.errorBoxes, 0);
  EXPECT_TRUE(host_.labels.empty());
  EXPECT_EQ(server_.hits("/2.jpg"), 0);
}

#ifndef _WIN32
// The disk filling up in the middle of a walk (here: the file-size limit of the process, which
// refuses a write the same way) ends it after the photos already stored, with one message and
// no temporary file left.
TEST_F(DownloadWalk, AWriteRefusedInTheMiddleEndsTheWalk) {
  addPhoto("small", "/small.jpg", "fits");
  addPhoto("big", "/big.jpg", std::string(200'000, 'b'));
  addPhoto("after", "/after.jpg", "never");
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100'000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  runWorker();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_EQ(host_.folderErrors.size(), 1u);
  EXPECT_EQ(host_.folderErrors[0].k, 2);
  EXPECT_EQ(host_.folderErrors[0].reason, "File too large");
  EXPECT_EQ(host_.labels.size(), 1u);
  // The photo after it may have been in flight already: it is dropped, not stored.
  EXPECT_EQ(filesInAlbum(), std::vector<std::string>{"album/small1.jpg"});
}
#endif

// With skipping asked for, a photo whose file is there is neither fetched nor replaced and is
// reported as skipped; without it, the file is replaced as before. The meter counts the bytes
// fetched.
TEST_F(DownloadWalk, ExistingFilesAreSkippedWhenAskedFor) {
  addPhoto("A", "/a.jpg", "new A");
  addPhoto("B", "/b.jpg", "new B!");
  std::ofstream(folder_ / "album/A1.jpg") << "old A";
  const auto meter = std::make_shared<WalkMeter>();
  WalkSettings skipping;
  skipping.skipExisting = true;
  skipping.meter = meter;
  runWorker(skipping);
  EXPECT_EQ(meter->bytesReceived.load(), 6u);
  EXPECT_EQ(read(folder_ / "album/A1.jpg"), "old A");
  EXPECT_EQ(read(folder_ / "album/B2.jpg"), "new B!");
  EXPECT_EQ(server_.hits("/a.jpg"), 0);
  ASSERT_EQ(host_.outcomes.size(), 2u);
  EXPECT_EQ(host_.outcomes[0].kind, PhotoOutcome::Kind::Skipped);
  EXPECT_EQ(host_.outcomes[1].kind, PhotoOutcome::Kind::Stored);
  EXPECT_EQ(host_.labels.back(), "一共2张照片 以下载2张照片");

  host_.labels.clear();
  runWorker();
  EXPECT_EQ(read(folder_ / "album/A1.jpg"), "new A");
}

// A walk starts by removing what an interrupted walk left in the album folder, also when the
// album has no photo.
TEST_F(DownloadWalk, StaleTemporaryFilesInTheAlbumGo) {
  std::ofstream(folder_ / "album/.albumora-00000000deadbeef.part") << "half a photo";
  runWorker();
  EXPECT_TRUE(filesInAlbum().empty());

  addPhoto("A", "/a.jpg", "photo A");
  std::ofstream(folder_ / "album/.albumora-00000000deadbeef.part") << "half a photo";
  runWorker();
  EXPECT_EQ(filesInAlbum(), std::vector<std::string>{"album/A1.jpg"});
}

TEST_F(DownloadWalk, NoRowEndsAtOnceWithoutALabel) {
  runWorker();
  EXPECT_TRUE(host_.labels.empty());
  EXPECT_TRUE(filesInAlbum().empty());
}

// In the next tests the user acts (userActs) once the first label is shown; the photos after
// the first are answered late, so that the second photo is still on its way then.
TEST_F(DownloadWalk, ASupersededWorkerStopsTouchingTheWindow) {
  addPhoto("p", "/1.jpg", "x");
  for (int i = 2; i <= 4; ++i) addLatePhoto("p", "/" + std::to_string(i) + ".jpg", "x");
  // Another download takes over while the second photo is on its way: the table is refilled
  // and the folder changes. That photo still lands in the folder it was named for; the ones
  // fetched ahead of it are dropped without a trace.
  host_.userActs = [this](TableHost& host) {
    host.generation = 2;
    host.rows = {{"other", server_.url("/1.jpg")}};
    host.selected = -1;
    host.albumDir = test_support::nativeText(folder_ / "elsewhere");
  };
  runWorker();
  EXPECT_EQ(host_.labels, (std::vector<std::string>{"一共4张照片 以下载1张照片"}));
  EXPECT_EQ(host_.selected, -1);
  EXPECT_EQ(filesInAlbum(), (std::vector<std::string>{"album/p1.jpg", "album/p2.jpg"}));
}

// The worker fetches rows ahead of their steps; each photo is still fetched once, and every
// file holds its own row's photo.
TEST_F(DownloadWalk, EachPhotoIsFetchedOnce) {
  for (int i = 1; i <= 60; ++i) addPhoto("p", "/" + std::to_string(i) + ".jpg", "photo " + std::to_string(i));
  runWorker();
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(server_.hits("/" + std::to_string(i) + ".jpg"), 1) << i;
    EXPECT_EQ(read(folder_ / "album" / ("p" + std::to_string(i) + ".jpg")), "photo " + std::to_string(i));
  }
  EXPECT_EQ(host_.labels.size(), 60u);
}

// The user moves the selection while the second photo is on its way (another row, back to
// the first, past the last, none at all): the walk keeps its own place, every row is fetched
// once under its own name, and the selection goes on from the row after the one done.
TEST_F(DownloadWalk, TheUserMovingTheSelectionChangesNothingInTheWalk) {
  for (const int userRow : {3, 0, 4, -1}) {
    SCOPED_TRACE(userRow);
    TableHost host;
    host.albumDir = test_support::nativeText(folder_ / "album");
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      const std::string path = std::string("/") + name + std::to_string(userRow + 1) + ".jpg";
      if (host.rows.empty()) server_.serve(path, std::string("photo ") + name, "image/jpeg");
      else server_.serveDelayed(path, std::string("photo ") + name, std::chrono::milliseconds(150));
      host.rows.push_back({name, server_.url(path)});
    }
    host.photoCount = 5;
    host.userActs = [userRow](TableHost& h) { h.selected = userRow; };
    const UiThreadAccess ui = host.access();
    WalkSettings settings;
    settings.clock = &clock_;
    std::thread worker([&] { RunDownloadWalk(host, 1, ui, settings); });
    worker.join();
    host.settle();
    EXPECT_EQ(filesInAlbum(), (std::vector<std::string>{"album/A1.jpg", "album/B2.jpg", "album/C3.jpg", "album/D4.jpg",
                                                        "album/E5.jpg"}));
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      EXPECT_EQ(server_.hits(std::string("/") + name + std::to_string(userRow + 1) + ".jpg"), 1) << name;
    }
    EXPECT_EQ(read(folder_ / "album/D4.jpg"), "photo D");
    EXPECT_EQ(host.labels.size(), 5u);
    EXPECT_EQ(host.labels.back(), "一共5张照片 以下载5张照片");
    EXPECT_EQ(host.selected, 4);
    fs::remove_all(folder_ / "album");
    fs::create_directories(folder_ / "album");
  }
}

// Photos after a slow one are fetched while it is under way, and their steps still come in row
// order: every label, selection and file as in a walk that fetches one photo after another.
TEST_F(DownloadWalk, OutOfOrderArrivalsAreStepsInRowOrder) {
  addPhoto("p", "/1.jpg", "photo 1");
  int laterRequestsBeforeTheSlowAnswer = -1;
  server_.route("/2.jpg", [this, &laterRequestsBeforeTheSlowAnswer](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    laterRequestsBeforeTheSlowAnswer = server_.hits("/3.jpg") + server_.hits("/4.jpg");
    response.set_content("photo 2", "image/jpeg");
  });
  host_.rows.push_back({"p", server_.url("/2.jpg")});
  for (int i = 3; i <= 8; ++i) addPhoto("p", "/" + std::to_string(i) + ".jpg", "photo " + std::to_string(i));
  runWorker();
  EXPECT_EQ(laterRequestsBeforeTheSlowAnswer, 2);
  std::vector<std::string> expected;
  for (int k = 1; k <= 8; ++k) expected.push_back("label " + std::to_string(k));
  EXPECT_EQ(host_.seen, expected);
  EXPECT_EQ(host_.selections, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(read(folder_ / "album" / ("p" + std::to_string(k) + ".jpg")), "photo " + std::to_string(k)) << k;
    EXPECT_EQ(host_.outcomes[std::size_t(k - 1)].k, k);
  }
}

// A photo that fails while earlier ones are still under way is told at its own place: after
// the label of the row before it, before its own label.
TEST_F(DownloadWalk, AFailureInTheMiddleIsToldAtItsPlace) {
  addPhoto("p", "/1.jpg", "photo 1");
  addLatePhoto("p", "/2.jpg", "photo 2");
  server_.serveStatus("/3.jpg", 404);
  host_.rows.push_back({"p", server_.url("/3.jpg")});
  addPhoto("p", "/4.jpg", "photo 4");
  host_.photoCount = 4;
  runWorker();
  EXPECT_EQ(host_.seen, (std::vector<std::string>{"label 1", "label 2", "error 3", "label 3", "label 4"}));
  EXPECT_EQ(filesInAlbum(), (std::vector<std::string>{"album/p1.jpg", "album/p2.jpg", "album/p4.jpg"}));
}

// Stopped with photos in flight (large ones streaming into temporary files) and finished ones
// waiting for their steps behind a stalled one, the walk ends at once and leaves no temporary
// file, and no file for a photo whose step did not run.
TEST_F(DownloadWalk, StoppingWithPhotosInFlightLeavesNoTemporaryFile) {
  addPhoto("p", "/1.jpg", "photo 1");
  server_.serveStalled("/2.jpg", std::string(3000, 's'), std::chrono::seconds(5));
  host_.rows.push_back({"p", server_.url("/2.jpg")});
  addPhoto("p", "/3.jpg", "photo 3");
  server_.serveSlowly("/4.jpg", std::string(3'000'000, 'b'), 1'500'000, std::chrono::seconds(5));
  host_.rows.push_back({"p", server_.url("/4.jpg")});
  host_.photoCount = 4;
  std::atomic<bool> stop{false};
  const UiThreadAccess ui = host_.access();
  std::thread worker([&] { RunDownloadWalk(host_, 1, ui, {}, &stop); });
  // Photo 1 is stored, photo 3 has arrived and waits behind the stalled photo 2, and photo 4
  // has begun to spill into a temporary file.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((temporaryFiles() < 1 || !fs::exists(folder_ / "album/p1.jpg") || server_.hits("/3.jpg") < 1) &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
#ifndef _WIN32
  EXPECT_EQ(temporaryFiles(), 1);
#else
  // Windows has no unnamed files: photo 3, written out while it waits, shows under a
  // temporary name too.
  EXPECT_EQ(temporaryFiles(), 2);
#endif
  const auto stopped = std::chrono::steady_clock::now();
  stop = true;
  worker.join();
  host_.settle();
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(2));
  EXPECT_EQ(filesInAlbum(), (std::vector<std::string>{"album/p1.jpg"}));
  EXPECT_EQ(host_.labels.size(), 1u);
}

// The default HTTP options changed for one test, and put back.
class HttpOptionsChange {
 public:
  explicit HttpOptionsChange(const std::function<void(net::HttpOptions&)>& change) : saved_(net::defaultHttpOptions()) {
    net::HttpOptions options = saved_;
    change(options);
    net::setDefaultHttpOptions(options);
  }
  ~HttpOptionsChange() { net::setDefaultHttpOptions(saved_); }

 private:
  net::HttpOptions saved_;
};

// What is tried again and what is not. Each row's first answer is a fault and every later one
// the photo; with one retry allowed, a fault in passing ends stored after two attempts, a
// lasting one fails after one, each failure with its one message box at its place.
TEST_F(DownloadWalk, PassingFaultsAreTriedAgainAndLastingOnesAreNot) {
  using Server = test_support::HttpTestServer;
  const HttpOptionsChange quick([](net::HttpOptions& options) {
    options.requestTimeout = std::chrono::milliseconds(300);
    options.maxFileBytes = 1000;
  });
  const test_support::RefusingPort refusing;
  const std::string photo = "\xFF\xD8 a photo";
  struct Case {
    std::string name;
    Server::Handler fault;  // none: the row's URL goes to a port that refuses
    int attempts;
    bool stored;
  };
  const std::vector<Case> cases = {
      {"refused", nullptr, 2, false},
      {"reset", Server::resetAnswer(), 2, true},
      {"timeout", server_.lateAnswer(Server::bodyAnswer(photo), std::chrono::seconds(3)), 2, true},
      {"cut short", Server::cutShortAnswer(std::string(400, 'c')), 2, true},
      {"408", Server::statusAnswer(408), 2, true},
      {"429", Server::statusAnswer(429), 2, true},
      {"500", Server::statusAnswer(500), 2, true},
      {"502", Server::statusAnswer(502), 2, true},
      {"503", Server::statusAnswer(503), 2, true},
      {"504", Server::statusAnswer(504), 2, true},
      {"400", Server::statusAnswer(400), 1, false},
      {"403", Server::statusAnswer(403), 1, false},
      {"404", Server::statusAnswer(404), 1, false},
      {"410", Server::statusAnswer(410), 1, false},
      {"501", Server::statusAnswer(501), 1, false},
      {"too large", Server::bodyAnswer(std::string(2000, 'L')), 1, false},
      {"empty", Server::bodyAnswer(""), 1, false},
      {"web page", Server::bodyAnswer("<p>sign in first</p>", "text/html; charset=utf-8"), 1, false},
      {"xml error", Server::bodyAnswer("\n<?xml version=\"1.0\"?><error/>", "application/octet-stream"), 1, false},
      {"html no type", Server::bodyAnswer("<!DOCTYPE html><html></html>", ""), 1, false},
      {"svg image", Server::bodyAnswer("<?xml version=\"1.0\"?><svg/>", "image/svg+xml"), 1, true},
      {"storage", Server::bodyAnswer(photo), 1, false},
  };
  for (const Case& c : cases) {
    const std::string path = "/" + c.name + ".jpg";
    if (c.fault) server_.serveInTurn(path, {c.fault, Server::bodyAnswer(photo)});
    const std::string url = c.fault ? server_.url(path) : refusing.url(path);
    host_.rows.push_back({c.name, url});
  }
  host_.photoCount = int(cases.size());
  // A folder standing where the last photo's file goes: it cannot be stored.
  fs::create_directories(folder_ / "album" / ("storage" + std::to_string(cases.size()) + ".jpg"));

  runWorker(withRetries(1));

  ASSERT_EQ(host_.outcomes.size(), cases.size());
  int failed = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const PhotoOutcome& outcome = host_.outcomes[i];
    EXPECT_EQ(outcome.attempts, c.attempts) << c.name << ": " << outcome.reason;
    EXPECT_EQ(outcome.kind, c.stored ? PhotoOutcome::Kind::Stored : PhotoOutcome::Kind::Failed) << c.name << ": " << outcome.reason;
    if (c.fault) {
      EXPECT_EQ(server_.hits("/" + c.name + ".jpg"), c.attempts) << c.name;
    }
    if (c.stored && c.name != "svg image") {
      EXPECT_EQ(read(outcome.file), photo) << c.name;
    }
    failed += c.stored ? 0 : 1;
  }
  EXPECT_EQ(host_.errorBoxes, failed);
  EXPECT_EQ(host_.labels.size(), cases.size());
  EXPECT_NE(host_.outcomes[17].reason.find("web page"), std::string::npos) << host_.outcomes[17].reason;
  EXPECT_NE(host_.outcomes[18].reason.find("XML"), std::string::npos) << host_.outcomes[18].reason;
}

// A photo is tried retries + 1 times at most; --retries 0 fails it at its first fault.
TEST_F(DownloadWalk, RetriesAreBoundedAndZeroTurnsThemOff) {
  server_.serveStatus("/busy.jpg", 503);
  host_.rows.push_back({"busy", server_.url("/busy.jpg")});
  host_.photoCount = 1;
  runWorker();
  ASSERT_EQ(host_.failures.size(), 1u);
  EXPECT_EQ(host_.failures[0].attempts, 4);
  EXPECT_EQ(server_.hits("/busy.jpg"), 4);

  host_.failures.clear();
  runWorker(withRetries(0));
  ASSERT_EQ(host_.failures.size(), 1u);
  EXPECT_EQ(host_.failures[0].attempts, 1);
  EXPECT_EQ(server_.hits("/busy.jpg"), 5);
  EXPECT_NE(host_.failures[0].reason.find("HTTP status 503"), std::string::npos);
}

// The back-off between attempts doubles, with jitter: 0.5 s, 1 s, 2 s give or take a quarter.
TEST_F(DownloadWalk, AttemptsAreSpacedByAGrowingBackOff) {
  server_.serveStatus("/down.jpg", 500);
  host_.rows.push_back({"down", server_.url("/down.jpg")});
  host_.photoCount = 1;
  runWorker();
  const std::vector<test_support::HttpTestServer::Arrival> arrivals = server_.arrivals();
  ASSERT_EQ(arrivals.size(), 4u);
  const long long lowest[] = {375, 750, 1500}, highest[] = {625, 1250, 2500};
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    const long long gap = arrivals[i].time - arrivals[i - 1].time;
    EXPECT_GE(gap, lowest[i - 1]) << i;
    EXPECT_LE(gap, highest[i - 1]) << i;
  }
}

// Retry-After holds every request to the host, not only the photo's own: after a 503 with
// Retry-After: 2 nothing is asked for two seconds, and the photo is then fetched whole. A
// service that asks for more than five minutes fails the photo with that reason.
TEST_F(DownloadWalk, RetryAfterHoldsTheWholeHostWithinABound) {
  server_.serveInTurn("/1.jpg", {test_support::HttpTestServer::statusAnswer(503, "2"),
                                 test_support::HttpTestServer::bodyAnswer("photo 1")});
  host_.rows.push_back({"p", server_.url("/1.jpg")});
  for (int i = 2; i <= 6; ++i) addPhoto("p", "/" + std::to_string(i) + ".jpg", "photo " + std::to_string(i));
  server_.route("/late.jpg", test_support::HttpTestServer::statusAnswer(429, "301"));
  host_.rows.push_back({"late", server_.url("/late.jpg")});
  host_.photoCount = int(host_.rows.size());
  runWorker();
  const auto arrivals = server_.arrivals();
  ASSERT_FALSE(arrivals.empty());
  ASSERT_EQ(arrivals[0].path, "/1.jpg");  // one request until a photo is written
  for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i].time, arrivals[0].time + 2000) << arrivals[i].path;
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(read(folder_ / "album" / ("p" + std::to_string(i) + ".jpg")), "photo " + std::to_string(i));
  ASSERT_EQ(host_.failures.size(), 1u);
  EXPECT_EQ(host_.failures[0].attempts, 1);
  EXPECT_NE(host_.failures[0].reason.find("asked to wait 301 s"), std::string::npos) << host_.failures[0].reason;
  EXPECT_EQ(server_.hits("/late.jpg"), 1);
}

// The label moves on only for a photo that is done or has finally failed; meanwhile the meter
// counts it among the retries waiting (the second photo, fetched while the first one waits,
// sees it there).
TEST_F(DownloadWalk, TheLabelWaitsForAPhotoThatIsTriedAgain) {
  const auto meter = std::make_shared<WalkMeter>();
  server_.serveInTurn("/1.jpg", {test_support::HttpTestServer::resetAnswer(), test_support::HttpTestServer::resetAnswer(),
                                 test_support::HttpTestServer::bodyAnswer("photo 1")});
  host_.rows.push_back({"p", server_.url("/1.jpg")});
  int waitingWhileFetched = -1;
  server_.route("/2.jpg", [&](const httplib::Request&, httplib::Response& response) {
    waitingWhileFetched = meter->retriesWaiting.load();
    response.set_content("photo 2", "image/jpeg");
  });
  host_.rows.push_back({"p", server_.url("/2.jpg")});
  host_.photoCount = 2;
  WalkSettings settings;
  settings.meter = meter;
  runWorker(settings);
  EXPECT_EQ(host_.seen, (std::vector<std::string>{"label 1", "label 2"}));
  EXPECT_EQ(host_.outcomes[0].attempts, 3);
  EXPECT_EQ(read(folder_ / "album/p1.jpg"), "photo 1");
  EXPECT_EQ(waitingWhileFetched, 1);
  EXPECT_EQ(meter->retriesWaiting.load(), 0);
  EXPECT_EQ(meter->parallel.load(), 4);
  EXPECT_EQ(meter->mostParallel.load(), 4);
}

// A photo answered with Last-Modified keeps that time as its file's modification time.
TEST_F(DownloadWalk, APhotoKeepsItsLastModifiedTime) {
  server_.route("/dated.jpg", test_support::HttpTestServer::bodyAnswer(
                                  "dated", "image/jpeg", {{"Last-Modified", "Wed, 01 May 2024 08:00:00 GMT"}}));
  host_.rows.push_back({"dated", server_.url("/dated.jpg")});
  addPhoto("undated", "/undated.jpg", "undated");
  const auto before = fs::file_time_type::clock::now();
  runWorker();
  const auto dated = std::chrono::file_clock::to_sys(fs::last_write_time(folder_ / "album/dated1.jpg"));
  EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(dated).time_since_epoch().count(), 1714550400);
  EXPECT_GE(fs::last_write_time(folder_ / "album/undated2.jpg"), before - std::chrono::seconds(2));
}

TEST(PhotoFileName, LongCaptionsKeepTheirNumber) {
  const std::string name = PhotoFileName("/d", std::string(400, 'x'), 12);
  EXPECT_EQ(name.size(), 3 + 255u);
  EXPECT_TRUE(name.ends_with("x12.jpg"));
}

}  // namespace
}  // namespace app
