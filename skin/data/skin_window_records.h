// The records of the two framework windows: [POPUPWINDOW], the frame of every skinned popup
// menu, and [HINTWINDOW], the frame of skinned hint windows. Both live as long as the skin data;
// their window picture is the whole picture that "windowpictureindex" selects. Each reads the
// section its RecordName names, as the records of the lists do (see skin_record_keys.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "skin/data/skin_font_fields.h"
#include "skin/data/skin_record_keys.h"

namespace skin {

// What both windows' frames have: the window picture and its mask, the corner points that cut
// the picture, and which of its sides stretch. The first keys of a window's table are
// PictureKeys(), its last StretchKeys().
struct SkinWindowFrameFields {
  static std::span<const SkinKey<SkinWindowFrameFields>> PictureKeys();
  static std::span<const SkinKey<SkinWindowFrameFields>> StretchKeys();

  int windowpictureindex = -1;
  int maskpictureindex = -1;
  gdi::Point lefttoppoint;
  gdi::Point righttoppoint;
  gdi::Point leftbottompoint;
  gdi::Point rightbottompoint;
  bool leftstretch = false;
  bool rightstretch = false;
  bool topstretch = false;
  bool bottomstretch = false;
};

class TbsDataSkinPopupWindow : public SkinKeyed<TbsDataSkinPopupWindow, TbsSkinRecord>,
                               public SkinWindowFrameFields {
 public:
  static constexpr std::string_view kSection = "POPUPWINDOW";
  static constexpr std::string_view kClassName = "TbsDataSkinPopupWindow";
  static std::span<const SkinKey<TbsDataSkinPopupWindow>> OwnKeys();
  TbsDataSkinPopupWindow() : SkinKeyed(std::string(kSection)) {}

  gdi::Rect itemsrect;  // where the items go; the client rectangle of the window's geometry
  gdi::Color scrollmarkercolor = 0;
  gdi::Color scrollmarkeractivecolor = 0;
};

class TbsDataSkinHintWindow : public SkinKeyed<TbsDataSkinHintWindow, TbsSkinRecord>,
                              public SkinWindowFrameFields,
                              public SkinFontFields {
 public:
  static constexpr std::string_view kSection = "HINTWINDOW";
  static constexpr std::string_view kClassName = "TbsDataSkinHintWindow";
  static std::span<const SkinKey<TbsDataSkinHintWindow>> OwnKeys();
  // fontheight is 12 until a skin is loaded; a skin without the key gives 14.
  TbsDataSkinHintWindow() : SkinKeyed(std::string(kSection)) { fontheight = 12; }

  gdi::Rect clientrect;
};

}  // namespace skin
