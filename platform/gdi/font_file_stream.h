// A font file read by FreeType through plain reads instead of a memory mapping. FreeType maps
// a font file whole when it opens it by path, and every glyph it then reads faults in the
// kernel's read-around window of the mapping with it: a Chinese face of 5 MB drawing a few
// dozen characters ended up with 3 MB of its file mapped into the process. Read through this
// stream, FreeType copies the tables it keeps into its own memory and reads each glyph's bytes
// on demand, so the process holds only what it uses. FreeType reads some tables a field at a
// time (two bytes per read for a glyph's advance), so small reads are served from a few
// cached blocks of the file instead of a system call each.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/files.h"

namespace gdi {

class FontFileStream {
 public:
  // Opens path for reading; null when it cannot be opened or is not a regular file.
  static std::unique_ptr<FontFileStream> open(const std::string& path);
  ~FontFileStream();
  FontFileStream(const FontFileStream&) = delete;
  FontFileStream& operator=(const FontFileStream&) = delete;

  // For FT_Open_Face (FT_OPEN_STREAM): valid while this object lives, so it must outlive
  // every face opened on it.
  FT_Stream stream() { return &stream_; }

 private:
  static constexpr unsigned long kBlockSize = 1024;
  static constexpr std::size_t kBlockCount = 8;
  struct Block {
    unsigned long index = ~0UL;  // which block of the file the bytes are; ~0 for none
    unsigned long length = 0;    // fewer than kBlockSize only for the file's last block
    std::array<unsigned char, kBlockSize> bytes;
  };

  explicit FontFileStream(std::unique_ptr<sys::ReadableFile> file);
  static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
  unsigned long readAt(unsigned long offset, unsigned char* buffer, unsigned long count);
  unsigned long readFromFile(unsigned long offset, unsigned char* buffer, unsigned long count) const;
  // The cached block with that index, read in when missing; null when the file cannot be read.
  const Block* block(unsigned long index);

  FT_StreamRec stream_{};
  std::unique_ptr<sys::ReadableFile> file_;
  std::array<Block, kBlockCount> blocks_{};
  std::size_t nextVictim_ = 0;
};

}  // namespace gdi
