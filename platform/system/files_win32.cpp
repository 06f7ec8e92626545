#include <windows.h>

#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/file_handle_win32.h"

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
      at.Offset = static_cast<DWORD>(position);
      at.OffsetHigh = static_cast<DWORD>(position >> 32);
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
  nanoseconds = (ticks % 10000000) * 100;
}

}  // namespace

std::unique_ptr<ReadableFile> openReadableFile(const std::filesystem::path& path) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  BY_HANDLE_FILE_INFORMATION info{};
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
  FileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return state;
  state.exists = true;
  splitFileTime(info.ftLastWriteTime, state.seconds, state.nanoseconds);
  state.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  state.identity = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return state;
}

}  // namespace sys
