/*
 * Opens FreeType faces once for the whole process and caches each one by path and face index. A
 * face's bytes come from the resolver's in-memory system data when it has some; otherwise they
 * come from a FontFileStream on the file. The resolver is handed face() so that it can open faces
 * itself. Faces that are not scalable are closed and count as failures.
 */
#include "platform/gdi/font_library.h"

#include <stdexcept>

#include "platform/gdi/font_choice_file.h"
#include "platform/gdi/font_file_stream.h"

namespace gdi {

std::shared_ptr<FontLibrary> FontLibrary::instance() {
  static const std::shared_ptr<FontLibrary> library = std::make_shared<FontLibrary>();
  return library;
}

FontLibrary::FontLibrary()
    : resolver_(fontChoicesLocation(), [this](const ResolvedFace& resolved) { return face(resolved); }) {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType: cannot initialise the library");
}

FontLibrary::~FontLibrary() {
  // Closing the library closes every face and every size made on them.
  FT_Done_FreeType(library_);
}

FT_Face FontLibrary::face(const ResolvedFace& resolved) {
  const auto key = std::make_pair(resolved.path, resolved.index);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  FT_Face face = nullptr;
  std::optional<SystemFaceData> memory = resolver_.systemFaceData(resolved);
  std::unique_ptr<FontFileStream> file;
  if (memory) {
    if (FT_New_Memory_Face(library_, memory->bytes->data(), static_cast<FT_Long>(memory->bytes->size()),
                           memory->index, &face) != 0) {
      face = nullptr;
    }
  } else if ((file = FontFileStream::open(resolved.path))) {
    // One stream per face: FreeType keeps a face's read position in its stream.
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = file->stream();
    if (FT_Open_Face(library_, &args, resolved.index, &face) != 0) face = nullptr;
  }
  if (face != nullptr && !FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    face = nullptr;
  }
  // FreeType reads from these bytes and streams while the face lives. They are kept for as long as
  // the library, and are dropped here when the open fails.
  if (face != nullptr) {
    if (memory) memoryFaces_.push_back(std::move(memory->bytes));
    if (file) files_.push_back(std::move(file));
  }
  // Failures are stored as null too, so a file that would not open is not tried again.
  faces_.emplace(key, face);
  return face;
}

}  // namespace gdi
