// Capture times read from photos' EXIF data: JPEG files made here with an EXIF segment written
// by libexif, and the faults a photo from anywhere can carry. Then a download that records
// them and, with --mtime capture, dates the files by them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <libexif/exif-data.h>

#include "app/album_record_file.h"
#include "app/photo_capture_time.h"
#include "tests/app/command_run.h"
#include "tests/support/file_bytes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// An entry of text for tag in folder of data.
void SetText(ExifData* data, ExifIfd folder, ExifTag tag, const std::string& text) {
  ExifEntry* entry = exif_entry_new();
  exif_content_add_entry(data->ifd[folder], entry);
  entry->tag = tag;
  entry->format = EXIF_FORMAT_ASCII;
  entry->components = text.size() + 1;
  entry->size = unsigned(text.size() + 1);
  entry->data = static_cast<unsigned char*>(std::calloc(1, entry->size));
  std::memcpy(entry->data, text.data(), text.size());
  exif_entry_unref(entry);
}

// A JPEG file's first bytes with an EXIF segment holding the given dates (empty ones left
// out), followed by the start of its image data.
std::string JpegWithExif(const std::string& original, const std::string& offset = "", const std::string& plain = "") {
  ExifData* data = exif_data_new();
  if (!original.empty()) SetText(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, original);
  if (!offset.empty()) SetText(data, EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL, offset);
  if (!plain.empty()) SetText(data, EXIF_IFD_0, EXIF_TAG_DATE_TIME, plain);
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data, &bytes, &size);
  exif_data_unref(data);
  std::string jpeg = "\xFF\xD8\xFF\xE1";
  jpeg += char((size + 2) >> 8);
  jpeg += char((size + 2) & 0xFF);
  jpeg.append(reinterpret_cast<const char*>(bytes), size);
  std::free(bytes);
  return jpeg + "\xFF\xDA\x00\x08 image data\xFF\xD9";
}

TEST(CaptureTime, ReadFromTheExifDatesWhereTheyAreDates) {
  const struct {
    std::string photo;
    const char* text;  // nullptr: no capture time
  } cases[] = {
      {JpegWithExif("2024:05:01 08:30:15", "+08:00"), "2024-05-01T08:30:15+08:00"},
      {JpegWithExif("2024:05:01 08:30:15"), "2024-05-01T08:30:15"},
      // The time the file was written stands in for a photo that has no original one.
      {JpegWithExif("", "", "2023:12:31 23:59:59"), "2023-12-31T23:59:59"},
      {JpegWithExif("    :  :     :  :  ", "", "2023:01:02 03:04:05"), "2023-01-02T03:04:05"},
      {JpegWithExif("2024:02:30 08:00:00"), nullptr},
      {JpegWithExif("2024-05-01 08:00:00"), nullptr},
      {JpegWithExif("2024:05:01 25:00:00"), nullptr},
      {JpegWithExif("2024:05:01"), nullptr},
      {JpegWithExif(""), nullptr},
      {"\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xD9", nullptr},
      {"\xFF\xD8\xFF\xE1\xFF\xFF" "Exif\x00\x00MM\x00*\x00\x00\x00\x08\xFF\xFF", nullptr},
      {"not a photo at all", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<CaptureTime> captured = CaptureTimeOf(c.photo);
    if (c.text == nullptr) {
      EXPECT_FALSE(captured) << captured->text;
      continue;
    }
    ASSERT_TRUE(captured) << c.text;
    EXPECT_EQ(captured->text, c.text);
  }
  // An offset places the moment exactly: 08:30:15 at +08:00 is 00:30:15 UTC.
  using namespace std::chrono;
  const auto exact = CaptureTimeOf(JpegWithExif("2024:05:01 08:30:15", "+08:00"));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->time, sys_days(2024y / May / 1) + 30min + 15s);
}

