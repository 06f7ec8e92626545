// The album record: written and read back unchanged, its journal folded in (a line cut short
// by a crash left out), and every kind of bad record refused with its reason, never half read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/album_record.h"
#include "app/album_record_file.h"
#include "platform/system/sha256.h"

namespace {

namespace fs = std::filesystem;

// Sixty-four hex digits, so every record and journal line built with it passes the hash check; the
// refusal case for "64 hex digits" swaps it for 64 'G's.
const std::string kHash(64, 'a');

// A record whose texts need escaping (non-ASCII, a line break, quotes) and whose two stored photos
// cover both filled and empty fields, so a round trip checks every field in both states.
app::AlbumRecord SampleRecord() {
  app::AlbumRecord record;
  record.account = "10002";
  record.albumId = "a/b";
  record.albumName = "家人";
  record.albumDescription = "line\nbreak \"quoted\"";
  record.listed = {{1, "p", "d", "http://h/1.jpg"}, {2, "", "", "http://h/2.jpg"}};
  // The second photo has size 0 and mostly empty texts, and its boolean is the opposite of the
  // first's.
  record.stored = {{"p1.jpg", 12, kHash, "\"e1\"", "Wed, 01 May 2024 08:00:00 GMT", "2026-12-14T11:00:00Z", false,
                    "http://h/1.jpg", "2024-05-01T08:00:00+08:00", ""},
                   {"2.jpg", 0, kHash, "", "", "2026-12-14T11:00:01Z", true, "", "", "changed on the service"}};
  return record;
}

// Each test gets its own empty folder under the system's temporary directory, which is removed
// afterwards, so no test sees another's record or journal.
class RecordFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs in parallel processes, and the tests of one
    // run, from sharing a folder.
    dir_ = fs::temp_directory_path() /
           ("album_record_test_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode writes the bytes exactly as given. The temporary stream is closed at the end of
  // the statement, so the file is complete before the next line reads it.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name, std::ios::binary) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    // Reads the whole file. If the file cannot be opened, the range is empty and the result is an
    // empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string folder() const { return dir_.string(); }
  fs::path dir_;
};

// Two round trips: the whole record through its text, and one stored photo through a journal line.
// Both depend on the types' equality operators.
TEST(AlbumRecord, ReadsBackWhatItWrote) {
  const app::AlbumRecord record = SampleRecord();
  EXPECT_EQ(app::ParseAlbumRecord(app::AlbumRecordText(record)), record);
  const app::StoredPhoto& photo = record.stored[0];
  EXPECT_EQ(app::ParseJournalLine(app::JournalLine(photo)), photo);
}

// A journal line is one line of JSON exactly as the JSON library writes the entry (members by
// name, texts escaped its way, bytes that are no UTF-8 as U+FFFD), and reads back as the entry.
TEST(AlbumRecord, JournalLinesAreTheLibrarysJsonOfTheEntry) {
  std::vector<app::StoredPhoto> photos = SampleRecord().stored;
  // Non-ASCII names, a size above 2^32, and an etag holding a backslash, a tab and the control
  // byte 0x01 all have to survive the library's escaping.
  photos.push_back({"\u00e9\u7167.jpg", 123456789012, kHash, "W/\"quoted\"\\e\t\x01", "Tue, 01 Dec 2026 10:00:00 GMT",
                    "2026-12-14T11:00:03Z", true, "http://p/\u00e9\u7167.jpg", "2026:12:01 10:00:00", "differed"});
  // 0xC3 followed by '(' is a broken UTF-8 sequence, and 0xFF is never valid UTF-8. This photo
  // therefore cannot round-trip exactly.
  photos.push_back({"bad.jpg", 1, kHash, "", "", "2026-12-14T11:00:04Z", false, "http://p/\xC3(\xFF", "", ""});
  for (const app::StoredPhoto& photo : photos) {
    SCOPED_TRACE(photo.file);
    const std::string line = app::JournalLine(photo);
    ASSERT_FALSE(line.empty());
    // The only newline is the final one, so embedded line breaks must have been escaped.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    // Parsing the line and dumping it again gives back the same bytes. This holds only if the line
    // is the library's compact output.
    EXPECT_EQ(nlohmann::json::parse(line).dump() + "\n", line);
    if (photo.file == "bad.jpg") {
      // Each invalid byte is replaced by U+FFFD (EF BF BD) while '(' is kept, so only the address
      // is compared here.
      EXPECT_EQ(app::ParseJournalLine(line).address, "http://p/\xEF\xBF\xBD(\xEF\xBF\xBD");
    } else {
      EXPECT_EQ(app::ParseJournalLine(line), photo);
    }
  }
}

TEST(AlbumRecord, RefusesBadRecordsWithTheirReason) {
  const std::string good = app::AlbumRecordText(SampleRecord());
  // Changes the first occurrence of a piece of the good text. The check catches a piece that is
  // not there, which would otherwise leave the case testing nothing.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* reason;
  };
  // The version edits rely on the writer putting ": " between key and value. Renaming p1.jpg to
  // 2.jpg duplicates the second photo's file name. A negative size counts as the wrong kind of
  // value.
  const Case cases[] = {
      {"", "not well-formed"},
      {good.substr(0, good.size() / 2), "not well-formed"},
      {"[1,2]", "not a JSON object"},
      {replaced("albumora album record", "something else"), "not an album record"},
      {replaced("\"version\": 1", "\"version\": 2"), "newer program"},
      {replaced("\"version\": 1", "\"version\": 0"), "unknown version 0"},
      {replaced("\"version\": 1", "\"version\": \"1\""), "wrong kind"},
      {replaced("\"account\": \"10002\",", ""), "no \"account\""},
      {replaced("\"file\": \"p1.jpg\"", "\"file\": \"../p1.jpg\""), "outside its folder"},
      {replaced("\"file\": \"p1.jpg\"", "\"file\": \"/etc/passwd\""), "outside its folder"},
      {replaced("\"file\": \"p1.jpg\"", "\"file\": \"C:x.jpg\""), "outside its folder"},
      {replaced("\"file\": \"p1.jpg\"", "\"file\": \"..\""), "outside its folder"},
      {replaced("\"file\": \"p1.jpg\"", "\"file\": \"2.jpg\""), "twice"},
      {replaced("\"size\": 12", "\"size\": -12"), "wrong kind"},
      {replaced("\"sha256\": \"" + kHash, "\"sha256\": \"" + std::string(64, 'G')), "64 hex digits"},
  };
  // A case passes only by throwing AlbumRecordError. If parsing returns normally, the case is
  // reported as accepted.
  for (const Case& bad : cases) {
    try {
      app::ParseAlbumRecord(bad.text);
      ADD_FAILURE() << "accepted: " << bad.text;
    } catch (const app::AlbumRecordError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.reason), std::string::npos) << error.what();
    }
  }
}

