/*
 * Asks GetModuleFileNameW for the executable, starting at MAX_PATH and doubling the buffer
 * whenever the name fills it, because a full buffer means the name was cut short.
 */
#include "platform/system/program_location.h"

#include <windows.h>

#include <string>

namespace sys {

std::filesystem::path executablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::filesystem::path(buffer.substr(0, length));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace sys
