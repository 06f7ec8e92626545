#include "platform/gdi/font_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gdi {

std::unique_ptr<FontFileStream> FontFileStream::open(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<FontFileStream>(new FontFileStream(descriptor, static_cast<unsigned long>(info.st_size)));
}

FontFileStream::FontFileStream(int descriptor, unsigned long size)
    : descriptor_(descriptor) {
  stream_.size = size;
  stream_.descriptor.pointer = this;
  stream_.read = &FontFileStream::read;
}

FontFileStream::~FontFileStream() { ::close(descriptor_); }

// FreeType's read callback. With count 0 it only asks whether offset lies in the file (a
// seek): 0 means yes. Otherwise it returns the bytes read, fewer only at the end of the file
// or on an error, which FreeType reports as a broken stream.
unsigned long FontFileStream::read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;
  if (offset >= stream->size) return 0;
  count = std::min(count, stream->size - offset);
  return static_cast<FontFileStream*>(stream->descriptor.pointer)->readAt(offset, buffer, count);
}

unsigned long FontFileStream::readAt(unsigned long offset, unsigned char* buffer, unsigned long count) {
  // A table or a glyph of a block or more goes straight to the caller's memory.
  if (count >= kBlockSize) return readFromFile(offset, buffer, count);
  unsigned long done = 0;
  while (done < count) {
    const Block* cached = block((offset + done) / kBlockSize);
    if (cached == nullptr) break;
    const unsigned long start = (offset + done) % kBlockSize;
    if (start >= cached->length) break;
    const unsigned long take = std::min(count - done, cached->length - start);
    std::memcpy(buffer + done, cached->bytes.data() + start, take);
    done += take;
  }
  return done;
}

const FontFileStream::Block* FontFileStream::block(unsigned long index) {
  for (const Block& cached : blocks_) {
    if (cached.index == index) return &cached;
  }
  Block& victim = blocks_[nextVictim_];
  nextVictim_ = (nextVictim_ + 1) % kBlockCount;
  victim.index = ~0UL;
  victim.length = readFromFile(index * kBlockSize, victim.bytes.data(), kBlockSize);
  if (victim.length == 0) return nullptr;
  victim.index = index;
  return &victim;
}

unsigned long FontFileStream::readFromFile(unsigned long offset, unsigned char* buffer, unsigned long count) const {
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got = ::pread(descriptor_, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got > 0) {
      done += static_cast<unsigned long>(got);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return done;
}

}  // namespace gdi
