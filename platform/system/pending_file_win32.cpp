/*
 * The Windows side makes the temporary with CreateFileW and CREATE_NEW, fills it with WriteFile,
 * and replaces the target with MoveFileExW on commit. Every path goes through systemPath so that
 * long paths work. Windows error codes become errno values for std::system_error.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>

#include "platform/system/pending_file.h"
#include "platform/system/file_handle_win32.h"
#include "platform/system/long_paths.h"
#include "platform/system/utf8_path.h"
#include "platform/system/wide_text.h"

namespace sys {
namespace {

std::system_error FileError(const std::filesystem::path& target, unsigned long error) {
  return std::system_error(errnoFromSystemError(error), std::generic_category(), "cannot write " + utf8FromPath(target));
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path target, std::span<const std::uint8_t> bytes)
    : target_(std::move(target)) {
  if (target_.filename().empty()) throw std::system_error(EISDIR, std::generic_category(), "cannot write " + utf8FromPath(target_));
  static std::atomic<unsigned> counter{0};
  FileHandle file;
  // The loop runs until a handle opens. Only ERROR_FILE_EXISTS moves on to the next name, and any
  // other failure throws at once.
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temporary_ = target_.parent_path() / (L"." + target_.filename().wstring() + L"." +
                                          std::to_wstring(GetCurrentProcessId()) + L"." +
                                          std::to_wstring(counter.fetch_add(1)) + L".tmp");
    file.reset(CreateFileW(systemPath(temporary_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file && GetLastError() != ERROR_FILE_EXISTS) throw FileError(target_, GetLastError());
  }
  if (!file) throw FileError(target_, ERROR_FILE_EXISTS);
  std::size_t done = 0;
  unsigned long error = 0;
  while (done < bytes.size()) {
    // WriteFile takes a DWORD count, so bytes go in pieces of at most 1 GiB: 3 GiB takes three
    // calls.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(file.get(), bytes.data() + done, want, &wrote, nullptr) || wrote == 0) {
      // A call that writes nothing and sets no error code is reported as ERROR_WRITE_FAULT rather
      // than looping.
      error = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
      break;
    }
    done += wrote;
  }
  // The handle is closed here, before the temporary is deleted or later moved.
  file.reset();
  if (error != 0) {
    DeleteFileW(systemPath(temporary_).c_str());
    throw FileError(target_, error);
  }
}

PendingFile::~PendingFile() {
  if (!committed_) DeleteFileW(systemPath(temporary_).c_str());
}

void PendingFile::commit() {
  if (!MoveFileExW(systemPath(temporary_).c_str(), systemPath(target_).c_str(), MOVEFILE_REPLACE_EXISTING)) throw FileError(target_, GetLastError());
  committed_ = true;
}

void writeWholeFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  PendingFile file(target, bytes);
  file.commit();
}

}  // namespace sys
