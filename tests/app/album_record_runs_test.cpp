// Album records across runs of the command line against a server on 127.0.0.1: each album
// keeps its own folder, whatever other albums or earlier versions left in the account folder,
// and `verify` checks the stored photos against their records offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// Every file under folder (records included) by its path, with its SHA-256.
std::map<std::string, std::string> Hashes(const fs::path& folder) {
  // Keys are paths relative to folder in generic form, so a photo of the album in "a_b" is keyed
  // "a_b/p1.jpg" on every platform. Only regular files are kept, and the walk is recursive, so
  // each album's folder and its record are included.
  std::map<std::string, std::string> hashes;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      hashes[test_support::genericText(fs::relative(entry.path(), folder))] = sys::digestFile(entry.path()).sha256;
    }
  }
  return hashes;
}

class AlbumRecordRuns : public CommandFrontEnd {
 protected:
  AlbumRecordRuns() {
    // The ids "a/b" and "a_b" are two albums that both want the folder a_b, which is the clash the
    // reruns below depend on.
    server_.serve("/10001/16",
                  "<list><album><name>斜</name><desc>slash</desc><id>a/b</id></album><album><name>下</name><id>a_b</id></album>"
                  "<album><name>春天</name><desc>花</desc><id>V1</id></album></list>");
    // Each album's photos carry its own bytes: a photo of one album stored over another's shows.
    server_.route("/http_staload.cgi", [this](const httplib::Request& request, httplib::Response& response) {
      std::string album = "none";
      // The album id is the part of a parameter key after its first slash: for "10001/a/b", find
      // gives 5 and the id is "a/b". If there are several parameters the last one wins; with none,
      // the id stays "none".
      for (const auto& [key, value] : request.params) album = key.substr(key.find('/') + 1);
      // Every album other than a/b and a_b, including "none", is served the v1 photos.
      const std::string tag = album == "a/b" ? "slash" : album == "a_b" ? "under" : "v1";
      response.set_content(picsXml({{"p", server_.url("/" + tag + "/1.jpg")},
                                    {"q", server_.url("/" + tag + "/2.jpg")},
                                    {"r", server_.url("/" + tag + "/3.jpg")}}),
                           "text/xml");
    });
    for (const char* tag : {"slash", "under", "v1"}) {
      for (int k = 1; k <= 3; ++k) {
        // Each photo begins with its album's tag and is padded with 100·k bytes, so "slash photo
        // 2" is followed by 200 x's. The first five bytes tell which album a stored file came
        // from, and the three photos of an album differ in size.
        server_.serve("/" + std::string(tag) + "/" + std::to_string(k) + ".jpg",
                      std::string(tag) + " photo " + std::to_string(k) + std::string(std::size_t(100 * k), 'x'), "image/jpeg");
      }
    }
  }
  // The account folder is the output folder plus the account number.
  fs::path account() const { return folder_ / "10001"; }
};

