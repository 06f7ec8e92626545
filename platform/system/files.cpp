/*
 * The file helpers that need no system-specific code: a worded reason for a path openReadableFile
 * refuses, and a true-or-false form of writeWholeFile.
 */
#include "platform/system/files.h"

#include <system_error>

#include "platform/system/pending_file.h"

namespace sys {

std::string unreadableFileReason(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Checked before error, so a missing path gets this wording whatever error holds.
  if (status.type() == std::filesystem::file_type::not_found) return "no such file";
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) return "it is a folder";
  if (!std::filesystem::is_regular_file(status)) return "it is not a regular file (a pipe, a device or a socket)";
  // A regular file that exists but still could not be opened.
  return "it cannot be opened for reading";
}

bool replaceFileContents(const std::filesystem::path& path, std::string_view contents) {
  try {
    writeWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()));
    return true;
  } catch (const std::system_error&) {
    // Only std::system_error becomes false; any other exception passes on to the caller.
    return false;
  }
}

}  // namespace sys
