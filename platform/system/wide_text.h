// Windows only: UTF-8 text to and from the UTF-16 the wide Windows API takes, and the
// system's text for an error code. Every file name and text crosses to the system this way.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace sys {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);
// "The system cannot find the file specified." and the like, without the closing line break.
std::string systemErrorText(unsigned long code);
// The errno value that says the same as a Windows error code (ENOSPC for a full disk, EACCES
// for a denied access, ...), so that callers tell failures apart alike on every system; EIO
// for a code with no counterpart.
int errnoFromSystemError(unsigned long code);

}  // namespace sys

#endif
