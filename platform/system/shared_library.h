// Loading a shared library (a .so on Linux, a DLL on Windows) and finding its functions by name.
// A library stays loaded for the life of the process: what is made from it may live until exit.
#pragma once

#include <string>
#include <string_view>

namespace sys {

// The library at path (UTF-8), every symbol resolved now; nullptr with why in failure.
void* openSharedLibrary(const std::string& path, std::string& failure);
// The address of the named function or object, nullptr when the library has none.
void* sharedLibrarySymbol(void* library, const char* name);

// The file name of the shared library named stem on this system: "libSTEM.so", with "." and the
// version after it when one is given ("libcurl.so.4"), on Linux; "libSTEM.dll" on Windows, as
// the mingw-w64 builds of the libraries name them.
std::string sharedLibraryFileName(std::string_view stem, std::string_view version = {});

}  // namespace sys
