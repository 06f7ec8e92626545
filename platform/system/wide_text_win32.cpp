/*
 * Conversions between UTF-8 and UTF-16 through the system's two-pass calls, which measure first
 * and then fill, plus error text and an errno mapping for Windows error codes.
 */
#include "platform/system/wide_text.h"

#include <windows.h>

#include <cerrno>

namespace sys {

std::wstring wideFromUtf8(std::string_view text) {
  // An empty input returns early because the system calls fail on a length of zero.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Without MB_ERR_INVALID_CHARS, invalid UTF-8 becomes U+FFFD instead of failing the call.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string systemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  // The allocate flag makes FormatMessageW store a LocalAlloc'd pointer through the address of
  // buffer, hence the cast.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When no US English text exists for the code, text falls back to "error " followed by the
  // number.
  std::string text = length > 0 ? utf8FromWide(std::wstring_view(buffer, length)) : "error " + std::to_string(code);
  // LocalFree ignores a null buffer, so the fallback path needs no check; the loop after it strips
  // the trailing "\r\n" and spaces of system messages.
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

int errnoFromSystemError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE: case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED: case ERROR_SHARING_VIOLATION: case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS: case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_INVALID_NAME: case ERROR_BAD_PATHNAME: case ERROR_FILENAME_EXCED_RANGE:
      return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY: case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    default:
      // Any code not listed, ERROR_SUCCESS included, maps to EIO.
      return EIO;
  }
}

}  // namespace sys
