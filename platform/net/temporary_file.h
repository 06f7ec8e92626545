// Temporary files of downloads, in the folder of the file they become.
//
// A new, empty file in folder, created with the usual permissions, that appears under a name
// only when moveTo gives it its final one.
//
// A large body, written while it arrives, goes into a file with a random temporary name
// (".albumora-*.part"), which holds a lock while it is open: that tells
// removeStaleTemporaryFiles that it is in use. A small one, written at once, goes into a file
// without any name where the file system offers that: nothing is left behind whatever
// happens, and naming it is one step instead of a creation and a rename.
//
// How this is done differs between systems (temporary_file_posix.cpp, temporary_file_win32.cpp):
// on Windows a temporary file is always named, and "in use" is a file open without leave to
// delete it, so that a clean-up cannot remove it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/url_download.h"

namespace net {

class TemporaryFile {
 public:
  enum class Kind { Named, Unnamed };
  // Makes the file; throws StorageError when the folder takes no new file.
  static std::unique_ptr<TemporaryFile> make(const std::string& folder, Kind kind);
  virtual ~TemporaryFile() = default;

  // Appends data; throws StorageError when the file system refuses it.
  virtual void write(std::string_view data) = 0;
  // Gives the file modified as its modification time (once every byte is written). A file
  // system that refuses leaves the time of the download: the photo is there all the same.
  virtual void setModificationTime(std::chrono::system_clock::time_point modified) = 0;
  // Closes the file for writing; it stays marked as in use until it is named or removed.
  virtual void finish() = 0;
  // Finishes the file and gives it the target's name, replacing a file of that name. Throws
  // StorageError when it cannot.
  virtual void moveTo(const std::string& target) = 0;
};

// A fresh random temporary name: ".albumora-" + 16 hex digits + ".part".
std::string newTemporaryName();
// Whether name is such a name.
bool isTemporaryName(std::string_view name);
// Whether a failure with this errno value would fail every file of the folder alike.
bool isFolderWideError(int errorNumber);
// Removes the temporary files in folder that no download is writing; how many it removed.
int removeUnusedTemporaryFiles(const std::string& folder);

}  // namespace net
