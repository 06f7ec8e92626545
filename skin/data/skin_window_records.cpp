/*
 * Builds the static key tables that tie description keys to the fields of the popup and hint
 * window records. The frame keys come in two spans so that each window's table starts with
 * PictureKeys and ends with StretchKeys, with its own keys in between. The hint window's table
 * also takes in the shared font keys. Each table is a function-local static, built on first call
 * and returned as a span into it.
 */
#include "skin/data/skin_window_records.h"

namespace skin {

std::span<const SkinKey<SkinWindowFrameFields>> SkinWindowFrameFields::PictureKeys() {
  using R = SkinWindowFrameFields;
  // Only the two picture indexes give -1 as the third value in their entries, the same as their
  // field defaults.
  static const SkinKey<R> keys[] = {
      {"windowpictureindex", &R::windowpictureindex, -1},
      {"maskpictureindex", &R::maskpictureindex, -1},
      {"lefttoppoint", &R::lefttoppoint},
      {"righttoppoint", &R::righttoppoint},
      {"leftbottompoint", &R::leftbottompoint},
      {"rightbottompoint", &R::rightbottompoint},
  };
  return keys;
}

std::span<const SkinKey<SkinWindowFrameFields>> SkinWindowFrameFields::StretchKeys() {
  using R = SkinWindowFrameFields;
  static const SkinKey<R> keys[] = {
      {"leftstretch", &R::leftstretch},
      {"rightstretch", &R::rightstretch},
      {"topstretch", &R::topstretch},
      {"bottomstretch", &R::bottomstretch},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinPopupWindow>> TbsDataSkinPopupWindow::OwnKeys() {
  using R = TbsDataSkinPopupWindow;
  static const SkinKeyList<R> keys = {
      PictureKeys(),
      {"itemsrect", &R::itemsrect},
      {"scrollmarkercolor", &R::scrollmarkercolor},
      {"scrollmarkeractivecolor", &R::scrollmarkeractivecolor},
      StretchKeys(),
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinHintWindow>> TbsDataSkinHintWindow::OwnKeys() {
  using R = TbsDataSkinHintWindow;
  static const SkinKeyList<R> keys = {
      PictureKeys(),
      {"clientrect", &R::clientrect},
      SkinFontFields::Keys(),
      StretchKeys(),
  };
  return keys;
}

}  // namespace skin
