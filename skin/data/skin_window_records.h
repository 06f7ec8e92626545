// The records of the two framework windows: [POPUPWINDOW], the frame of every skinned popup
// menu, and [HINTWINDOW], the frame of skinned hint windows. Both live as long as the skin data;
// their window picture is the whole picture that "windowpictureindex" selects.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "skin/data/skin_record_keys.h"

namespace skin {

class TbsDataSkinPopupWindow {
 public:
  static constexpr std::string_view kSection = "POPUPWINDOW";
  static std::span<const SkinKey<TbsDataSkinPopupWindow>> Keys();
  void ReadFromDescription(const TbsSkinDescription& d);
  void WriteToDescription(TbsSkinDescription& d) const;
  SkinFieldList Fields() const;
  // Turns the record, read at 1x, into device pixels at factor (see skin_scaling.h).
  void ScaleBy(double factor);

  int windowpictureindex = -1;
  int maskpictureindex = -1;
  gdi::Point lefttoppoint;
  gdi::Point righttoppoint;
  gdi::Point leftbottompoint;
  gdi::Point rightbottompoint;
  gdi::Rect itemsrect;  // where the items go; the client rectangle of the window's geometry
  gdi::Color scrollmarkercolor = 0;
  gdi::Color scrollmarkeractivecolor = 0;
  bool leftstretch = false;
  bool rightstretch = false;
  bool topstretch = false;
  bool bottomstretch = false;
};

class TbsDataSkinHintWindow {
 public:
  static constexpr std::string_view kSection = "HINTWINDOW";
  static std::span<const SkinKey<TbsDataSkinHintWindow>> Keys();
  void ReadFromDescription(const TbsSkinDescription& d);
  void WriteToDescription(TbsSkinDescription& d) const;
  SkinFieldList Fields() const;
  // Turns the record, read at 1x, into device pixels at factor (see skin_scaling.h).
  void ScaleBy(double factor);

  int windowpictureindex = -1;
  int maskpictureindex = -1;
  gdi::Point lefttoppoint;
  gdi::Point righttoppoint;
  gdi::Point leftbottompoint;
  gdi::Point rightbottompoint;
  gdi::Rect clientrect;
  std::string fontname = "Arial";
  int fontheight = 12;  // 12 until a skin is loaded; a skin without the key gives 14
  TFontStyles fontstyle;
  gdi::Color fontcolor = 0;
  bool leftstretch = false;
  bool rightstretch = false;
  bool topstretch = false;
  bool bottomstretch = false;
};

}  // namespace skin
