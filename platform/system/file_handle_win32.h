// Windows only: an owned file HANDLE, closed once when its owner goes.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include "platform/system/unique_handle.h"

namespace sys {

struct FileHandleTraits {
  using Handle = HANDLE;
  static HANDLE empty() { return INVALID_HANDLE_VALUE; }
  static void close(HANDLE handle) { CloseHandle(handle); }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

}  // namespace sys

#endif
