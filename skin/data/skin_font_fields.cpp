#include "skin/data/skin_font_fields.h"

namespace skin {

std::span<const SkinKey<SkinFontFields>> SkinFontFields::Keys() {
  using R = SkinFontFields;
  // A key the section leaves out takes the field's creation default.
  static const R defaults;
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, defaults.fontname},
      {"fontheight", &R::fontheight, defaults.fontheight, SkinPlace::Length},
      {"fontstyle", &R::fontstyle, defaults.fontstyle},
      {"fontcolor", &R::fontcolor, defaults.fontcolor},
  };
  return keys;
}

}  // namespace skin
