// The folders the albums of one run go into. Each album gets the folder named by its id made
// safe (safePathComponent); two albums never share one. When the name is held already by
// another album of the run (ids "a/b" and "a_b" both make "a_b"; ids "Q" and "q" make names
// that a Windows folder, blind to letter case, does not tell apart), the later album gets the
// name with " (2)", " (3)", ... after it, the way a second photo of one name does.
//
// Across runs the folders' album records (app/album_record_file.h) say which folder is whose:
// an album goes into the folder whose record names it, wherever that is in the account folder.
// A folder whose record names another album, or another account, is held by that album; a
// folder whose record cannot be used (unreadable, of a version this program does not read) is
// held too, and never written into. A folder without a record (made before records were kept)
// is free for the album whose name it has.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/album_record_file.h"

namespace app {

struct AlbumFolder {
  std::string path;  // where the album goes: accountDir, "/", the folder's name
  // When the album's own name was held by another album: that album's id and folder.
  std::string heldBy;
  std::string heldFolder;
  // When it was held by a record that cannot be used: the record's file, what is wrong.
  std::string refusedRecord;
  bool displaced() const { return !heldFolder.empty(); }
};

class AlbumFolders {
 public:
  // The folder of album albumId of account, whose folder is accountDir: the one it got before
  // in this run, else the one whose record names it, else the first name free in this run
  // that no record holds.
  AlbumFolder FolderOf(const std::string& accountDir, const std::string& account, const std::string& albumId);

 private:
  struct Holder {
    std::string albumId;
    std::string path;
  };
  // Reads the records of accountDir's folders, once per run.
  const std::vector<RecordedFolder>& RecordsOf(const std::string& accountDir);

  // By the folder's path as a file system blind to letter case compares it.
  std::map<std::string, Holder> holders_;
  // The folders whose records were read, by account folder.
  std::map<std::string, std::vector<RecordedFolder>> records_;
};

// text with every letter in its case-folded form, so that two texts that differ only in
// letter case come out the same. Bytes that are not valid UTF-8 stay as they are.
std::string CaseFolded(const std::string& text);

}  // namespace app
