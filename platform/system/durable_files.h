// Writes that survive a crash or a power loss once they return: the file's bytes are on the
// device (fsync on Linux, FlushFileBuffers on Windows) before the call says it is done. And the
// hidden mark of files a person should not stumble over (a dot name hides a file on Linux; on
// Windows the file also gets the hidden attribute).
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace sys {

// Appends bytes to path (made when missing) in one write, without waiting for the device: the
// bytes outlive the process at once (a killed program loses nothing written), and reach the
// device when the system writes them or a later flush asks. Throws std::system_error when the
// file cannot be opened or written.
void appendToFile(const std::filesystem::path& path, std::string_view bytes);

// A file that many appends go to, as appendToFile writes them (one write each, not waiting
// for the device), kept open between them: each append after the first is a single write. The
// file is made when missing by the first append and closed when this object goes.
class AppendingFile {
 public:
  explicit AppendingFile(std::filesystem::path path);
  ~AppendingFile();
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  // Throws std::system_error when the file cannot be opened or written.
  void append(std::string_view bytes);

 private:
  struct Handle;
  std::filesystem::path path_;
  std::unique_ptr<Handle> handle_;
};

// Puts the bytes of the named files in folder on the device. On Linux one flush of the folder's
// file system does it, however many files there are; elsewhere each file is flushed, and a file
// that is no longer there is passed over. Throws std::system_error on failure.
void syncFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names);

// Replaces target with bytes, whole or not at all: the bytes go to target + ".new", which is
// flushed to the device and then renamed over target; the rename itself is on the device when
// the call returns. Throws std::system_error on failure (target then holds what it held).
void replaceDurably(const std::filesystem::path& target, std::string_view bytes);

// Puts the bytes path holds now on the device. Throws std::system_error on failure.
void syncFile(const std::filesystem::path& path);

// Marks path hidden where the system keeps such a mark (Windows); elsewhere the dot that
// begins its name is the mark. A failure leaves the file as it is: it is only less hidden.
void markHidden(const std::filesystem::path& path);

}  // namespace sys
