// Making sure that a folder takes files before anything is fetched for it.
#pragma once

#include <optional>
#include <string>
#include <system_error>

namespace app {

// Makes folder (one level: the folder above it must be there) when it is missing and proves
// that it takes a new file by making one without a name, or with a hidden temporary name where
// the file system cannot, and removing it at once. The system's error when either fails
// (a file standing where the folder goes is ENOTDIR); no error when the folder is ready.
std::error_code MakeWritableFolder(const std::string& folder);

// Makes folder and every folder above it that is missing. The system's error when one cannot
// be made, ENOTDIR when a file stands where folder goes.
std::error_code MakeFolderWithParents(const std::string& folder);

// A folder that cannot take the photos, and why.
struct FolderFailure {
  std::string folder;
  std::error_code error;
};

// Before an album is fetched: the output folder made with its parents when missing, then the
// account folder inside it, proved to take a file (MakeWritableFolder). Both front ends check
// their folders here. Nothing when the account folder is ready.
std::optional<FolderFailure> ReadyAccountFolder(const std::string& outputFolder, const std::string& accountFolder);

}  // namespace app