TEST(AlbumRecord, PlainFileNames) {
  // A leading dot or an inner ".." is still a plain name. "." and ".." on their own, separators of
  // either style, drive prefixes and an empty name are not.
  for (const char* name : {"a.jpg", "照片1.jpg", ".hidden", "a..b"}) EXPECT_TRUE(app::IsPlainFileName(name)) << name;
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "c:x", "/abs"}) EXPECT_FALSE(app::IsPlainFileName(name)) << name;
  // The explicit length keeps the NUL inside the string; built from a C string, the name would end
  // at "a".
  EXPECT_FALSE(app::IsPlainFileName(std::string("a\0b", 3)));
}

// A folder with neither record nor journal reads as None, not as Refused.
TEST_F(RecordFolder, NoRecordIsNone) { EXPECT_EQ(app::ReadAlbumRecord(folder()).state, app::RecordReading::State::None); }

TEST_F(RecordFolder, JournalFoldsInAndATornLastLineIsLeftOut) {
  app::AlbumRecord record = SampleRecord();
  app::WriteAlbumRecord(folder(), record);
  // The journal's photos are on disk as their lines say.
  Write("p3.jpg", "three");
  // This is 17 bytes. Together with the hashes below, the files on disk match what the journal
  // lines claim.
  Write("p1.jpg", "one, stored again");
  app::StoredPhoto added{"p3.jpg", 5, sys::sha256Hex("three"), "", "", "2026-12-14T11:00:02Z", false, "", "", ""};
  app::StoredPhoto replaced = record.stored[0];
  replaced.size = 17;
  replaced.sha256 = sys::sha256Hex("one, stored again");
  // The later line for p1.jpg replaces the record's entry instead of adding one. That is why the
  // count below is 3: p1, 2 and p3.
  app::AppendToAlbumJournal(folder(), added);
  app::AppendToAlbumJournal(folder(), replaced);
  // A crash in the middle of the next line's write.
  std::ofstream(dir_ / app::kAlbumJournalName.data(), std::ios::app) << "{\"file\": \"p4.jpg\", \"si";

  app::RecordReading reading = app::ReadAlbumRecord(folder());
  ASSERT_EQ(reading.state, app::RecordReading::State::Readable) << reading.problem;
  EXPECT_TRUE(reading.journalPending);
  ASSERT_NE(reading.record.storedAs("p3.jpg"), nullptr);
  EXPECT_EQ(*reading.record.storedAs("p3.jpg"), added);
  EXPECT_EQ(reading.record.storedAs("p1.jpg")->size, 17u);
  EXPECT_EQ(reading.record.storedAs("p4.jpg"), nullptr);
  EXPECT_EQ(reading.record.stored.size(), 3u);

  // Folded: the record holds it all and the journal is gone.
  app::WriteAlbumRecord(folder(), reading.record);
  EXPECT_FALSE(fs::exists(dir_ / app::kAlbumJournalName.data()));
  EXPECT_EQ(app::ReadAlbumRecord(folder()).record, reading.record);
}

