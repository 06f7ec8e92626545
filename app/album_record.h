// The album record: what an album folder holds and where it came from, kept in the folder
// itself (docs/album-record.md). A JSON document of a numbered format: the account and album
// as the service named and described them, the photo list as it was sent, and each photo
// stored in the folder with its size, SHA-256, the service's validators and when it was stored.
//
// Reading it is reading outside input (a folder may come from anywhere): a record that is not
// well-formed, of another format or version, or that names a file outside its folder is
// refused with a reason, never half read.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr int kAlbumRecordVersion = 1;
// The record and its journal (one stored photo a line, folded into the record later).
inline constexpr std::string_view kAlbumRecordName = ".albumora-album.json";
inline constexpr std::string_view kAlbumJournalName = ".albumora-album.journal";

// One photo of the photo list, as the service sent it.
struct ListedPhoto {
  int row = 0;  // 1-based, in the list's order
  std::string name;
  std::string description;
  std::string address;
  bool operator==(const ListedPhoto&) const = default;
};

// One photo stored in the folder.
struct StoredPhoto {
  std::string file;  // the file's name in the album folder (no folder part)
  std::uint64_t size = 0;
  std::string sha256;        // 64 lower-case hex digits
  std::string etag;          // as the service sent them; empty when it sent none
  std::string lastModified;
  std::string storedAt;      // UTC, "2026-12-14T11:22:33Z"
  bool found = false;        // there before the folder had a record, taken in as found
  std::string address;       // the listed photo's address it holds; empty when not known
  std::string captured;      // when the photo was taken, from its EXIF data: "2024-05-01T08:00:00"
  // Not empty: a version the user had, kept under this name when the photo was fetched again,
  // and why ("changed on the service", "differed from its record"). It stands for no listed photo.
  std::string keptAside;
  bool operator==(const StoredPhoto&) const = default;
};

struct AlbumRecord {
  int version = kAlbumRecordVersion;
  std::string account;
  std::string albumId;
  std::string albumName;
  std::string albumDescription;
  std::vector<ListedPhoto> listed;
  std::vector<StoredPhoto> stored;  // one entry per file name

  // The entry of file name, or nullptr.
  const StoredPhoto* storedAs(std::string_view file) const;
  // Adds photo, or replaces the entry of its file name.
  void keep(StoredPhoto photo);
  bool operator==(const AlbumRecord&) const = default;
};

// Why a record or journal line was refused.
class AlbumRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record as its file holds it.
std::string AlbumRecordText(const AlbumRecord& record);
// Reads a record file's text. Throws AlbumRecordError naming what is wrong.
AlbumRecord ParseAlbumRecord(std::string_view text);

// One journal line (with its line break) for photo, and back. ParseJournalLine throws
// AlbumRecordError.
std::string JournalLine(const StoredPhoto& photo);
StoredPhoto ParseJournalLine(std::string_view line);

// Whether name is a plain file name of the folder itself: not empty, no path separator, not
// "." or "..", no drive or stream colon, no NUL.
bool IsPlainFileName(std::string_view name);

// The time now as the record writes it.
std::string RecordTimeNow();

}  // namespace app