TEST_F(AlbumRecordRuns, ARerunNeverWritesIntoAnotherAlbumsFolder) {
  // In one run a/b takes the folder a_b and a_b is moved to a_b (2). The content checks just below
  // confirm which album landed where.
  const Result first = run({"download", "10001", "a/b", "a_b"});
  ASSERT_EQ(first.code, 0) << first.err;
  const std::map<std::string, std::string> before = Hashes(account());
  ASSERT_EQ(before.count("a_b/p1.jpg"), 1u);
  ASSERT_EQ(before.count("a_b (2)/p1.jpg"), 1u);
  ASSERT_EQ(ReadFile(account() / "a_b" / "p1.jpg").substr(0, 5), "slash");
  ASSERT_EQ(ReadFile(account() / "a_b (2)" / "p1.jpg").substr(0, 5), "under");

  // After each further run, every photo of the first is as it was, and no folder is new.
  const auto unchanged = [&] {
    std::map<std::string, std::string> after = Hashes(account());
    for (const auto& [file, hash] : before) {
      // Records are left out of the comparison because a run may rewrite them. The stored photos
      // must not change.
      if (file.find(".albumora-album") == std::string::npos) {
        EXPECT_EQ(after[file], hash) << file;
      }
    }
    // Every file present after a rerun must already have existed after the first run, so no new
    // folder or file appears.
    for (const auto& [file, hash] : after) EXPECT_EQ(before.count(file), 1u) << file;
  };
  const Result alone = run({"download", "10001", "a_b"});
  EXPECT_EQ(alone.code, 0) << alone.err;
  // An empty error stream means no message about moving the album elsewhere.
  EXPECT_EQ(alone.err, "");  // its own folder, a_b (2), found by its record
  unchanged();
  const Result again = run({"download", "10001", "a/b"});
  EXPECT_EQ(again.code, 0) << again.err;
  unchanged();

  // The record in a_b belongs to a/b and keeps its name, its description, and all three listed and
  // stored photos.
  const RecordReading slash = ReadAlbumRecord((account() / "a_b").string());
  ASSERT_EQ(slash.state, RecordReading::State::Readable) << slash.problem;
  EXPECT_EQ(slash.record.albumId, "a/b");
  EXPECT_EQ(slash.record.albumName, "斜");
  EXPECT_EQ(slash.record.albumDescription, "slash");
  EXPECT_EQ(slash.record.listed.size(), 3u);
  EXPECT_EQ(slash.record.stored.size(), 3u);
  EXPECT_EQ(ReadAlbumRecord((account() / "a_b (2)").string()).record.albumId, "a_b");

  const Result verify = run({"verify", "10001"}, false);
  EXPECT_EQ(verify.code, 0) << verify.out << verify.err;
  // Two albums with three photos each give six recorded photos, and all of them are whole.
  EXPECT_EQ(verify.out, "verify: 2 albums, 6 recorded photos, 6 whole, 0 problems\n");
}

TEST_F(AlbumRecordRuns, VerifyTellsEachProblemOnItsOwnLine) {
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  const fs::path album = account() / "V1";
  fs::remove(album / "p1.jpg");
  const std::string q = ReadFile(album / "q2.jpg");
  // Cutting the last byte makes verify report a size mismatch.
  std::ofstream(album / "q2.jpg", std::ios::binary | std::ios::trunc) << q.substr(0, q.size() - 1);
  const std::string original = ReadFile(album / "r3.jpg");
  std::string r = original;
  // Flipping one bit of byte 10 keeps the size the same, so only the hash can catch the change.
  r[10] = char(r[10] ^ 1);
  std::ofstream(album / "r3.jpg", std::ios::binary | std::ios::trunc) << r;
  std::ofstream(album / "stray.txt") << "mine";
  // A leftover ".part" file is reported as a temporary file, separately from an ordinary
  // unrecorded file like stray.txt.
  std::ofstream(album / ".albumora-0123456789abcdef.part") << "half";

  const Result verify = run({"verify", "10001", "V1"}, false);
  // With problems found, verify exits with 5 and prints one line per problem, then a summary. The
  // summary counts five problems: three recorded photos that are broken, plus two extra files.
  EXPECT_EQ(verify.code, 5);
  EXPECT_EQ(verify.out,
            "V1/p1.jpg: missing\n"
            "V1/q2.jpg: size differs (recorded " + std::to_string(q.size()) + " bytes, found " + std::to_string(q.size() - 1) + ")\n"
            "V1/r3.jpg: hash differs (recorded SHA-256 " + sys::sha256Hex(original) +
            ", found " + sys::sha256Hex(r) + ")\n"
            "V1/.albumora-0123456789abcdef.part: temporary file\n"
            "V1/stray.txt: not in the record\n"
            "verify: 1 album, 3 recorded photos, 0 whole, 5 problems\n");

  // The JSON form reports the same five problems, with "missing" first, as in the text output.
  const Result json = run({"verify", "10001", "--json"}, false);
  EXPECT_EQ(json.code, 5);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["problems"].size(), 5u);
  EXPECT_EQ(document["problems"][0]["problem"], "missing");
  EXPECT_EQ(document["whole"], 0);
}

