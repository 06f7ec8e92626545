/*
 * Windows forms of the readable file, file state, folder making and tree removal, each path going
 * through systemPath before any call. Win32ReadableFile reads with an OVERLAPPED offset on every
 * call; fileState reads times, size and file index from one handle; makeFolders climbs from the
 * full path toward its drive until a folder can be made, then makes each one on the way back down;
 * removeTree deletes depth first and keeps the first error.
 */
#include <windows.h>

#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/file_handle_win32.h"
#include "platform/system/long_paths.h"
#include "platform/system/wide_text.h"

namespace sys {
namespace {

class Win32ReadableFile final : public ReadableFile {
 public:
  Win32ReadableFile(FileHandle file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      // The offset goes with each read, so no shared file position is used or moved.
      OVERLAPPED at{};
      const std::uint64_t position = offset + done;
      // The 64-bit position is split into DWORD halves: position 0x100000010 gives Offset 0x10 and
      // OffsetHigh 1.
      at.Offset = static_cast<DWORD>(position);
      at.OffsetHigh = static_cast<DWORD>(position >> 32);
      // Pieces of at most 1 GiB keep each count in a DWORD; a read of 0 bytes, at the end of the
      // file, ends the loop.
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      DWORD got = 0;
      if (!ReadFile(file_.get(), bytes + done, want, &got, &at) || got == 0) break;
      done += got;
    }
    return done;
  }

 private:
  FileHandle file_;
  std::uint64_t size_;
};

// 100-nanosecond steps since 1601 to seconds and nanoseconds since 1970.
void splitFileTime(const FILETIME& time, std::int64_t& seconds, std::int64_t& nanoseconds) {
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) -
      116444736000000000LL;
  seconds = ticks / 10000000;
  // For example 25,000,005 ticks past 1970 give 2 seconds and 500,000,500 nanoseconds.
  nanoseconds = (ticks % 10000000) * 100;
}

std::error_code errorOf(DWORD code) { return {errnoFromSystemError(code), std::generic_category()}; }

// The folder above path (a full path, in extended form or not), empty at its drive or share.
std::wstring folderAbove(const std::wstring& path) {
  const std::size_t end = path.find_last_not_of(L"\\/");
  if (end == std::wstring::npos) return {};
  const std::size_t cut = path.find_last_of(L"\\/", end);
  if (cut == std::wstring::npos) return {};
  std::wstring above = path.substr(0, cut);
  // A drive's root folder keeps its separator (C: alone names a current folder on C:).
  if (above.size() >= 2 && above.back() == L':') above += L'\\';
  return above.size() < path.size() && above.find_first_not_of(L"\\?") != std::wstring::npos ? above : std::wstring();
}

// The root folder of the drive of a full path (C:\ for C:\a or \\?\C:\a), empty for a share.
std::wstring driveRoot(const std::wstring& path) {
  const std::wstring_view text = std::wstring_view(path).substr(path.starts_with(L"\\\\?\\") ? 4 : 0);
  if (text.size() >= 2 && text[1] == L':') return std::wstring(text.substr(0, 2)) + L"\\";
  return {};
}

std::error_code makeFolderAndAbove(const std::wstring& folder, int depth) {
  const std::filesystem::path target = systemPath(std::filesystem::path(folder));
  if (CreateDirectoryW(target.c_str(), nullptr)) return {};
  const DWORD error = GetLastError();
  // A drive's root folder is refused as "access denied" where it stands.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  // Whenever something exists there, its attributes decide: a folder counts as made, whatever
  // error CreateDirectoryW gave, and a file gives not_a_directory.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::error_code() : std::make_error_code(std::errc::not_a_directory);
  }
  // Only a missing parent is worth climbing for; any other error is returned at once as an
  // errno-style code.
  if (error != ERROR_PATH_NOT_FOUND && error != ERROR_FILE_NOT_FOUND) return errorOf(error);
  const std::wstring above = folderAbove(folder);
  // An empty folder above means the drive or share itself is the missing part; depth limits the
  // climb to 10000 levels.
  if (above.empty() || depth > 10000) return errorOf(error);
  if (std::error_code aboveError = makeFolderAndAbove(above, depth + 1)) return aboveError;
  // Once the folders above are made, a folder that already exists here counts as success.
  if (CreateDirectoryW(target.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return {};
  return errorOf(GetLastError());
}

}  // namespace

std::unique_ptr<ReadableFile> openReadableFile(const std::filesystem::path& path) {
  FileHandle file(CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  BY_HANDLE_FILE_INFORMATION info{};
  // Folders and anything not on disk, such as pipes and consoles, are refused; file closes the
  // handle as it goes.
  if (!GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      GetFileType(file.get()) != FILE_TYPE_DISK) {
    return nullptr;
  }
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return std::make_unique<Win32ReadableFile>(std::move(file), size);
}

FileState fileState(const std::filesystem::path& path) {
  FileState state;
  // Folders open only with backup semantics; nothing is read or locked.
  FileHandle file(CreateFileW(systemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  // A path that cannot be opened gives the default state: exists false and every number zero.
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return state;
  state.exists = true;
  splitFileTime(info.ftLastWriteTime, state.seconds, state.nanoseconds);
  state.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // The index comes from this handle's file information; no volume number is mixed into it.
  state.identity = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return state;
}

std::error_code makeFolders(const std::filesystem::path& folder) {
  // An empty path is refused as missing rather than being made absolute into the current folder.
  if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  const std::wstring full = absolutePath(folder).native();
  // A drive letter with no volume behind it gives ENODEV before any folder is tried; shares skip
  // this check.
  if (const std::wstring root = driveRoot(full); !root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) {
    return std::make_error_code(std::errc::no_such_device);
  }
  return makeFolderAndAbove(full, 0);
}

std::error_code removeTree(const std::filesystem::path& path) {
  // An empty path counts as already gone.
  if (path.empty()) return {};
  const std::filesystem::path target = systemPath(absolutePath(path));
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Only not-found errors count as gone; any other, such as access denied, is returned.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? std::error_code() : errorOf(error);
  }
  // A link to a folder goes itself, never what it points to.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return DeleteFileW(target.c_str()) ? std::error_code() : errorOf(GetLastError());
  }
  std::error_code first;
  // A reparse point such as a junction is not searched, so RemoveDirectoryW takes away only the
  // link, never its target's contents.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((target.native() + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // Each child goes through removeTree again, with its own attribute check; every child is
        // tried even after a failure, and only the first error is kept.
        if (std::error_code error = removeTree(absolutePath(path) / name); error && !first) first = error;
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
  }
  // A folder still holding a child that could not go fails here too, but the child's error, found
  // first, is the one returned.
  if (!RemoveDirectoryW(target.c_str()) && !first) first = errorOf(GetLastError());
  return first;
}

}  // namespace sys
