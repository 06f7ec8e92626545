// The font of a record that draws text, as a group of keys that every such record shares:
// "fontname", "fontheight", "fontstyle" and "fontcolor", with their defaults, written once here.
// A record takes the fields by deriving from SkinFontFields and the keys by naming
// SkinFontFields::Keys() in its key table (see SkinKeyList).
#pragma once

#include <span>
#include <string>

#include "platform/gdi/color.h"
#include "skin/data/skin_record_keys.h"
#include "skin/data/skin_types.h"

namespace skin {

struct SkinFontFields {
  static std::span<const SkinKey<SkinFontFields>> Keys();

  std::string fontname = "Arial";
  int fontheight = 14;  // a length: scaled with the skin
  TFontStyles fontstyle;
  gdi::Color fontcolor = 0;
};

}  // namespace skin
