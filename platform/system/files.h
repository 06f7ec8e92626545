// The few file operations that differ between systems, behind one interface: reading a file at
// any offset without moving a shared position, a file's identity and change time, and
// replacing a file's contents as one step (never half-written, never left behind on failure).
// Paths are std::filesystem paths (built from UTF-8 text with sys::pathFromUtf8).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace sys {

// A regular file open for reading.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // The file's size when it was opened.
  virtual std::uint64_t size() const = 0;
  // Reads up to count bytes at offset into buffer; fewer only at the end of the file or on an
  // error. Safe to call from one thread at a time; it keeps no position.
  virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const = 0;
};

// The file at path, or nullptr when it cannot be opened or is not a regular file. It is opened
// without waiting: a named pipe with no writer, a device or a folder gives nullptr at once.
std::unique_ptr<ReadableFile> openReadableFile(const std::filesystem::path& path);

// Why openReadableFile gives nullptr for path, in words: it does not exist, it is a folder,
// it is no regular file (a pipe, a device, a socket), or the system's reason it cannot be opened.
std::string unreadableFileReason(const std::filesystem::path& path);

// What tells one version of a file or folder from another: its modification time to the
// finest step the system keeps, its size, and its identity in its file system (the inode, or
// Windows' file index), so that a file replaced by another of the same size and time shows.
struct FileState {
  bool exists = false;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::uint64_t size = 0;
  std::uint64_t identity = 0;
  friend bool operator==(const FileState&, const FileState&) = default;
};
FileState fileState(const std::filesystem::path& path);

// Writes contents to a new file beside path and puts it in path's place in one step; false (and
// nothing left beside path) when any step fails. path's folder must exist.
bool replaceFileContents(const std::filesystem::path& path, std::string_view contents);

// Makes folder and every folder above it that is missing. The system's error when one cannot
// be made, ENOTDIR when a file stands where one goes, ENODEV when the drive it is on does not
// exist (Windows); nothing when the folder is there. Takes paths of any length.
std::error_code makeFolders(const std::filesystem::path& folder);

// Removes path and, for a folder, everything in it (std::filesystem::remove_all, at any path
// length). The first error met; nothing when path is gone or was never there.
std::error_code removeTree(const std::filesystem::path& path);

}  // namespace sys
