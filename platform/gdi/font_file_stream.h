// A font file read by FreeType through plain reads instead of a memory mapping. FreeType maps
// a font file whole when it opens it by path, and every glyph it then reads faults in the
// kernel's read-around window of the mapping with it: a Chinese face of 5 MB drawing a few
// dozen characters ended up with 3 MB of its file mapped into the process. Read through this
// stream, FreeType copies the tables it keeps into its own memory and reads each glyph's bytes
// on demand, so the process holds only what it uses.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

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
  explicit FontFileStream(int descriptor, unsigned long size);
  static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);

  FT_StreamRec stream_{};
  int descriptor_;
};

}  // namespace gdi
