// Paths as the system's file functions take them at any length. The wide Windows API refuses
// a path of MAX_PATH (260) characters or more (a folder's path, 248 or more) unless the path
// comes in the extended form \\?\C:\... (\\?\UNC\server\share\... for a network share), which
// the system takes as it is: only '\' separates names there, and "." and ".." are plain names.
// The manifest's longPathAware only helps where the system's own setting allows long paths,
// so the file layer hands long paths over in the extended form. On other systems a path is
// taken as it is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sys {

// The longest path the wide API takes for every operation without the extended form (a
// folder made there must leave room for a file name of 8.3 characters).
inline constexpr std::size_t kShortPathLimit = 247;

// fullPath, a Windows path with its drive or share (C:\a\b, C:/a/b, \\server\share\a), in the
// extended form: '/' turned into '\', repeated separators joined, "." dropped and ".." taking
// the name before it away (never the drive or share). A path in extended form already (or a
// device path, \\.\) comes back as it is. Empty when fullPath has no drive or share.
std::wstring extendedLengthPath(std::wstring_view fullPath);

// path made absolute the way the system does: relative to the current folder (on Windows, of
// its drive); a path in extended form is kept as it is.
std::filesystem::path absolutePath(const std::filesystem::path& path);

// The form of path to hand to the system's file functions: on Windows the extended form of its
// absolute path when that is longer than kShortPathLimit, path as it is otherwise.
std::filesystem::path systemPath(const std::filesystem::path& path);

}  // namespace sys
