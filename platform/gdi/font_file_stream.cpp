#include "platform/gdi/font_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

FontFileStream::FontFileStream(int descriptor, unsigned long size) : descriptor_(descriptor) {
  stream_.size = size;
  stream_.descriptor.value = descriptor;
  stream_.read = &FontFileStream::read;
}

FontFileStream::~FontFileStream() { ::close(descriptor_); }

// FreeType's read callback. With count 0 it only asks whether offset lies in the file (a
// seek): 0 means yes. Otherwise it returns the bytes read, fewer only at the end of the file
// or on an error, which FreeType reports as a broken stream.
unsigned long FontFileStream::read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got = ::pread(static_cast<int>(stream->descriptor.value), buffer + done, count - done,
                                static_cast<off_t>(offset + done));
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
