#include "skin/data/skin_window_records.h"

namespace skin {

std::span<const SkinKey<TbsDataSkinPopupWindow>> TbsDataSkinPopupWindow::Keys() {
  using R = TbsDataSkinPopupWindow;
  static const SkinKey<R> keys[] = {
      {"windowpictureindex", &R::windowpictureindex, -1},
      {"maskpictureindex", &R::maskpictureindex, -1},
      {"lefttoppoint", &R::lefttoppoint},
      {"righttoppoint", &R::righttoppoint},
      {"leftbottompoint", &R::leftbottompoint},
      {"rightbottompoint", &R::rightbottompoint},
      {"itemsrect", &R::itemsrect},
      {"scrollmarkercolor", &R::scrollmarkercolor},
      {"scrollmarkeractivecolor", &R::scrollmarkeractivecolor},
      {"leftstretch", &R::leftstretch},
      {"rightstretch", &R::rightstretch},
      {"topstretch", &R::topstretch},
      {"bottomstretch", &R::bottomstretch},
  };
  return keys;
}

void TbsDataSkinPopupWindow::ReadFromDescription(const TbsSkinDescription& d) {
  ReadSkinKeys<TbsDataSkinPopupWindow>(*this, Keys(), d, kSection);
}
void TbsDataSkinPopupWindow::WriteToDescription(TbsSkinDescription& d) const {
  WriteSkinKeys<TbsDataSkinPopupWindow>(*this, Keys(), d, kSection);
}
SkinFieldList TbsDataSkinPopupWindow::Fields() const {
  SkinFieldList out;
  CollectSkinKeys<TbsDataSkinPopupWindow>(*this, Keys(), out);
  return out;
}
void TbsDataSkinPopupWindow::ScaleBy(double factor) {
  ScaleSkinKeys<TbsDataSkinPopupWindow>(*this, Keys(), SkinFieldScaling(factor, Fields()));
}

std::span<const SkinKey<TbsDataSkinHintWindow>> TbsDataSkinHintWindow::Keys() {
  using R = TbsDataSkinHintWindow;
  static const SkinKey<R> keys[] = {
      {"windowpictureindex", &R::windowpictureindex, -1},
      {"maskpictureindex", &R::maskpictureindex, -1},
      {"lefttoppoint", &R::lefttoppoint},
      {"righttoppoint", &R::righttoppoint},
      {"leftbottompoint", &R::leftbottompoint},
      {"rightbottompoint", &R::rightbottompoint},
      {"clientrect", &R::clientrect},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14, SkinPlace::Length},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"leftstretch", &R::leftstretch},
      {"rightstretch", &R::rightstretch},
      {"topstretch", &R::topstretch},
      {"bottomstretch", &R::bottomstretch},
  };
  return keys;
}

void TbsDataSkinHintWindow::ReadFromDescription(const TbsSkinDescription& d) {
  ReadSkinKeys<TbsDataSkinHintWindow>(*this, Keys(), d, kSection);
}
void TbsDataSkinHintWindow::WriteToDescription(TbsSkinDescription& d) const {
  WriteSkinKeys<TbsDataSkinHintWindow>(*this, Keys(), d, kSection);
}
SkinFieldList TbsDataSkinHintWindow::Fields() const {
  SkinFieldList out;
  CollectSkinKeys<TbsDataSkinHintWindow>(*this, Keys(), out);
  return out;
}
void TbsDataSkinHintWindow::ScaleBy(double factor) {
  ScaleSkinKeys<TbsDataSkinHintWindow>(*this, Keys(), SkinFieldScaling(factor, Fields()));
}

}  // namespace skin
