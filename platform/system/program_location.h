// Where the running program's executable is, for the folders beside it (modules, default output).
#pragma once

#include <filesystem>

namespace sys {

// The executable's full path, or an empty path when the system does not say.
std::filesystem::path executablePath();

}  // namespace sys
