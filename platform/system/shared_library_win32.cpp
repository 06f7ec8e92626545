#include "platform/system/shared_library.h"

#include <windows.h>

#include "platform/system/utf8_path.h"
#include "platform/system/wide_text.h"

namespace sys {

void* openSharedLibrary(const std::string& path, std::string& failure) {
  // A bare name is looked for beside the program and in the system's folders, never in the
  // current folder; a library named by its path finds its own dependencies beside it.
  std::filesystem::path file = pathFromUtf8(path);
  const bool named = file.has_parent_path();
  std::error_code error;
  if (named) file = std::filesystem::absolute(file, error);
  const DWORD search = named ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                             : LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  HMODULE library = LoadLibraryExW(file.c_str(), nullptr, search);
  if (library == nullptr) failure = path + ": " + systemErrorText(GetLastError());
  return reinterpret_cast<void*>(library);
}

void* sharedLibrarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

std::string sharedLibraryFileName(std::string_view stem, std::string_view) { return "lib" + std::string(stem) + ".dll"; }

}  // namespace sys
