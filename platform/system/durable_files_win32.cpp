/*
 * Windows writes behind the durable-file interface: files are opened with CreateFileW sharing
 * read, write and delete, written in pieces, and flushed with FlushFileBuffers. The replace moves
 * the .new file with MoveFileExW in write-through mode instead of flushing the folder. Errors
 * become std::system_error in the system category with GetLastError's code and the path in UTF-8.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/system/durable_files.h"
#include "platform/system/file_handle_win32.h"
#include "platform/system/utf8_path.h"

namespace sys {

namespace {

std::system_error FileError(const std::filesystem::path& path, DWORD error) {
  return std::system_error(int(error), std::system_category(), "cannot write " + utf8FromPath(path));
}

FileHandle OpenForWriting(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  FileHandle file(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) throw FileError(path, GetLastError());
  return file;
}

void WriteAll(const std::filesystem::path& path, HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD wrote = 0;
    // WriteFile takes a DWORD count, so bytes go out in pieces of at most 1 GiB: 3 GiB of bytes
    // take three writes.
    const DWORD piece = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
    // A write that moved no bytes ends the loop with an error instead of spinning.
    if (!WriteFile(file, bytes.data(), piece, &wrote, nullptr) || wrote == 0) throw FileError(path, GetLastError());
    bytes.remove_prefix(wrote);
  }
}

void WriteAndFlush(const std::filesystem::path& path, std::string_view bytes, DWORD access, DWORD disposition) {
  FileHandle file = OpenForWriting(path, access, disposition);
  WriteAll(path, file.get(), bytes);
  if (!FlushFileBuffers(file.get())) throw FileError(path, GetLastError());
}

}  // namespace

struct AppendingFile::Handle {
  FileHandle file;
};

AppendingFile::AppendingFile(std::filesystem::path path) : path_(std::move(path)) {}
AppendingFile::~AppendingFile() = default;

// FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end of the file.
void AppendingFile::append(std::string_view bytes) {
  if (!handle_) {
    // OPEN_ALWAYS makes a missing file and keeps an existing one's bytes; SYNCHRONIZE goes with
    // the append-only right because GENERIC_WRITE is not asked for.
    handle_ = std::make_unique<Handle>(Handle{OpenForWriting(path_, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS)});
  }
  WriteAll(path_, handle_->file.get(), bytes);
}

void appendToFile(const std::filesystem::path& path, std::string_view bytes) { AppendingFile(path).append(bytes); }

void syncFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names) {
  for (const std::filesystem::path& name : names) {
    // A failed existence check counts as missing, so a file that cannot be looked at is passed
    // over.
    std::error_code ignored;
    if (std::filesystem::exists(folder / name, ignored)) syncFile(folder / name);
  }
}

void replaceDurably(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path beside = target;
  beside += L".new";
  // CREATE_ALWAYS empties any .new file already there before the bytes go in.
  WriteAndFlush(beside, bytes, GENERIC_WRITE, CREATE_ALWAYS);
  // Write-through: the move is on the device when the call returns.
  if (!MoveFileExW(beside.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    // The .new file is removed so nothing is left beside target; its own failure is not reported.
    DeleteFileW(beside.c_str());
    throw FileError(target, error);
  }
}

void syncFile(const std::filesystem::path& path) {
  // FlushFileBuffers needs a handle with write access; OPEN_EXISTING fails rather than making a
  // missing file.
  FileHandle file = OpenForWriting(path, GENERIC_WRITE, OPEN_EXISTING);
  if (!FlushFileBuffers(file.get())) throw FileError(path, GetLastError());
}

void markHidden(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A file whose attributes cannot be read is left alone, and a failed SetFileAttributesW is not
  // reported.
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace sys
