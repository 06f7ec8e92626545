#include "app/writable_folder.h"

#include <filesystem>

#include "platform/system/utf8_path.h"

namespace app {

std::error_code MakeFolderWithParents(const std::string& folder) {
  const std::filesystem::path path = sys::pathFromUtf8(folder);
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (!error && !std::filesystem::is_directory(path, error)) error = std::make_error_code(std::errc::not_a_directory);
  return error;
}

std::optional<FolderFailure> ReadyAccountFolder(const std::string& outputFolder, const std::string& accountFolder) {
  if (std::error_code error = MakeFolderWithParents(outputFolder)) return FolderFailure{outputFolder, error};
  if (std::error_code error = MakeWritableFolder(accountFolder)) return FolderFailure{accountFolder, error};
  return std::nullopt;
}

}  // namespace app
