/*
 * Implements the byte streams. TStream builds exact-count, little-endian and copy helpers on its
 * subclasses' virtual Read, Write, Seek and Size. TMemoryStream keeps a growable vector with a
 * cursor, and TFileStream wraps a C FILE and tracks whether the last access read or wrote.
 */
#include "platform/classlib/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/classlib/exceptions.h"
#include "platform/system/c_files.h"
#include "platform/system/utf8_path.h"

namespace classlib {

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  // A short read throws, and a count of 0 never calls Read.
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count < 0) throw EStreamError("Invalid stream operation");
  // A count of 0 means the whole source from its start, so the source is rewound first.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  // Copies through one buffer of at most 64 KiB, so a count of 100000 moves 65536 bytes and then
  // 34464.
  std::vector<std::uint8_t> block(std::size_t(std::min<std::int64_t>(count, 65536)));
  std::int64_t left = count;
  while (left > 0) {
    auto n = std::size_t(std::min<std::int64_t>(left, std::int64_t(block.size())));
    source.ReadBuffer(block.data(), n);
    WriteBuffer(block.data(), n);
    left -= std::int64_t(n);
  }
  return count;
}

std::int32_t TStream::ReadInt32() {
  std::uint8_t b[4];
  ReadBuffer(b, 4);
  // The value is little-endian: bytes 01 02 00 00 give 513, and FF FF FF FF gives -1.
  std::uint32_t value = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                        (std::uint32_t(b[3]) << 24);
  return std::int32_t(value);
}

std::uint8_t TStream::ReadByte() {
  std::uint8_t b = 0;
  ReadBuffer(&b, 1);
  return b;
}

void TStream::WriteInt32(std::int32_t value) {
  auto v = std::uint32_t(value);
  std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
  WriteBuffer(b, 4);
}

void TStream::WriteByte(std::uint8_t value) { WriteBuffer(&value, 1); }

// --- TMemoryStream ---

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  // Reading at or past the end returns 0 rather than failing.
  if (position_ >= bytes_.size()) return 0;
  std::size_t n = std::min(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  // Writing past the end grows the vector and fills any gap with zeros. At size 10, Seek(5, End)
  // and then a 2-byte write leave size 17, with bytes 10..14 zero.
  if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t base = origin == SeekOrigin::Beginning ? 0
                      : origin == SeekOrigin::Current ? std::int64_t(position_)
                                                      : std::int64_t(bytes_.size());
  // The first test catches overflow of the base plus a positive offset, and the second catches any
  // position before the start; positions past the end are allowed.
  if ((offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) || base + offset < 0) {
    throw EStreamError("Invalid stream position");
  }
  position_ = std::size_t(base + offset);
  return std::int64_t(position_);
}

void TMemoryStream::SetSize(std::int64_t size) {
  if (size < 0) throw EStreamError("Invalid stream size");
  bytes_.resize(std::size_t(size));
  // Shrinking pulls the cursor back to the new end.
  position_ = std::min(position_, bytes_.size());
}

void TMemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  std::int64_t size = source.Size();
  // Reads into a new vector, so a failed read leaves the current contents untouched. A negative
  // size reads nothing.
  std::vector<std::uint8_t> bytes(std::size_t(std::max<std::int64_t>(size, 0)));
  source.ReadBuffer(bytes.data(), bytes.size());
  bytes_ = std::move(bytes);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& path) {
  TFileStream file(path, FileMode::OpenRead);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& destination) const { destination.WriteBuffer(bytes_.data(), bytes_.size()); }

void TMemoryStream::SaveToFile(const std::string& path) const {
  TFileStream file(path, FileMode::Create);
  SaveToStream(file);
}

// --- TFileStream ---

TFileStream::TFileStream(const std::string& path, FileMode mode) : path_(path) {
  // Create truncates or creates a file for reading and writing, OpenRead reads only, and any other
  // mode opens an existing file for reading and writing.
  const char* how = mode == FileMode::Create      ? "w+b"
                    : mode == FileMode::OpenRead  ? "rb"
                                                  : "r+b";
  file_ = sys::openCFile(sys::pathFromUtf8(path), how);
  if (file_ == nullptr) {
    std::string reason = std::strerror(errno);
    if (mode == FileMode::Create) throw EFCreateError("Cannot create file \"" + path + "\". " + reason);
    throw EFOpenError("Cannot open file \"" + path + "\". " + reason);
  }
}

TFileStream::~TFileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  // C streams need a flush or seek between a write and a following read, and a seek between a read
  // and a following write; these flags supply them.
  if (lastWasWrite_) std::fflush(file_);
  lastWasWrite_ = false;
  lastWasRead_ = true;
  return std::fread(buffer, 1, count, file_);
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  if (lastWasRead_) std::fseek(file_, 0, SEEK_CUR);  // switching from reading to writing
  lastWasRead_ = false;
  lastWasWrite_ = true;
  return std::fwrite(buffer, 1, count, file_);
}

std::int64_t TFileStream::Seek(std::int64_t offset, SeekOrigin origin) {
  int whence = origin == SeekOrigin::Beginning ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  // Seek(0, Current) only reports the position, so it leaves the switch flags as they are.
  if (!(offset == 0 && origin == SeekOrigin::Current)) {
    if (sys::seekCFile(file_, offset, whence) != 0) throw EStreamError("Invalid stream position");
    lastWasRead_ = lastWasWrite_ = false;
  }
  return sys::tellCFile(file_);
}

std::int64_t TFileStream::Size() const {
  // Flushing first makes buffered writes count in the size.
  std::fflush(file_);
  const std::int64_t size = sys::cFileSize(file_);
  if (size < 0) throw EStreamError("Cannot read the size of \"" + path_ + "\"");
  return size;
}

void TFileStream::SetSize(std::int64_t size) {
  std::fflush(file_);
  if (size < 0 || !sys::resizeCFile(file_, size)) {
    throw EStreamError("Cannot set the size of \"" + path_ + "\"");
  }
  // After shrinking, a position past the new end is moved back to it.
  if (sys::tellCFile(file_) > size) sys::seekCFile(file_, size, SEEK_SET);
}

}  // namespace classlib
