#include "platform/system/shared_library.h"

#include <dlfcn.h>

namespace sys {

void* openSharedLibrary(const std::string& path, std::string& failure) {
  // Every symbol resolved now, so that a library that does not fit fails here rather than in
  // the middle of its work.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    failure = reason != nullptr ? reason : path + ": cannot be loaded";
  }
  return library;
}

void* sharedLibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

std::string sharedLibraryFileName(std::string_view stem, std::string_view version) {
  std::string name = "lib" + std::string(stem) + ".so";
  if (!version.empty()) name += "." + std::string(version);
  return name;
}

}  // namespace sys
