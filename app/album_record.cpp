/*
 * Converts album records and journal lines between the structs of album_record.h and JSON text
 * with nlohmann::json. Writing builds a tree and dumps it with invalid UTF-8 replaced, while
 * JournalLine writes one photo's compact text by hand. Reading parses without exceptions and takes
 * members through Member and Text, which check presence and kind, so any fault becomes an
 * AlbumRecordError before a record is returned. Record photos and journal lines both go through
 * PhotoFromJson and meet the same checks.
 */
#include "app/album_record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/json_text.h"

namespace app {

namespace {

using nlohmann::json;

// Must match exactly on reading. Any other value means the file is no album record, and this is
// checked before the version.
constexpr std::string_view kFormatName = "albumora album record";

// Texts from the service are kept as sent; bytes that are no UTF-8 become U+FFFD, as JSON
// holds only Unicode text.
std::string Dumped(const json& value, int indent) { return value.dump(indent, ' ', false, json::error_handler_t::replace); }

// file, size, sha256 and storedAt are always written. The rest appear only when non-empty or true,
// and PhotoFromJson reads an absent member back as empty or false, so default members round-trip
// as absent.
json PhotoJson(const StoredPhoto& photo) {
  json out = {{"file", photo.file}, {"size", photo.size}, {"sha256", photo.sha256}, {"storedAt", photo.storedAt}};
  if (!photo.etag.empty()) out["etag"] = photo.etag;
  if (!photo.lastModified.empty()) out["lastModified"] = photo.lastModified;
  if (photo.found) out["found"] = true;
  if (!photo.address.empty()) out["address"] = photo.address;
  if (!photo.captured.empty()) out["captured"] = photo.captured;
  if (!photo.keptAside.empty()) out["keptAside"] = photo.keptAside;
  return out;
}

const json& Member(const json& object, const char* key, json::value_t type, std::string_view where) {
  const auto at = object.find(key);
  if (at == object.end()) throw AlbumRecordError(std::string(where) + " has no \"" + key + "\"");
  const bool fits = at->type() == type ||
                    (type == json::value_t::number_unsigned && at->type() == json::value_t::number_integer &&
                     at->get<std::int64_t>() >= 0);
  if (!fits) throw AlbumRecordError(std::string(where) + ": \"" + key + "\" is of the wrong kind");
  return *at;
}

// With required false, an absent key gives an empty text, but a present key of another kind still
// throws.
std::string Text(const json& object, const char* key, std::string_view where, bool required = true) {
  if (!required && !object.contains(key)) return {};
  return Member(object, key, json::value_t::string, where).get<std::string>();
}

// Only lower-case hex digits pass, so an upper-case digest is refused.
bool IsSha256(std::string_view text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// file is read and checked first, so later messages can name it. Members not read here are
// ignored.
StoredPhoto PhotoFromJson(const json& value) {
  constexpr std::string_view where = "a stored photo";
  if (!value.is_object()) throw AlbumRecordError("a stored photo is not an object");
  StoredPhoto photo;
  photo.file = Text(value, "file", where);
  if (!IsPlainFileName(photo.file)) throw AlbumRecordError("the record names a file outside its folder: " + Dumped(json(photo.file), -1));
  photo.size = Member(value, "size", json::value_t::number_unsigned, where).get<std::uint64_t>();
  photo.sha256 = Text(value, "sha256", where);
  if (!IsSha256(photo.sha256)) throw AlbumRecordError("the SHA-256 of " + photo.file + " is not 64 hex digits");
  photo.storedAt = Text(value, "storedAt", where);
  photo.etag = Text(value, "etag", where, false);
  photo.lastModified = Text(value, "lastModified", where, false);
  if (value.contains("found")) photo.found = Member(value, "found", json::value_t::boolean, where).get<bool>();
  photo.address = Text(value, "address", where, false);
  photo.captured = Text(value, "captured", where, false);
  photo.keptAside = Text(value, "keptAside", where, false);
  return photo;
}

// A parse error yields a discarded value instead of an exception, and it is turned into an
// AlbumRecordError naming what was parsed.
json Parsed(std::string_view text, std::string_view what) {
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) throw AlbumRecordError(std::string(what) + " is not well-formed JSON");
  return value;
}

}  // namespace

const StoredPhoto* AlbumRecord::storedAs(std::string_view file) const {
  const auto at = std::find_if(stored.begin(), stored.end(), [file](const StoredPhoto& photo) { return photo.file == file; });
  return at == stored.end() ? nullptr : &*at;
}

// A replaced entry keeps its place in stored, so the order of the other photos does not change.
void AlbumRecord::keep(StoredPhoto photo) {
  const auto at = std::find_if(stored.begin(), stored.end(), [&photo](const StoredPhoto& held) { return held.file == photo.file; });
  if (at == stored.end()) {
    stored.push_back(std::move(photo));
  } else {
    *at = std::move(photo);
  }
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The view of length 4 takes in the NUL, where a plain literal would end. "photo.jpg" passes;
  // "a/b", "C:x" and "x\\y" do not.
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// The system_clock time is floored to whole seconds, then split into a calendar day and the time
// since that midnight. Hours therefore stay within 0 to 23, and the text is UTC.
std::string RecordTimeNow() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date(day);
  const hh_mm_ss time(now - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()), unsigned(date.month()),
                unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

std::string AlbumRecordText(const AlbumRecord& record) {
  json listed = json::array();
  for (const ListedPhoto& photo : record.listed) {
    listed.push_back({{"row", photo.row}, {"name", photo.name}, {"description", photo.description}, {"address", photo.address}});
  }
  json stored = json::array();
  for (const StoredPhoto& photo : record.stored) stored.push_back(PhotoJson(photo));
  const json out = {{"format", kFormatName},
                    {"version", record.version},
                    {"account", record.account},
                    {"album", {{"id", record.albumId}, {"name", record.albumName}, {"description", record.albumDescription}}},
                    {"listed", std::move(listed)},
                    {"photos", std::move(stored)}};
  // Indented by one space and closed with a line break. The library's objects keep keys sorted by
  // name, so members come out in that order rather than the order listed above.
  return Dumped(out, 1) + "\n";
}

AlbumRecord ParseAlbumRecord(std::string_view text) {
  const json value = Parsed(text, "the record");
  if (!value.is_object()) throw AlbumRecordError("the record is not a JSON object");
  // format is checked before version, so a JSON file of another kind is reported as no album
  // record at all.
  if (Text(value, "format", "the record") != kFormatName) throw AlbumRecordError("the file is not an album record");
  const json& version = Member(value, "version", json::value_t::number_unsigned, "the record");
  const std::uint64_t number = version.get<std::uint64_t>();
  // Only kAlbumRecordVersion is read. A larger number is reported as written by a newer program; a
  // smaller one, such as 0, is reported as unknown.
  if (number > std::uint64_t(kAlbumRecordVersion)) {
    throw AlbumRecordError("the record is of version " + std::to_string(number) + ", written by a newer program (this one reads version " +
                           std::to_string(kAlbumRecordVersion) + ")");
  }
  if (number != std::uint64_t(kAlbumRecordVersion)) throw AlbumRecordError("the record is of unknown version " + std::to_string(number));
  AlbumRecord record;
  record.account = Text(value, "account", "the record");
  const json& album = Member(value, "album", json::value_t::object, "the record");
  record.albumId = Text(album, "id", "the album");
  record.albumName = Text(album, "name", "the album", false);
  record.albumDescription = Text(album, "description", "the album", false);
  if (value.contains("listed")) {
    for (const json& entry : Member(value, "listed", json::value_t::array, "the record")) {
      if (!entry.is_object()) throw AlbumRecordError("a listed photo is not an object");
      ListedPhoto photo;
      const json& row = Member(entry, "row", json::value_t::number_unsigned, "a listed photo");
      // A row above 0x7fffffff would not fit an int, so 2147483648 is refused.
      if (row.get<std::uint64_t>() > 0x7fffffff) throw AlbumRecordError("a listed photo's row is out of range");
      photo.row = int(row.get<std::uint64_t>());
      photo.name = Text(entry, "name", "a listed photo", false);
      photo.description = Text(entry, "description", "a listed photo", false);
      photo.address = Text(entry, "address", "a listed photo", false);
      record.listed.push_back(std::move(photo));
    }
  }
  for (const json& entry : Member(value, "photos", json::value_t::array, "the record")) {
    StoredPhoto photo = PhotoFromJson(entry);
    // Two entries for one file name refuse the whole record, which keeps file names unique for
    // storedAs.
    if (record.storedAs(photo.file) != nullptr) throw AlbumRecordError("the record names " + photo.file + " twice");
    record.stored.push_back(std::move(photo));
  }
  return record;
}

std::string JournalLine(const StoredPhoto& photo) {
  // One line per photo stored, so written straight rather than through a tree of the library:
  // the same text it writes for PhotoJson, members in its order (by name) and texts escaped
  // as it escapes them.
  std::string out = "{";
  // Every member after the first is preceded by a comma, because out holds only "{" until the
  // first member is written.
  const auto name = [&out](std::string_view key) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
  };
  // Empty optional texts are left out, as PhotoJson leaves them out. file, sha256 and storedAt
  // pass always and are written even when empty.
  const auto text = [&](std::string_view key, const std::string& value, bool always = false) {
    if (value.empty() && !always) return;
    name(key);
    AppendJsonString(out, value);
  };
  text("address", photo.address);
  text("captured", photo.captured);
  text("etag", photo.etag);
  text("file", photo.file, true);
  if (photo.found) {
    name("found");
    out += "true";
  }
  text("keptAside", photo.keptAside);
  text("lastModified", photo.lastModified);
  text("sha256", photo.sha256, true);
  name("size");
  out += std::to_string(photo.size);
  text("storedAt", photo.storedAt, true);
  // The closing line break marks the line as whole. ReadAlbumRecord stops at a last line without
  // one.
  out += "}\n";
  return out;
}

// A journal line passes every check that a stored photo of the record does, because both go
// through PhotoFromJson.
StoredPhoto ParseJournalLine(std::string_view line) { return PhotoFromJson(Parsed(line, "the journal line")); }

}  // namespace app
