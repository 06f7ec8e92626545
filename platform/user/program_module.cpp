/*
 * Finds a module's shared object and returns its entry point. candidatePaths lists the places to
 * look, in order, and loadProgramModule tries each one. It stops at the first file that opens and
 * exports the entry. It also collects the reason each earlier place failed, so the thrown error
 * names every place tried.
 */
#include "platform/user/program_module.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/system/program_location.h"
#include "platform/system/shared_library.h"
#include "platform/system/utf8_path.h"

namespace user {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> candidatePaths(const ProgramModule& module) {
  std::vector<std::string> paths;
  // A set, non-empty variable overrides the whole search: only the file it names is tried, even if
  // that file is missing.
  if (const char* named = std::getenv(module.environment); named != nullptr && *named) {
    paths.emplace_back(named);
    return paths;
  }
  const fs::path executable = sys::executablePath();
  if (!executable.empty()) paths.push_back(sys::utf8FromPath(executable.parent_path() / module.fileName));
  if (module.buildFolder != nullptr) {
    paths.push_back(sys::utf8FromPath(sys::pathFromUtf8(module.buildFolder) / module.fileName));
  }
  return paths;
}

}  // namespace

void* loadProgramModule(const ProgramModule& module) {
  std::string failure;
  for (const std::string& path : candidatePaths(module)) {
    if (!fs::exists(sys::pathFromUtf8(path))) {
      failure += "\n  " + path + ": no such file";
      continue;
    }
    std::string reason;
    void* handle = sys::openSharedLibrary(path, reason);
    if (handle == nullptr) {
      failure += "\n  " + reason;
      continue;
    }
    // A library that opens but lacks the symbol does not end the search; the next place is tried
    // and the missing entry is added to the failure text.
    if (void* entry = sys::sharedLibrarySymbol(handle, module.entryName)) return entry;
    failure += "\n  " + path + ": no entry point " + module.entryName;
  }
  throw std::runtime_error(std::string("the module ") + module.fileName + " could not be loaded:" + failure);
}

}  // namespace user