// The journal is not flushed photo by photo: after a power loss a line may name a photo whose
// bytes never reached the disk. Such a photo is not taken as whole, so the next run fetches it.
TEST_F(RecordFolder, AJournalLineWhoseFileDoesNotHoldItsBytesIsLeftOut) {
  app::AlbumRecord record;
  record.account = "10002";
  record.albumId = "a/b";
  app::WriteAlbumRecord(folder(), record);
  Write("whole.jpg", "whole bytes");
  // Every line below claims 11 bytes with the hash of "whole bytes". torn.jpg holds only 4 bytes
  // and lost.jpg does not exist, so only whole.jpg matches its line.
  Write("torn.jpg", "torn");
  for (const char* file : {"whole.jpg", "torn.jpg", "lost.jpg"}) {
    app::AppendToAlbumJournal(folder(), {file, 11, sys::sha256Hex("whole bytes"), "", "", "2026-12-14T11:00:02Z", false, "", "", ""});
  }
  const app::RecordReading reading = app::ReadAlbumRecord(folder());
  ASSERT_EQ(reading.state, app::RecordReading::State::Readable) << reading.problem;
  EXPECT_NE(reading.record.storedAs("whole.jpg"), nullptr);
  EXPECT_EQ(reading.record.storedAs("torn.jpg"), nullptr);
  EXPECT_EQ(reading.record.storedAs("lost.jpg"), nullptr);
}

TEST_F(RecordFolder, ABadJournalLineOrAJournalAloneRefuses) {
  // A journal line with no record beside it is refused outright; there is nothing to fold it into.
  Write(app::kAlbumJournalName.data(), app::JournalLine(SampleRecord().stored[0]));
  app::RecordReading alone = app::ReadAlbumRecord(folder());
  EXPECT_EQ(alone.state, app::RecordReading::State::Refused);
  EXPECT_NE(alone.problem.find("journal but no record"), std::string::npos);

  app::WriteAlbumRecord(folder(), SampleRecord());
  // Replaces the journal with a single line whose file name leaves the folder. One such line
  // refuses the whole reading.
  Write(app::kAlbumJournalName.data(), "{\"file\": \"../x\", \"size\": 1, \"sha256\": \"" + kHash + "\", \"storedAt\": \"\"}\n");
  const app::RecordReading bad = app::ReadAlbumRecord(folder());
  EXPECT_EQ(bad.state, app::RecordReading::State::Refused);
  EXPECT_NE(bad.problem.find("outside its folder"), std::string::npos) << bad.problem;
}

