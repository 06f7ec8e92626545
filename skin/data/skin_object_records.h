// The records of the [SKINOBJECTS] list: the frame's active parts (caption, caption buttons,
// menu items, animations, user objects). Each record reads the section named by its RecordName;
// a descendant reads its parent's keys first, then its own (see skin_record_keys.h).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "skin/data/skin_font_fields.h"
#include "skin/data/skin_record_keys.h"

namespace skin {

class TbsDataSkinObject : public SkinKeyed<TbsDataSkinObject, TbsSkinRecord> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinObject";
  static std::span<const SkinKey<TbsDataSkinObject>> OwnKeys();

  std::string hint;
  int activepictureindex = -1;
  bool skinrectinapicture = false;
  gdi::Rect skinrect;
  gdi::Rect activeskinrect;
  gdi::Rect inactiveskinrect;
  bool morphing = false;
  TbsSkinMorphKind morphkind = mkDefault;
};

class TbsDataSkinButton : public SkinKeyed<TbsDataSkinButton, TbsDataSkinObject> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinButton";
  static std::span<const SkinKey<TbsDataSkinButton>> OwnKeys();

  gdi::Rect downrect;
  gdi::Rect disableskinrsect;  // the key is spelled so
};

class TbsDataSkinStdButton : public SkinKeyed<TbsDataSkinStdButton, TbsDataSkinButton> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinStdButton";
  static std::span<const SkinKey<TbsDataSkinStdButton>> OwnKeys();

  TbsSkinCommand command = cmDefault;
  // Used instead of the normal, active, pressed and inactive images while the command's state
  // holds (maximized, minimized, rolled up); only when restorerect is not null.
  gdi::Rect restorerect;
  gdi::Rect restoreactiverect;
  gdi::Rect restoredownrect;
  gdi::Rect restoreinactiverect;
};

class TbsDataSkinMainMenuBarButton : public SkinKeyed<TbsDataSkinMainMenuBarButton, TbsDataSkinStdButton> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinMainMenuBarButton";
  static std::span<const SkinKey<TbsDataSkinMainMenuBarButton>> OwnKeys() { return {}; }
};

class TbsDataSkinCaption : public SkinKeyed<TbsDataSkinCaption, TbsDataSkinObject>, public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinCaption";
  static std::span<const SkinKey<TbsDataSkinCaption>> OwnKeys();

  gdi::Rect textrect;
  gdi::Color activefontcolor = 0;
  TAlignment alignment = taCenter;
  bool shadow = false;
  gdi::Color shadowcolor = 0;
  gdi::Color activeshadowcolor = 0;
  gdi::Rect framerect;
  gdi::Rect activeframerect;
  gdi::Rect frametextrect;
  int frameleftoffset = 0;
  int framerightoffset = 0;
};

class TbsDataSkinMenuItem : public SkinKeyed<TbsDataSkinMenuItem, TbsDataSkinObject>, public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinMenuItem";
  static std::span<const SkinKey<TbsDataSkinMenuItem>> OwnKeys();

  int itemleftoffset = 0;
  int itemrightoffset = 0;
  gdi::Rect dividerrect;
  int dividerleftoffset = 0;
  int dividerrightoffset = 0;
  gdi::Rect textrect;
  gdi::Color activefontcolor = 0;
  gdi::Color unenabledfontcolor = 0;
};

class TbsDataSkinMainMenuItem : public SkinKeyed<TbsDataSkinMainMenuItem, TbsDataSkinObject>,
                                public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinMainMenuItem";
  static std::span<const SkinKey<TbsDataSkinMainMenuItem>> OwnKeys();

  int itemleftoffset = 0;
  int itemrightoffset = 0;
  gdi::Rect downrect;
  gdi::Rect textrect;
  gdi::Color activefontcolor = 0;
  gdi::Color downfontcolor = 0;
  gdi::Color unenabledfontcolor = 0;  // key "unenabledfontColor"
};

class TbsDataSkinMainMenuBarItem : public SkinKeyed<TbsDataSkinMainMenuBarItem, TbsDataSkinMainMenuItem> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinMainMenuBarItem";
  static std::span<const SkinKey<TbsDataSkinMainMenuBarItem>> OwnKeys() { return {}; }
};

class TbsDataSkinAnimate : public SkinKeyed<TbsDataSkinAnimate, TbsDataSkinObject> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinAnimate";
  static std::span<const SkinKey<TbsDataSkinAnimate>> OwnKeys();
  // An animation never morphs, whatever its section says.
  void ReadFromDescription(const TbsSkinDescription& d) override;

  int countframes = 1;
  bool cycle = false;
  bool buttonstyle = false;
  int timerinterval = 50;
  TbsSkinCommand command = cmDefault;
};

// Reads only "skinrect"; every other field keeps its creation default.
class TbsDataUserObject : public TbsDataSkinObject {
 public:
  using TbsDataSkinObject::TbsDataSkinObject;
  static constexpr std::string_view kClassName = "TbsDataUserObject";
  static std::span<const SkinKey<TbsDataUserObject>> OwnKeys();
  void ReadFromDescription(const TbsSkinDescription& d) override;
  void WriteToDescription(TbsSkinDescription& d) const override;
  void CollectFields(SkinFieldList& out) const override;
  void ScaleFields(const SkinFieldScaling& scaling) override;
  std::string_view ClassName() const override { return kClassName; }
};

// The record class a [SKINOBJECTS] type word selects (exact match), or null for any other word.
std::unique_ptr<TbsDataSkinObject> CreateSkinObjectRecord(std::string_view typeWord, std::string recordName);
std::span<const std::string_view> SkinObjectTypeWords();

}  // namespace skin
