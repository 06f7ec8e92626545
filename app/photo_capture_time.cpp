#include "app/photo_capture_time.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include <libexif/exif-data.h>

namespace app {

namespace {

struct ExifDataRelease {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};

// The text of an ASCII tag of the given folder of the data, or empty.
std::string TagText(ExifData* data, ExifIfd folder, ExifTag tag) {
  ExifEntry* entry = exif_content_get_entry(data->ifd[folder], tag);
  if (entry == nullptr || entry->format != EXIF_FORMAT_ASCII || entry->data == nullptr) return {};
  const auto* bytes = reinterpret_cast<const char*>(entry->data);
  std::string text(bytes, entry->size);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return text;
}

bool Digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// "+08:00" or "-05:30" as seconds east of UTC.
std::optional<int> OffsetSeconds(std::string_view text) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  if (!Digits(text.substr(1, 2)) || !Digits(text.substr(4, 2))) return std::nullopt;
  const int hours = Number(text.substr(1, 2));
  const int minutes = Number(text.substr(4, 2));
  if (hours > 14 || minutes > 59) return std::nullopt;
  const int seconds = hours * 3600 + minutes * 60;
  return text[0] == '-' ? -seconds : seconds;
}

// The separators of the two forms of a date and time, at positions 4, 7, 10, 13 and 16.
constexpr std::string_view kExifSeparators = ":: ::";   // "YYYY:MM:DD HH:MM:SS"
constexpr std::string_view kRecordSeparators = "--T::";  // "YYYY-MM-DDTHH:MM:SS"

// A date and time with the given separators as a capture time; nothing for any other text, a
// date not in the calendar or the blanks a camera without a clock writes.
std::optional<CaptureTime> Parsed(std::string_view text, std::string_view offset, std::string_view separators) {
  if (text.size() < 19) return std::nullopt;
  text = text.substr(0, 19);
  static constexpr int kFields[][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
  int value[6] = {};
  for (int i = 0; i < 6; ++i) {
    const std::string_view field = text.substr(std::size_t(kFields[i][0]), std::size_t(kFields[i][1]));
    if (!Digits(field)) return std::nullopt;
    value[i] = Number(field);
  }
  for (int i = 0; i < 5; ++i) {
    if (text[std::size_t(4 + 3 * i)] != separators[std::size_t(i)]) return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{year(value[0]), month(unsigned(value[1])), day(unsigned(value[2]))};
  if (value[0] < 1800 || !date.ok() || value[3] > 23 || value[4] > 59 || value[5] > 60) return std::nullopt;
  CaptureTime captured;
  char written[80];
  std::snprintf(written, sizeof written, "%04d-%02d-%02dT%02d:%02d:%02d", value[0], value[1], value[2], value[3], value[4],
                value[5]);
  captured.text = written;
  const seconds clock = hours(value[3]) + minutes(value[4]) + seconds(value[5]);
  if (const std::optional<int> east = OffsetSeconds(offset)) {
    captured.text += offset;
    captured.time = sys_days(date) + clock - seconds(*east);
    return captured;
  }
  std::tm local{};
  local.tm_year = value[0] - 1900;
  local.tm_mon = value[1] - 1;
  local.tm_mday = value[2];
  local.tm_hour = value[3];
  local.tm_min = value[4];
  local.tm_sec = value[5];
  local.tm_isdst = -1;
  const std::time_t moment = std::mktime(&local);
  if (moment == std::time_t(-1)) return std::nullopt;
  captured.time = system_clock::from_time_t(moment);
  return captured;
}

}  // namespace

std::optional<CaptureTime> CaptureTimeOf(std::string_view photo) {
  if (photo.empty()) return std::nullopt;
  // libexif finds the EXIF segment in a JPEG itself, and takes EXIF data alone too.
  const std::unique_ptr<ExifData, ExifDataRelease> data(
      exif_data_new_from_data(reinterpret_cast<const unsigned char*>(photo.data()), unsigned(std::min<std::size_t>(photo.size(), 0x7fffffff))));
  if (!data) return std::nullopt;
  if (auto taken = Parsed(TagText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL),
                          TagText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL), kExifSeparators)) {
    return taken;
  }
  return Parsed(TagText(data.get(), EXIF_IFD_0, EXIF_TAG_DATE_TIME), TagText(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME),
                kExifSeparators);
}

std::optional<CaptureTime> CaptureTimeOfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string lead(kCaptureTimeLeadBytes, '\0');
  in.read(lead.data(), std::streamsize(lead.size()));
  lead.resize(std::size_t(in.gcount()));
  return CaptureTimeOf(lead);
}

std::optional<CaptureTime> RecordedCaptureTime(std::string_view text) {
  if (text.size() != 19 && text.size() != 25) return std::nullopt;
  std::optional<CaptureTime> captured = Parsed(text.substr(0, 19), text.substr(19), kRecordSeparators);
  // A text with an offset that does not read as one is not the record's form.
  if (captured && captured->text != text) return std::nullopt;
  return captured;
}

}  // namespace app
