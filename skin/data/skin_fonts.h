// The font a skin record names ("fontname", "fontheight", "fontstyle"), in the character set
// every skinned part uses: that of the skin data's resource strings when it has them, else the
// part's own default font's.
#pragma once

#include <string>

#include "platform/classlib/font.h"
#include "platform/gdi/font.h"
#include "skin/data/skin_types.h"

namespace skin {

class TbsSkinData;

// The character set of data's resource strings when assigned, else fallback.
int SkinCharset(const TbsSkinData* data, int fallback);
// base with the record's name, height and style.
gdi::FontSpec WithSkinFont(gdi::FontSpec base, const std::string& name, int height, TFontStyles style);
// The class library's style set for a record's style words.
classlib::TFontStyles ClassFontStyles(TFontStyles style);

}  // namespace skin
