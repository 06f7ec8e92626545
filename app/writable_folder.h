// Making sure that a folder takes files before anything is fetched for it.
#pragma once

#include <string>
#include <system_error>

namespace app {

// Makes folder (one level: the folder above it must be there) when it is missing and proves
// that it takes a new file by making one without a name, or with a hidden temporary name where
// the file system cannot, and removing it at once. The system's error when either fails
// (a file standing where the folder goes is ENOTDIR); no error when the folder is ready.
std::error_code MakeWritableFolder(const std::string& folder);

}  // namespace app