TEST_F(RecordFolder, KeeperLeavesARefusedOrForeignRecordAsItIs) {
  // A record claiming a version this program does not know. The keeper must leave it exactly as
  // written, even after finish.
  const std::string newer = "{\"format\": \"albumora album record\", \"version\": 7}";
  Write(app::kAlbumRecordName.data(), newer);
  app::AlbumRecordKeeper refused(folder(), {"10002", "a/b", "n", "d"});
  EXPECT_FALSE(refused.keeping());
  EXPECT_NE(refused.problem().find("newer program"), std::string::npos);
  refused.finish(true);
  EXPECT_EQ(Read(app::kAlbumRecordName.data()), newer);

  app::WriteAlbumRecord(folder(), SampleRecord());
  const std::string before = Read(app::kAlbumRecordName.data());
  // The folder's record belongs to album "a/b". A keeper for "a_b" must not take it over or
  // rewrite it.
  app::AlbumRecordKeeper foreign(folder(), {"10002", "a_b", "n", "d"});
  EXPECT_FALSE(foreign.keeping());
  foreign.finish(true);
  EXPECT_EQ(Read(app::kAlbumRecordName.data()), before);
}

TEST_F(RecordFolder, KeeperRecordsStoredAndFoundPhotos) {
  Write("old1.jpg", "old bytes");
  Write("new2.jpg", "new bytes");
  {
    app::AlbumRecordKeeper keeper(folder(), {"10002", "a/b", "家人", "desc"});
    ASSERT_TRUE(keeper.keeping());
    // With no record in the folder yet, the keeper reports adopting. On the next run, once a
    // record exists, it no longer does.
    EXPECT_TRUE(keeper.adopting());
    keeper.listed({1, "old", "", "http://h/1.jpg"});
    // old1.jpg exists on disk, so it is recorded with a hash taken from its bytes, which is
    // checked further down.
    EXPECT_TRUE(keeper.found("old1.jpg", "http://h/1.jpg"));
    // A file that is absent yields false and leaves no entry in the record.
    EXPECT_FALSE(keeper.found("missing.jpg", "http://h/3.jpg"));
    keeper.stored("new2.jpg", {9, sys::sha256Hex("new bytes"), "\"tag\"", "Wed, 01 May 2024 08:00:00 GMT", "http://h/2.jpg", ""});
    // Before the fold the journal alone carries them.
    app::RecordReading midway = app::ReadAlbumRecord(folder());
    ASSERT_EQ(midway.state, app::RecordReading::State::Readable);
    EXPECT_EQ(midway.record.stored.size(), 2u);
  }  // killed here, unfinished: the system closes what the run held open
  // The next run's start folds the journal into the record.
  app::AlbumRecordKeeper keeper(folder(), {"10002", "a/b", "家人", "desc"});
  EXPECT_TRUE(keeper.keeping());
  EXPECT_FALSE(keeper.adopting());
  // Constructing the keeper folded the previous run's journal into the record and deleted the
  // journal.
  EXPECT_FALSE(fs::exists(dir_ / app::kAlbumJournalName.data()));
  EXPECT_EQ(app::ParseAlbumRecord(Read(app::kAlbumRecordName.data())).stored.size(), 2u);
  // The listing is given again because finish writes this run's list, which ends up with one
  // entry.
  keeper.listed({1, "old", "", "http://h/1.jpg"});
  keeper.finish(true);

  const app::RecordReading reading = app::ReadAlbumRecord(folder());
  ASSERT_EQ(reading.state, app::RecordReading::State::Readable);
  EXPECT_FALSE(reading.journalPending);
  EXPECT_EQ(reading.record.albumName, "家人");
  EXPECT_EQ(reading.record.listed.size(), 1u);
  const app::StoredPhoto* old = reading.record.storedAs("old1.jpg");
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(old->found);
  EXPECT_EQ(old->address, "http://h/1.jpg");
  EXPECT_EQ(old->sha256, sys::sha256Hex("old bytes"));
  const app::StoredPhoto* fresh = reading.record.storedAs("new2.jpg");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->size, 9u);
  EXPECT_EQ(fresh->etag, "\"tag\"");
  EXPECT_EQ(reading.record.storedAs("missing.jpg"), nullptr);
}

}  // namespace
