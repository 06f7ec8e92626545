#include "platform/display/sdl_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace display {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> candidatePaths() {
  std::vector<std::string> paths;
  if (const char* named = std::getenv("ALBUMORA_SDL_MODULE"); named != nullptr && *named) {
    paths.emplace_back(named);
    return paths;
  }
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) paths.push_back((executable.parent_path() / kSdlModuleFileName).string());
#ifdef ALBUMORA_SDL_MODULE_DIR
  paths.push_back((fs::path(ALBUMORA_SDL_MODULE_DIR) / kSdlModuleFileName).string());
#endif
  return paths;
}

const SdlModuleEntry* load(std::string& failure) {
  for (const std::string& path : candidatePaths()) {
    if (!fs::exists(path)) {
      failure += "\n  " + path + ": no such file";
      continue;
    }
    // Every symbol resolved now, so that a module that does not fit the program fails here
    // rather than in the middle of a message. The module stays loaded for the process.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      failure += "\n  " + std::string(dlerror());
      continue;
    }
    using Entry = const SdlModuleEntry* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kSdlModuleEntryName));
    if (entry == nullptr) {
      failure += "\n  " + path + ": no entry point " + kSdlModuleEntryName;
      continue;
    }
    return entry();
  }
  return nullptr;
}

}  // namespace

const SdlModuleEntry& sdlModule() {
  static std::once_flag once;
  static const SdlModuleEntry* entry = nullptr;
  static std::string failure;
  std::call_once(once, [] { entry = load(failure); });
  if (entry == nullptr) throw std::runtime_error("the SDL2 display module could not be loaded:" + failure);
  return *entry;
}

}  // namespace display
