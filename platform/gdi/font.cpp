/*
 * Font resolves its spec to a shared face once, when it is made; metrics and measure both ask that
 * face for their answers.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/font_face.h"
#include "platform/gdi/utf8.h"

namespace gdi {

Font::Font(FontSpec fontSpec) : spec_(std::move(fontSpec)), face_(FontFace::forSpec(spec_)) {}

TextMetrics Font::metrics() const { return face_->metrics(); }

Size Font::measure(std::string_view utf8) const {
  // The width comes from the decoded code points and the height is the full cell height, whatever
  // characters the text holds.
  return {face_->width(decodeUtf8(utf8)), face_->metrics().height};
}

}  // namespace gdi
