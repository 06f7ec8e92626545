// Byte streams: TStream (position, size, read, write, seek), TMemoryStream (bytes in memory,
// growable) and TFileStream (a file on disk). ReadBuffer/WriteBuffer raise EReadError/
// EWriteError when the whole count cannot be moved; Read/Write return what was moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/classlib/persistent.h"

namespace classlib {

enum class SeekOrigin { Beginning, Current, End };

class TStream : public TObject {
 public:
  // The number of bytes read (fewer than asked at the end of the stream).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // The new position; raises EStreamError for a position before the start.
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
  virtual std::int64_t Size() const = 0;
  virtual void SetSize(std::int64_t size) = 0;

  std::int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(std::int64_t position) { Seek(position, SeekOrigin::Beginning); }

  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count);
  void WriteBuffer(std::span<const std::uint8_t> bytes) { WriteBuffer(bytes.data(), bytes.size()); }

  // Copies count bytes from source's current position; count 0 copies the whole of source
  // from its beginning. Returns the number of bytes copied.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);

  // Little-endian integers, as binary formats of the system store them.
  std::int32_t ReadInt32();
  std::uint8_t ReadByte();
  void WriteInt32(std::int32_t value);
  void WriteByte(std::uint8_t value);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Size() const override { return std::int64_t(bytes_.size()); }
  void SetSize(std::int64_t size) override;

  void Clear();
  const std::vector<std::uint8_t>& Content() const { return bytes_; }
  std::uint8_t* Memory() { return bytes_.data(); }
  // Replaces the content with the whole of source (from its beginning); position 0 after.
  void LoadFromStream(TStream& source);
  void LoadFromFile(const std::string& path);
  void SaveToStream(TStream& destination) const;
  void SaveToFile(const std::string& path) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

enum class FileMode { Create, OpenRead, OpenWrite, OpenReadWrite };

class TFileStream : public TStream {
 public:
  // Create makes (or empties) the file; the Open modes need it to exist. Raises EFCreateError
  // or EFOpenError with the path and the system's reason.
  TFileStream(const std::string& path, FileMode mode);
  ~TFileStream() override;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Size() const override;
  void SetSize(std::int64_t size) override;

  const std::string& FileName() const { return path_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool lastWasWrite_ = false;
  bool lastWasRead_ = false;
};

}  // namespace classlib
