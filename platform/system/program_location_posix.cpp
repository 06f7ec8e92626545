/*
 * The /proc/self/exe link names the running executable on Linux, and any error gives an empty
 * path.
 */
#include "platform/system/program_location.h"

#include <system_error>

namespace sys {

std::filesystem::path executablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

}  // namespace sys
