#include "platform/user/program_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace user {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> candidatePaths(const ProgramModule& module) {
  std::vector<std::string> paths;
  if (const char* named = std::getenv(module.environment); named != nullptr && *named) {
    paths.emplace_back(named);
    return paths;
  }
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) paths.push_back((executable.parent_path() / module.fileName).string());
  if (module.buildFolder != nullptr) paths.push_back((fs::path(module.buildFolder) / module.fileName).string());
  return paths;
}

}  // namespace

void* loadProgramModule(const ProgramModule& module) {
  std::string failure;
  for (const std::string& path : candidatePaths(module)) {
    if (!fs::exists(path)) {
      failure += "\n  " + path + ": no such file";
      continue;
    }
    // Every symbol resolved now, so that a module that does not fit the program fails here
    // rather than in the middle of its work.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      failure += "\n  " + std::string(dlerror());
      continue;
    }
    if (void* entry = dlsym(handle, module.entryName)) return entry;
    failure += "\n  " + path + ": no entry point " + module.entryName;
  }
  throw std::runtime_error(std::string("the module ") + module.fileName + " could not be loaded:" + failure);
}

}  // namespace user