// The record's form of a capture time reads back as the same moment; other texts do not.
TEST(CaptureTime, TheRecordsFormReadsBack) {
  for (const auto& photo : {JpegWithExif("2024:05:01 08:30:15", "+08:00"), JpegWithExif("2024:05:01 08:30:15", "-03:30"),
                            JpegWithExif("1999:12:31 23:59:59")}) {
    const std::optional<CaptureTime> read = CaptureTimeOf(photo);
    ASSERT_TRUE(read);
    const std::optional<CaptureTime> back = RecordedCaptureTime(read->text);
    ASSERT_TRUE(back) << read->text;
    EXPECT_EQ(back->text, read->text);
    EXPECT_EQ(back->time, read->time) << read->text;
  }
  for (const char* text : {"", "2024:05:01 08:30:15", "2024-05-01T08:30:15+8:00", "2024-05-01T08:30:15+08:00x",
                           "2024-05-01T08:30:15Z", "2024-02-30T08:30:15", "2024-05-01 08:30:15"}) {
    EXPECT_FALSE(RecordedCaptureTime(text)) << text;
  }
}

// The capture time goes into the record; with --mtime capture it is the file's modification
// time, by default the service's Last-Modified is.
TEST_F(CommandFrontEnd, CaptureTimesAreRecordedAndDateTheFilesWhenAsked) {
  const std::string photo = JpegWithExif("2020:06:15 12:00:00", "+00:00");
  server_.route("/a.jpg", test_support::HttpTestServer::bodyAnswer(photo, "image/jpeg",
                                                                  {{"Last-Modified", "Wed, 01 May 2024 08:00:00 GMT"}}));
  using namespace std::chrono;
  const auto dated = [&](const fs::path& file) {
    return floor<seconds>(file_clock::to_sys(fs::last_write_time(file)));
  };
  for (const bool capture : {false, true}) {
    SCOPED_TRACE(capture);
    fs::remove_all(folder_);
    std::vector<std::string> arguments{"download", "10001", "V1"};
    if (capture) arguments.insert(arguments.end(), {"--mtime", "capture"});
    const Result result = run(arguments);
    ASSERT_EQ(result.code, 0) << result.err;
    const fs::path file = folder_ / "10001/V1/A1.jpg";
    EXPECT_EQ(dated(file), capture ? sys_days(2020y / June / 15) + 12h : sys_days(2024y / May / 1) + 8h);
    const RecordReading reading = ReadAlbumRecord((folder_ / "10001/V1").string());
    ASSERT_EQ(reading.state, RecordReading::State::Readable);
    EXPECT_EQ(reading.record.storedAs("A1.jpg")->captured, "2020-06-15T12:00:00+00:00");
    EXPECT_EQ(reading.record.storedAs("B2.jpg")->captured, "");
  }
}

// Photos kept as they are take their capture time too: one taken in from a copy made before
// records has it read from its file, and --mtime capture dates it, and a photo the service
// still has unchanged is dated again by its recorded capture time on a later run.
TEST_F(CommandFrontEnd, KeptPhotosAreDatedByTheirCaptureTimeToo) {
  const std::string photo = JpegWithExif("2020:06:15 12:00:00", "+00:00");
  server_.route("/a.jpg", test_support::HttpTestServer::bodyAnswer(photo, "image/jpeg",
                                                                  {{"Last-Modified", "Wed, 01 May 2024 08:00:00 GMT"}}));
  using namespace std::chrono;
  const fs::path file = folder_ / "10001/V1/A1.jpg";
  const auto dated = [&] { return floor<seconds>(file_clock::to_sys(fs::last_write_time(file))); };
  const sys_seconds taken = sys_days(2020y / June / 15) + 12h;
  fs::create_directories(file.parent_path());
  test_support::WriteFile(file, photo);
  ASSERT_NE(dated(), taken);

  Result result = run({"download", "10001", "V1", "--mtime", "capture"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(server_.hits("/a.jpg"), 0);  // taken in as found
  const RecordReading reading = ReadAlbumRecord(file.parent_path().string());
  ASSERT_EQ(reading.state, RecordReading::State::Readable);
  ASSERT_NE(reading.record.storedAs("A1.jpg"), nullptr);
  EXPECT_TRUE(reading.record.storedAs("A1.jpg")->found);
  EXPECT_EQ(reading.record.storedAs("A1.jpg")->captured, "2020-06-15T12:00:00+00:00");
  EXPECT_EQ(dated(), taken);

  fs::last_write_time(file, file_clock::from_sys(sys_seconds(sys_days(2025y / January / 1))));
  result = run({"download", "10001", "V1", "--mtime", "capture"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(server_.hits("/a.jpg"), 1);  // asked whether it changed; it did not
  EXPECT_EQ(dated(), taken);
  EXPECT_EQ(test_support::ReadFile(file), photo);
}

}  // namespace
}  // namespace app
