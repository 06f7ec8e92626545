// Files that appear whole or not at all: the bytes go to a temporary file beside the target,
// which replaces the target only once everything is written. A write that fails part way (a
// full disk, a size limit) removes the temporary and leaves the target as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace sys {

// The bytes written to a temporary beside target, waiting to replace it. Throws
// std::system_error (an errno value of the generic category, on every system) naming target
// and the reason when the temporary cannot be written.
class PendingFile {
 public:
  PendingFile(std::filesystem::path target, std::span<const std::uint8_t> bytes);
  // Removes the temporary unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Puts the file in place of the target; throws std::system_error when it cannot.
  void commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

// Writes target whole or not at all (a PendingFile committed at once).
void writeWholeFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace sys
