// The folders the albums of one run go into. Each album gets the folder named by its id made
// safe (safePathComponent); two albums never share one. When the name is held already by
// another album of the run (ids "a/b" and "a_b" both make "a_b"; ids "Q" and "q" make names
// that a Windows folder, blind to letter case, does not tell apart), the later album gets the
// name with " (2)", " (3)", ... after it, the way a second photo of one name does.
#pragma once

#include <map>
#include <string>

namespace app {

struct AlbumFolder {
  std::string path;  // where the album goes: accountDir, "/", the folder's name
  // When the album's own name was held by another album: that album's id and folder.
  std::string heldBy;
  std::string heldFolder;
  bool displaced() const { return !heldFolder.empty(); }
};

class AlbumFolders {
 public:
  // The folder of album albumId of the account whose folder is accountDir: the one it got
  // before, else the first name free in this run.
  AlbumFolder FolderOf(const std::string& accountDir, const std::string& albumId);

 private:
  struct Holder {
    std::string albumId;
    std::string path;
  };
  // By the folder's path as a file system blind to letter case compares it.
  std::map<std::string, Holder> holders_;
};

// text with every letter in its case-folded form, so that two texts that differ only in
// letter case come out the same. Bytes that are not valid UTF-8 stay as they are.
std::string CaseFolded(const std::string& text);

}  // namespace app
