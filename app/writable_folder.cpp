/*
 * Prepares the folders a download writes into: first the output folder with every missing parent,
 * then the account folder one level below it, proved to take a file.
 */
#include "app/writable_folder.h"

#include <filesystem>

#include "platform/system/utf8_path.h"
#include "platform/system/files.h"

namespace app {

std::error_code MakeFolderWithParents(const std::string& folder) {
  return sys::makeFolders(sys::pathFromUtf8(folder));
}

std::optional<FolderFailure> ReadyAccountFolder(const std::string& outputFolder, const std::string& accountFolder) {
  // The first failure ends the check and names the folder it hit.
  if (std::error_code error = MakeFolderWithParents(outputFolder)) return FolderFailure{outputFolder, error};
  if (std::error_code error = MakeWritableFolder(accountFolder)) return FolderFailure{accountFolder, error};
  return std::nullopt;
}

}  // namespace app
