// The process's FreeType library and font resolver, shared by every FontFace. FreeType faces
// are not safe to use from two threads at once, so every FreeType and fontconfig call goes
// through mutex(). A FontFace holds the library by shared_ptr, so the library outlives every
// face, even faces kept in static objects.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/font_file_stream.h"
#include "platform/gdi/font_resolver.h"

namespace gdi {

class FontLibrary {
 public:
  // The shared library, made on first use. Throws std::runtime_error when FreeType cannot
  // start. Its resolver keeps answers in the file fontChoicesLocation() names.
  static std::shared_ptr<FontLibrary> instance();

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Held while calling anything below or any FreeType function on a face from face().
  std::recursive_mutex& mutex() { return mutex_; }
  FontResolver& resolver() { return resolver_; }
  // The opened face of a resolved file, opened once and kept until the library goes;
  // nullptr when FreeType cannot read the file. Faces read their files through
  // FontFileStream, never through a mapping of the whole file; a face the system holds
  // without a file (FontResolver::systemFaceData) is read from its bytes in memory.
  FT_Face face(const ResolvedFace& resolved);

 private:
  std::recursive_mutex mutex_;
  // The files faces read from; closed after the library, which closes every face.
  std::vector<std::unique_ptr<FontFileStream>> files_;
  // The bytes of faces the system serves from memory; freed after the library too.
  std::vector<std::shared_ptr<const std::vector<unsigned char>>> memoryFaces_;
  FT_Library library_ = nullptr;
  FontResolver resolver_;
  std::map<std::pair<std::string, int>, FT_Face> faces_;
};

}  // namespace gdi
