// The album record in its folder: reading it with its journal, writing it whole, and the
// journal line that brings it up to date as each photo is stored.
//
// Crash safety: a photo is put under its name first; only then does its journal line go in,
// in one append. A journal line is trusted on reading only while its file still has the
// line's size and hash (a power loss may keep a line whose photo's bytes never reached the
// device). The record itself is replaced whole (the photos it names flushed first, then the
// record written beside it, flushed and renamed over it) when the journal is folded in, at
// the end of an album and at the start of the next run; the journal goes only after the new
// record is in place. So a photo the record calls whole is whole, whenever the program is
// killed.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/album_record.h"
#include "platform/system/durable_files.h"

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

// A folder's journal, kept open while lines are added to it (one write per line after the
// first), and closed when this goes. A line outlives the process once append returns; it
// reaches the device with the flush that comes before the record is written.
class AlbumJournal {
 public:
  explicit AlbumJournal(const std::string& folder);
  // Appends photo's journal line (the journal made, and marked hidden, by the first). Throws
  // std::system_error.
  void append(const StoredPhoto& photo);

 private:
  std::filesystem::path path_;
  std::optional<sys::AppendingFile> file_;
};

// Appends photo's journal line to folder's journal, as a journal of its own would. Throws
// std::system_error.
void AppendToAlbumJournal(const std::string& folder, const StoredPhoto& photo);

// The stored photo's entry, read from its file: size, SHA-256, the time now. Throws
// std::system_error.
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

// What the record says of a listed photo, and whether its file still agrees.
struct KnownPhoto {
  enum class State {
    Whole,    // the file has the recorded size and SHA-256
    Differs,  // the file is there with other bytes
    Missing,  // no file
  };
  StoredPhoto entry;
  State state = State::Missing;
};

// A photo just received, as its record entry will say.
struct ReceivedPhoto {
  std::uint64_t size = 0;
  std::string sha256;
  std::string etag;
  std::string lastModified;
  std::string address;
  std::string captured;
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

  // The names of the files the record holds (no new photo may take one).
  std::vector<std::string> files() const;

  // The row of the photo list as sent (1-based row).
  void listed(ListedPhoto photo);
  // A file of the walk's name that was there already, while adopting: recorded as found,
  // standing for the listed photo at address, with the capture time its EXIF data holds; the
  // entry recorded. Nothing (nothing recorded) for a name the record knows, a file that is not
  // there or cannot be read.
  std::optional<StoredPhoto> found(const std::string& fileName, const std::string& address);
  // The record's entry for the listed photo at address (an entry of no known address under
  // plannedFile, the name the walk would give it, counts too) and how its file stands now;
  // nothing when the record knows no such photo. Reads the file whole to check it.
  std::optional<KnownPhoto> known(const std::string& address, const std::string& plannedFile) const;

  // The photo just stored under fileName. Throws std::system_error when its entry cannot be
  // written.
  void stored(const std::string& fileName, const ReceivedPhoto& photo);
  // The photo under fileName was found unchanged: its entry takes the answer's validators
  // (those not empty) and the address it is listed at. Throws std::system_error.
  void unchanged(const std::string& fileName, const std::string& address, const std::string& etag,
                 const std::string& lastModified);
  // The file fileName was just renamed to asideName, kept as a version the user had (why:
  // reason): its entry now stands under asideName, read from the file. Throws std::system_error.
  void setAside(const std::string& fileName, const std::string& asideName, const std::string& reason);

  // Writes the record whole, the journal folded in, with the photo list as the walk read it
  // when it read the whole list (listComplete). Errors are swallowed: the journal still holds
  // every photo, for the next run. Returns, when the list was complete, the files the record
  // holds for photos the service no longer lists (they are kept).
  std::vector<std::string> finish(bool listComplete);

 private:
  mutable std::mutex mutex_;
  const std::string folder_;
  bool keeping_ = false;
  bool adopting_ = false;
  std::string problem_;
  AlbumRecord record_;
  std::vector<ListedPhoto> listed_;
  // The record's entries as read, by the address they stand for.
  std::map<std::string, StoredPhoto> byAddress_;
  // While adopting: whether the folder held anything when the walk began (in a folder that
  // was empty, no name needs to be looked for).
  bool folderHeldFiles_ = false;
  // Open from the first line to finish(), which writes the record and removes the journal.
  std::optional<AlbumJournal> journal_;
  void appendToJournal(const StoredPhoto& photo);
};

}  // namespace app
