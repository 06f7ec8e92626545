#include "platform/system/files.h"

#include <system_error>

#include "platform/system/pending_file.h"

namespace sys {

bool replaceFileContents(const std::filesystem::path& path, std::string_view contents) {
  try {
    writeWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace sys
