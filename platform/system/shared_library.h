// Loading a shared library (a .so on Linux, a DLL on Windows) and finding its functions by name.
// A library stays loaded for the life of the process: what is made from it may live until exit.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace sys {

// The library at path (UTF-8), every symbol resolved now; nullptr with why in failure.
void* openSharedLibrary(const std::string& path, std::string& failure);
// The address of the named function or object, nullptr when the library has none.
void* sharedLibrarySymbol(void* library, const char* name);

// The file name of the shared library named stem on this system: "libSTEM.so", with "." and the
// version after it when one is given ("libcurl.so.4"), on Linux; "libSTEM.dll" on Windows, as
// the mingw-w64 builds of the libraries name them.
std::string sharedLibraryFileName(std::string_view stem, std::string_view version = {});

// Fills a table of a library's functions entry by entry (Take), and remembers the first name
// the library lacks.
class SymbolTable {
 public:
  explicit SymbolTable(void* library) : library_(library) {}
  template <class Function>
  void take(Function& entry, const char* name) {
    void* symbol = sharedLibrarySymbol(library_, name);
    if (symbol == nullptr && missing_.empty()) missing_ = name;
    entry = reinterpret_cast<std::remove_reference_t<Function>>(symbol);
  }
  bool complete() const { return missing_.empty(); }
  const std::string& missing() const { return missing_; }

 private:
  void* library_;
  std::string missing_;
};

}  // namespace sys
