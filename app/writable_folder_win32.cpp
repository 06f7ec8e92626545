/*
 * Windows version of MakeWritableFolder. It runs CreateDirectoryW and accepts a directory that is
 * already there, then opens a probe file with delete-on-close, so the file is gone at CloseHandle.
 */
#include <windows.h>

#include <atomic>
#include <string>

#include "app/writable_folder.h"
#include "platform/system/long_paths.h"
#include "platform/system/utf8_path.h"
#include "platform/system/wide_text.h"

namespace app {
namespace {

// Windows error codes are mapped to errno values, so both versions report through
// generic_category.
std::error_code SystemError(DWORD code) { return {sys::errnoFromSystemError(code), std::generic_category()}; }

}  // namespace

std::error_code MakeWritableFolder(const std::string& folder) {
  const std::filesystem::path path = sys::systemPath(sys::pathFromUtf8(folder));
  if (!CreateDirectoryW(path.c_str(), nullptr)) {
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return SystemError(error);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return SystemError(GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::make_error_code(std::errc::not_a_directory);
  }
  // A new file that the system removes as soon as it is closed.
  static std::atomic<unsigned> counter{0};
  // The process id plus a counter shared by all threads gives each probe its own name, so
  // CREATE_NEW does not collide with a concurrent probe in the same folder.
  const std::filesystem::path probe =
      sys::systemPath(path) / (L".albumora-probe-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++));
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // CREATE_NEW fails rather than overwrite a file already under that name.
  if (file == INVALID_HANDLE_VALUE) return SystemError(GetLastError());
  CloseHandle(file);
  return {};
}

}  // namespace app
