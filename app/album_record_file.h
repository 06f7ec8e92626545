// The album record in its folder: reading it with its journal, writing it whole, and the
// journal line that brings it up to date as each photo is stored.
//
// Crash safety: a photo is put under its name and flushed to the device first; only then does
// its journal line go in (appended and flushed). So a photo the record or journal calls whole
// is whole, whenever the program is killed. The record itself is replaced whole (written
// beside it, flushed, renamed over it) when the journal is folded in, at the end of an album
// and at the start of the next run; the journal goes only after the new record is in place.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/album_record.h"

namespace app {

// What a folder's record says.
struct RecordReading {
  enum class State {
    None,      // the folder has no record
    Readable,  // record holds it, the journal folded in
    Refused,   // the record cannot be used: problem says why; it is never overwritten
  };
  State state = State::None;
  AlbumRecord record;
  std::string file;     // the record's path
  std::string problem;  // why it was refused
  bool journalPending = false;  // the journal held lines not yet in the record file
};

// Reads folder's record and journal. A last journal line without its line break (cut off by
// a crash) is left out; any other line that cannot be read refuses the record.
RecordReading ReadAlbumRecord(const std::string& folder);

// Writes record as folder's record (replacing the one there, the journal folded in) and then
// removes the journal. Throws std::system_error when a file cannot be written.
void WriteAlbumRecord(const std::string& folder, const AlbumRecord& record);

// Appends photo's journal line to folder's journal, on the device when it returns. Throws
// std::system_error.
void AppendToAlbumJournal(const std::string& folder, const StoredPhoto& photo);

// The stored photo's entry, read from its file: size, SHA-256, the time now. The file is
// flushed to the device first, so that the entry holds only for bytes that are there to stay.
// Throws std::system_error.
StoredPhoto DescribeStoredFile(const std::string& folder, const std::string& fileName);

// A folder of an account folder that holds a record: the account and album it names, or
// (refused not empty) the record's file and why it cannot be used.
struct RecordedFolder {
  std::string path;
  std::string account;
  std::string albumId;
  std::string refused;
};
// The folders in accountDir that hold a record, by path.
std::vector<RecordedFolder> RecordedFolders(const std::string& accountDir);

// Where the service said the album is, as the walk keeps it in the record.
struct AlbumOrigin {
  std::string account;
  std::string albumId;
  std::string name;
  std::string description;
};

// The record of the album a walk stores into, kept up to date while the walk runs. Every call
// may come from any thread (the walk's worker and its steps).
class AlbumRecordKeeper {
 public:
  // Reads the folder's record (the journal of an interrupted run folded in) and writes it
  // with origin's names. A folder whose record is refused, or names another account or album,
  // gets no record keeping at all: its record is left exactly as it is.
  AlbumRecordKeeper(std::string folder, const AlbumOrigin& origin);

  bool keeping() const { return keeping_; }
  // The folder had no record: photos already there under the walk's names are taken in.
  bool adopting() const { return adopting_; }
  // Why nothing is kept, when keeping() is false and the record was refused.
  const std::string& problem() const { return problem_; }

  // The row of the photo list as sent (1-based row).
  void listed(ListedPhoto photo);
  // A file of the walk's name that was there already, while adopting: recorded as found.
  // Nothing happens for a name the record knows or a file that is not there.
  void found(const std::string& fileName);
  // The photo just stored under fileName, with the service's validators. Throws
  // std::system_error when its entry cannot be written.
  void stored(const std::string& fileName, const std::string& etag, const std::string& lastModified);
  // Writes the record whole, the journal folded in, with the photo list as the walk read it
  // when it read the whole list (listComplete). Errors are swallowed: the journal still holds
  // every photo, for the next run.
  void finish(bool listComplete);

 private:
  mutable std::mutex mutex_;
  const std::string folder_;
  bool keeping_ = false;
  bool adopting_ = false;
  std::string problem_;
  AlbumRecord record_;
  std::vector<ListedPhoto> listed_;
};

}  // namespace app
