/*
 * Turns a skin record's font words into the platform's and the class library's font descriptions,
 * and picks the character set from the skin data's resource strings.
 */
#include "skin/data/skin_fonts.h"

#include "skin/data/skin_data.h"

namespace skin {

int SkinCharset(const TbsSkinData* data, int fallback) {
  // Both the data and its resource strings must be present, or else fallback is returned.
  return data != nullptr && data->ResourceStrData() != nullptr ? data->ResourceStrData()->CharSet : fallback;
}

// Fields of base other than name, height and the four style flags are kept.
gdi::FontSpec WithSkinFont(gdi::FontSpec base, const std::string& name, int height, TFontStyles style) {
  base.name = name;
  base.height = height;
  base.bold = style.Contains(fsBold);
  base.italic = style.Contains(fsItalic);
  base.underline = style.Contains(fsUnderline);
  base.strikeOut = style.Contains(fsStrikeOut);
  return base;
}

// Maps the four style flags one to one. Nothing else in style is carried over.
classlib::TFontStyles ClassFontStyles(TFontStyles style) {
  classlib::TFontStyles out;
  if (style.Contains(fsBold)) out.Include(classlib::fsBold);
  if (style.Contains(fsItalic)) out.Include(classlib::fsItalic);
  if (style.Contains(fsUnderline)) out.Include(classlib::fsUnderline);
  if (style.Contains(fsStrikeOut)) out.Include(classlib::fsStrikeOut);
  return out;
}

}  // namespace skin
