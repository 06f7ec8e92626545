// A second run over an album brings its folder up to date against the album record, on a
// server on 127.0.0.1 that answers conditional requests as a web server does: photos the
// service still has unchanged cost no body, changed photos and files that differ from the
// record are stored with the version that was there kept aside, new photos never take the name
// of a stored one, and photos the service no longer lists are kept and told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "app/album_record_file.h"
#include "platform/system/sha256.h"
#include "tests/support/file_bytes.h"
#include "tests/app/command_run.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;
using test_support::WriteFile;

// How the photo server tells a client that a photo is unchanged.
enum class Validators {
  ETag,          // ETag, answered with 304 to If-None-Match
  LastModified,  // Last-Modified only, answered with 304 to If-Modified-Since
  None,          // no validators at all: every request gets the photo again
};

// Album V1 of account 10001 with photos whose captions are empty, so that their file names
// are their positions in the list; the photos' bytes and the list can change between runs.
class AlbumSync : public CommandFrontEnd {
 protected:
  AlbumSync() {
    server_.route("/http_staload.cgi", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      std::vector<std::pair<std::string, std::string>> pics;
      for (const std::string& path : listed_) pics.emplace_back("", server_.url(path));
      response.set_content(picsXml(pics), "text/xml");
    });
    for (const char* path : {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg"}) put(path, std::string("photo at ") + path);
    list({"/p/1.jpg", "/p/2.jpg", "/p/3.jpg"});
  }

  // The photo at path now has these bytes.
  void put(const std::string& path, std::string bytes) {
    {
      std::lock_guard lock(mutex_);
      photos_[path] = {std::move(bytes), int(photos_.size()) + version_++};
    }
    server_.route(path, [this, path](const httplib::Request& request, httplib::Response& response) { answer(path, request, response); });
  }
  void list(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    listed_ = std::move(paths);
  }

  void answer(const std::string& path, const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    const Photo& photo = photos_.at(path);
    const std::string etag = "\"v" + std::to_string(photo.version) + "\"";
    // A day apart per version, so that a newer version is never "not modified since".
    const std::string modified = "Wed, " + std::to_string(10 + photo.version) + " Apr 2024 08:00:00 GMT";
    bool unchanged = false;
    if (validators_ == Validators::ETag) {
      response.set_header("ETag", etag);
      unchanged = request.get_header_value("If-None-Match") == etag;
    } else if (validators_ == Validators::LastModified) {
      response.set_header("Last-Modified", modified);
      unchanged = request.get_header_value("If-Modified-Since") == modified;
    }
    if (request.has_header("If-None-Match") || request.has_header("If-Modified-Since")) ++conditional_;
    if (unchanged) {
      response.status = 304;
      return;
    }
    ++bodies_;
    response.set_content(photo.bytes, "image/jpeg");
  }

  fs::path album() const { return folder_ / "10001" / "V1"; }
  int bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  int conditional() {
    std::lock_guard lock(mutex_);
    return conditional_;
  }

  struct Photo {
    std::string bytes;
    int version = 0;
  };
  std::mutex mutex_;
  std::map<std::string, Photo> photos_;
  std::vector<std::string> listed_;
  int version_ = 0;
  int bodies_ = 0;
  int conditional_ = 0;
  Validators validators_ = Validators::ETag;
};

std::string Summary(int fresh, int updated, int unchanged, int gone, int failed, const std::string& more = "") {
  return "V1: " + std::to_string(fresh) + " new, " + std::to_string(updated) + " updated, " + std::to_string(unchanged) +
         " unchanged, " + std::to_string(gone) + " kept though gone from the service, " + std::to_string(failed) + " failed" +
         more + "\n";
}

// However the service tells an unchanged photo (304 to either validator, or the same bytes
// again), a second run stores nothing, changes no file and says every photo is unchanged.
TEST_F(AlbumSync, ARerunOfAnUnchangedAlbumStoresNothing) {
  for (const Validators validators : {Validators::ETag, Validators::LastModified, Validators::None}) {
    SCOPED_TRACE(int(validators));
    fs::remove_all(folder_);
    validators_ = validators;
    ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
    const int bodiesBefore = bodies();
    const int conditionalBefore = conditional();
    const auto written = fs::last_write_time(album() / "2.jpg");
    const Result again = run({"download", "10001", "V1"});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_TRUE(again.out.ends_with("一共3张照片 以下载3张照片（新0张，未变3张）\n" + Summary(0, 0, 3, 0, 0))) << again.out;
    EXPECT_EQ(conditional() - conditionalBefore, validators == Validators::None ? 0 : 3);
    EXPECT_EQ(bodies() - bodiesBefore, validators == Validators::None ? 3 : 0);
    EXPECT_EQ(fs::last_write_time(album() / "2.jpg"), written);
    EXPECT_EQ(ReadFile(album() / "2.jpg"), "photo at /p/2.jpg");
  }
}

// A photo added at the top of a list whose captions are empty moves every photo to the next
// position, and so to the next position-based name: the stored photos keep their files, the
// new one gets a name of its own, and with --skip-existing the others are not even asked for.
TEST_F(AlbumSync, APhotoAddedAtTheTopChangesNoStoredPhoto) {
  for (const bool skipExisting : {false, true}) {
    SCOPED_TRACE(skipExisting);
    fs::remove_all(folder_);
    list({"/p/1.jpg", "/p/2.jpg", "/p/3.jpg"});
    ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
    put("/p/0.jpg", "the new photo");
    list({"/p/0.jpg", "/p/1.jpg", "/p/2.jpg", "/p/3.jpg"});
    const int bodiesBefore = bodies();
    std::vector<std::string> arguments{"download", "10001", "V1"};
    if (skipExisting) arguments.push_back("--skip-existing");
    const Result again = run(arguments);
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(again.out.ends_with(skipExisting ? Summary(1, 0, 0, 0, 0, ", 3 skipped") : Summary(1, 0, 3, 0, 0))) << again.out;
    EXPECT_EQ(bodies() - bodiesBefore, 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(ReadFile(album() / (std::to_string(k) + ".jpg")), "photo at /p/" + std::to_string(k) + ".jpg");
    EXPECT_EQ(ReadFile(album() / "1 (2).jpg"), "the new photo");
    EXPECT_EQ(run({"verify", "10001", "V1"}, false).code, 0);
  }
}

// A photo the service changed is stored under its name, and the version the user had stays
// beside it; a file cut short, altered or removed on disk is fetched again, the odd file kept
// aside. The record knows every file: verify finds the folder whole.
TEST_F(AlbumSync, ChangedPhotosAndOddFilesAreFetchedAndTheOldKeptAside) {
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  put("/p/1.jpg", "photo 1, retouched");
  const std::string second = ReadFile(album() / "2.jpg");
  WriteFile(album() / "2.jpg", second.substr(0, second.size() - 1));
  fs::remove(album() / "3.jpg");
  const Result again = run({"download", "10001", "V1"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(again.out.ends_with(Summary(0, 1, 0, 0, 0, ", 2 fetched again"))) << again.out;
  EXPECT_EQ(ReadFile(album() / "1.jpg"), "photo 1, retouched");
  EXPECT_EQ(ReadFile(album() / "1 (earlier).jpg"), "photo at /p/1.jpg");
  EXPECT_EQ(ReadFile(album() / "2.jpg"), second);
  EXPECT_EQ(ReadFile(album() / "2 (earlier).jpg"), second.substr(0, second.size() - 1));
  EXPECT_EQ(ReadFile(album() / "3.jpg"), "photo at /p/3.jpg");
  EXPECT_FALSE(fs::exists(album() / "3 (earlier).jpg"));
  const Result verified = run({"verify", "10001", "V1"}, false);
  EXPECT_EQ(verified.code, 0) << verified.out;
  const RecordReading reading = ReadAlbumRecord(album().string());
  ASSERT_EQ(reading.state, RecordReading::State::Readable);
  EXPECT_EQ(reading.record.storedAs("1 (earlier).jpg")->keptAside, "changed on the service");
  EXPECT_EQ(reading.record.storedAs("2 (earlier).jpg")->keptAside, "differed from its record");

  // A second change keeps both earlier versions.
  put("/p/1.jpg", "photo 1, retouched again");
  EXPECT_TRUE(run({"download", "10001", "V1"}).out.ends_with(Summary(0, 1, 2, 0, 0)));
  EXPECT_EQ(ReadFile(album() / "1 (earlier 2).jpg"), "photo 1, retouched");
  EXPECT_EQ(ReadFile(album() / "1 (earlier).jpg"), "photo at /p/1.jpg");
}

// A photo the service no longer lists keeps its file; the run says so, in its line and in
// the JSON summary.
TEST_F(AlbumSync, APhotoGoneFromTheServiceIsKeptAndTold) {
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  list({"/p/1.jpg", "/p/3.jpg"});
  const Result again = run({"download", "10001", "V1"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.err, "albumora: kept " + test_support::nativeText(album() / "2.jpg") + ": the service no longer lists its photo\n");
  EXPECT_TRUE(again.out.ends_with(Summary(0, 0, 2, 1, 0))) << again.out;
  EXPECT_EQ(ReadFile(album() / "2.jpg"), "photo at /p/2.jpg");

  const Result json = run({"download", "10001", "V1", "--json"});
  EXPECT_EQ(json.code, 0) << json.err;
  const nlohmann::json summary = nlohmann::json::parse(json.out);
  ASSERT_EQ(summary.size(), 1u) << json.out;
  EXPECT_EQ(summary[0]["album"], "V1");
  EXPECT_EQ(summary[0]["new"], 0);
  EXPECT_EQ(summary[0]["unchanged"], 2);
  EXPECT_EQ(summary[0]["gone"], 1);
  EXPECT_EQ(summary[0]["failed"], 0);
  EXPECT_EQ(summary[0]["keptGone"][0], test_support::nativeText(album() / "2.jpg"));
}

}  // namespace
}  // namespace app
