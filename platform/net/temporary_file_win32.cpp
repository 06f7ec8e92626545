#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/net/temporary_file.h"
#include "platform/system/file_handle_win32.h"
#include "platform/system/long_paths.h"
#include "platform/system/utf8_path.h"
#include "platform/system/wide_text.h"

namespace net {
namespace {

namespace fs = std::filesystem;
using sys::FileHandle;

int lastErrorNumber() { return sys::errnoFromSystemError(GetLastError()); }

// Windows says "path not found" for a folder that is a file, and "access denied" for a name
// that is a folder; the error numbers say what Linux says, so that a file in the way of a
// folder stops a walk as "Not a directory" and a folder in the way of one photo fails only
// that photo.
int errorNumberFor(const fs::path& path, int errorNumber, bool wantFolder) {
  std::error_code ignored;
  const fs::file_status status = fs::status(path, ignored);
  if (wantFolder && errorNumber == ENOENT && fs::exists(status) && !fs::is_directory(status)) return ENOTDIR;
  if (!wantFolder && errorNumber == EACCES && fs::is_directory(status)) return EISDIR;
  return errorNumber;
}

// Every temporary file has a name here. While the file is ours it is open without leave for
// anyone else to delete it: that is what tells a clean-up that it is in use. It is renamed
// through its own handle, so it is never unguarded between being written and being named.
class Win32TemporaryFile final : public TemporaryFile {
 public:
  explicit Win32TemporaryFile(const std::string& folderName) : folder_(folderName.empty() ? "." : folderName) {
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
      path_ = sys::pathFromUtf8(folder_) / sys::pathFromUtf8(newTemporaryName());
      file_.reset(CreateFileW(sys::systemPath(path_).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!file_ && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    // Our own name was refused: the folder takes no new file.
    if (!file_) {
      const int error = errorNumberFor(sys::pathFromUtf8(folder_), lastErrorNumber(), true);
      throw StorageError("Cannot create a file in " + folder_, folder_, error, true);
    }
  }

  ~Win32TemporaryFile() override {
    file_.reset();
    if (!kept_) DeleteFileW(sys::systemPath(path_).c_str());
  }

  void write(std::string_view data) override {
    while (!data.empty()) {
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
      DWORD wrote = 0;
      if (!WriteFile(file_.get(), data.data(), want, &wrote, nullptr) || wrote == 0) {
        throw StorageError("Cannot write into " + folder_, folder_, lastErrorNumber(), true);
      }
      data.remove_prefix(wrote);
    }
  }

  void setModificationTime(std::chrono::system_clock::time_point modified) override {
    // 100-nanosecond steps since 1601.
    const auto steps = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                           modified.time_since_epoch())
                           .count() +
                       116444736000000000LL;
    FILETIME time{static_cast<DWORD>(steps), static_cast<DWORD>(static_cast<std::uint64_t>(steps) >> 32)};
    SetFileTime(file_.get(), nullptr, nullptr, &time);
  }

  void finish() override {
    if (!FlushFileBuffers(file_.get()) && GetLastError() != ERROR_INVALID_HANDLE) {
      throw StorageError("Cannot finish a file in " + folder_, folder_, lastErrorNumber(), true);
    }
  }

  void moveTo(const std::string& target) override {
    finish();
    // The whole path of the new name, in extended form when long.
    const fs::path to = sys::systemPath(sys::absolutePath(sys::pathFromUtf8(target)));
    const std::wstring name = to.wstring();
    // FILE_RENAME_INFO ends in the new name.
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    if (!SetFileInformationByHandle(file_.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))) {
      const int error = errorNumberFor(to, lastErrorNumber(), false);
      throw StorageError("Cannot store " + target, folder_, error, isFolderWideError(error));
    }
    kept_ = true;
    file_.reset();
  }

 private:
  std::string folder_;
  fs::path path_;
  FileHandle file_;
  bool kept_ = false;
};

}  // namespace

std::unique_ptr<TemporaryFile> TemporaryFile::make(const std::string& folder, Kind) {
  return std::make_unique<Win32TemporaryFile>(folder);
}

int removeUnusedTemporaryFiles(const std::string& folder) {
  // Listed through the wide API: std::filesystem lists no folder in extended form (it takes
  // \\?\C:\x for a folder of the current drive).
  const fs::path where = sys::systemPath(sys::absolutePath(folder.empty() ? fs::path(".") : sys::pathFromUtf8(folder)));
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((where.native() + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (!isTemporaryName(sys::utf8FromWide(found.cFileName))) continue;
    // A file a download is writing cannot be deleted: it is open without leave to.
    if (DeleteFileW((where / found.cFileName).c_str())) ++removed;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return removed;
}

}  // namespace net
