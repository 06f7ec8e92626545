// Fonts as the drawing calls see them: a logical description (name, height, style, character
// set) that resolves, through fontconfig and FreeType, to faces that draw it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/geometry.h"

namespace gdi {

inline constexpr int kAnsiCharset = 0;
inline constexpr int kDefaultCharset = 1;
inline constexpr int kGb2312Charset = 134;

struct FontSpec {
  std::string name = "MS Sans Serif";
  // Negative: the character height in pixels (cell height minus internal leading).
  // Positive: the cell height in pixels. Zero: the default height.
  int height = -11;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = kDefaultCharset;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
};

class FontFace;  // the resolved, cached faces of one FontSpec (font_face.h)

class Font {
 public:
  Font() : Font(FontSpec{}) {}
  explicit Font(FontSpec fontSpec);

  const FontSpec& fontSpec() const { return spec_; }
  const FontFace& face() const { return *face_; }

  TextMetrics metrics() const;
  // The advance width and the cell height of one line of UTF-8 text.
  Size measure(std::string_view utf8) const;

  friend bool operator==(const Font& a, const Font& b) { return a.spec_ == b.spec_; }

 private:
  FontSpec spec_;
  std::shared_ptr<const FontFace> face_;
};

}  // namespace gdi
