#include "platform/gdi/font_file_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/system/utf8_path.h"

namespace gdi {

std::unique_ptr<FontFileStream> FontFileStream::open(const std::string& path) {
  std::unique_ptr<sys::ReadableFile> file = sys::openReadableFile(sys::pathFromUtf8(path));
  if (!file || file->size() == 0 || file->size() > std::numeric_limits<unsigned long>::max()) return nullptr;
  return std::unique_ptr<FontFileStream>(new FontFileStream(std::move(file)));
}

FontFileStream::FontFileStream(std::unique_ptr<sys::ReadableFile> file) : file_(std::move(file)) {
  stream_.size = static_cast<unsigned long>(file_->size());
  stream_.descriptor.pointer = this;
  stream_.read = &FontFileStream::read;
}

FontFileStream::~FontFileStream() = default;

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
  return static_cast<unsigned long>(file_->readAt(offset, buffer, count));
}

}  // namespace gdi