TEST_F(AlbumRecordRuns, VerifyWithoutARecordSaysSo) {
  // Before any download the account folder holds no record, so verify exits with 6.
  const Result nothing = run({"verify", "10001"}, false);
  EXPECT_EQ(nothing.code, 6);
  EXPECT_NE(nothing.err.find("holds a record"), std::string::npos) << nothing.err;
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  // Asking for an album that has no record (V9) also exits with 6, and the message names it. With
  // no account given at all, verify exits with 2.
  const Result unknown = run({"verify", "10001", "V1", "V9"}, false);
  EXPECT_EQ(unknown.code, 6);
  EXPECT_NE(unknown.err.find("record of album V9"), std::string::npos) << unknown.err;
  EXPECT_EQ(run({"verify"}, false).code, 2);
}

// A record this program cannot use is left exactly as it is, and the album goes elsewhere.
TEST_F(AlbumRecordRuns, AnUnusableRecordIsLeftAloneAndNamed) {
  // Each record is unusable for a different reason: a newer format version, text that is not JSON,
  // a photo path that leads out of its folder, and a record of another account.
  const struct {
    std::string text;
    std::string reason;
  } records[] = {
      {"{\"format\": \"albumora album record\", \"version\": 2}", "newer program"},
      {"not json", "not well-formed JSON"},
      {"{\"format\": \"albumora album record\", \"version\": 1, \"account\": \"10001\", \"album\": {\"id\": \"V1\"},"
       " \"photos\": [{\"file\": \"../../x.jpg\", \"size\": 1, \"storedAt\": \"\", \"sha256\": \"" + std::string(64, '0') + "\"}]}",
       "outside its folder"},
      {"{\"format\": \"albumora album record\", \"version\": 1, \"account\": \"99\", \"album\": {\"id\": \"V1\"}, \"photos\": []}",
       "of account 99"},
  };
  for (const auto& record : records) {
    SCOPED_TRACE(record.reason);
    // The account folder is rebuilt for every case, so a V1 (2) left from an earlier case cannot
    // affect the next one.
    fs::remove_all(account());
    fs::create_directories(account() / "V1");
    const fs::path file = account() / "V1" / ".albumora-album.json";
    std::ofstream(file, std::ios::binary) << record.text;
    const Result result = run({"download", "10001", "V1"});
    EXPECT_EQ(result.code, 0) << result.err;
    // The message names the folder the album goes into, the record file that was refused, and the
    // reason for refusing it.
    EXPECT_NE(result.err.find("goes into " + test_support::nativeText(account() / "V1 (2)")), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(test_support::nativeText(file)), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(record.reason), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(file), record.text);
    // V1 still holds only the refused record, so nothing was downloaded into it.
    EXPECT_EQ(std::distance(fs::directory_iterator(account() / "V1"), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_regular_file(account() / "V1 (2)" / "p1.jpg"));
  }
}

// A folder made before records were kept is the album's own: with --skip-existing its photos
// are taken in as found, and not one is requested.
TEST_F(AlbumRecordRuns, AFolderOfAnEarlierVersionIsAdopted) {
  ASSERT_EQ(run({"download", "10001", "V1"}).code, 0);
  // Removing the record makes V1 look like a folder made before records were kept.
  fs::remove(account() / "V1" / ".albumora-album.json");
  const int requests = server_.hits("/v1/1.jpg") + server_.hits("/v1/2.jpg") + server_.hits("/v1/3.jpg");
  const Result again = run({"download", "10001", "V1", "--skip-existing"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.err, "");
  // The hit counts are unchanged, so none of the three photos was requested again.
  EXPECT_EQ(server_.hits("/v1/1.jpg") + server_.hits("/v1/2.jpg") + server_.hits("/v1/3.jpg"), requests);
  const RecordReading reading = ReadAlbumRecord((account() / "V1").string());
  ASSERT_EQ(reading.state, RecordReading::State::Readable) << reading.problem;
  ASSERT_EQ(reading.record.stored.size(), 3u);
  // The rebuilt record marks each photo as found, and each hash matches the file on disk, so
  // verify then passes.
  for (const StoredPhoto& photo : reading.record.stored) {
    EXPECT_TRUE(photo.found) << photo.file;
    EXPECT_EQ(photo.sha256, sys::digestFile(account() / "V1" / photo.file).sha256);
  }
  EXPECT_EQ(run({"verify", "10001", "V1"}, false).code, 0);
}

}  // namespace
}  // namespace app
