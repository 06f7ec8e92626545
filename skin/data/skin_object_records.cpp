/*
 * Declares, for each skin object record type, the table that ties description keys to fields, with
 * their defaults, places and sameSizeAs links. It also declares the table of type words through
 * which [SKINOBJECTS] entries become records. Each OwnKeys returns a function-local static array
 * or SkinKeyList, so the span it hands out stays valid for the whole run. SkinKeyList tables
 * splice SkinFontFields::Keys() in at a chosen point among the record's own keys.
 * CreateSkinObjectRecord and SkinObjectTypeWords both work from kObjectTypes.
 */
#include "skin/data/skin_object_records.h"

#include <array>

#include "skin/data/skin_record_types.h"

namespace skin {

std::span<const SkinKey<TbsDataSkinObject>> TbsDataSkinObject::OwnKeys() {
  using R = TbsDataSkinObject;
  // activepictureindex defaults to -1. The active and inactive rectangles are StateImage places,
  // so they must match skinrect's size in the record's picture.
  static const SkinKey<R> keys[] = {
      {"hint", &R::hint},
      {"activepictureindex", &R::activepictureindex, -1},
      {"skinrectinapicture", &R::skinrectinapicture},
      {"skinrect", &R::skinrect},
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"inactiveskinrect", &R::inactiveskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"morphing", &R::morphing},
      {"morphkind", &R::morphkind, mkDefault},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinButton>> TbsDataSkinButton::OwnKeys() {
  using R = TbsDataSkinButton;
  static const SkinKey<R> keys[] = {
      {"downrect", &R::downrect, gdi::Rect{}, SkinPlace::StateImage},
      {"disableskinrsect", &R::disableskinrsect, gdi::Rect{}, SkinPlace::StateImage},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinStdButton>> TbsDataSkinStdButton::OwnKeys() {
  using R = TbsDataSkinStdButton;
  // The four restore rectangles are StateImage places as well, each the size of skinrect.
  static const SkinKey<R> keys[] = {
      {"command", &R::command, cmDefault},
      {"restorerect", &R::restorerect, gdi::Rect{}, SkinPlace::StateImage},
      {"restoreactiverect", &R::restoreactiverect, gdi::Rect{}, SkinPlace::StateImage},
      {"restoredownrect", &R::restoredownrect, gdi::Rect{}, SkinPlace::StateImage},
      {"restoreinactiverect", &R::restoreinactiverect, gdi::Rect{}, SkinPlace::StateImage},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinCaption>> TbsDataSkinCaption::OwnKeys() {
  using R = TbsDataSkinCaption;
  // The font keys sit between textrect and activefontcolor, in table order. framerect's active
  // look is linked to it through sameSizeAs, and the two offsets cut framerect's image from its
  // left and right ends.
  static const SkinKeyList<R> keys = {
      {"textrect", &R::textrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"alignment", &R::alignment, taCenter},
      {"shadow", &R::shadow},
      {"shadowcolor", &R::shadowcolor},
      {"activeshadowcolor", &R::activeshadowcolor},
      {"framerect", &R::framerect},
      {"activeframerect", &R::activeframerect, gdi::Rect{}, SkinPlace::Absolute, "framerect"},
      {"frametextrect", &R::frametextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"frameleftoffset", &R::frameleftoffset, 0, SkinPlace::InsetFromStart, "framerect"},
      {"framerightoffset", &R::framerightoffset, 0, SkinPlace::InsetFromEnd, "framerect"},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinMenuItem>> TbsDataSkinMenuItem::OwnKeys() {
  using R = TbsDataSkinMenuItem;
  // The item offsets cut skinrect's image, and the divider offsets cut dividerrect's image, each
  // at that distance from its left or right end.
  static const SkinKeyList<R> keys = {
      {"itemleftoffset", &R::itemleftoffset, 0, SkinPlace::InsetFromStart, "skinrect"},
      {"itemrightoffset", &R::itemrightoffset, 0, SkinPlace::InsetFromEnd, "skinrect"},
      {"dividerrect", &R::dividerrect},
      {"dividerleftoffset", &R::dividerleftoffset, 0, SkinPlace::InsetFromStart, "dividerrect"},
      {"dividerrightoffset", &R::dividerrightoffset, 0, SkinPlace::InsetFromEnd, "dividerrect"},
      {"textrect", &R::textrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"unenabledfontcolor", &R::unenabledfontcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinMainMenuItem>> TbsDataSkinMainMenuItem::OwnKeys() {
  using R = TbsDataSkinMainMenuItem;
  static const SkinKeyList<R> keys = {
      {"itemleftoffset", &R::itemleftoffset, 0, SkinPlace::InsetFromStart, "skinrect"},
      {"itemrightoffset", &R::itemrightoffset, 0, SkinPlace::InsetFromEnd, "skinrect"},
      {"downrect", &R::downrect, gdi::Rect{}, SkinPlace::StateImage},
      {"textrect", &R::textrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"downfontcolor", &R::downfontcolor},
      {"unenabledfontColor", &R::unenabledfontcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinAnimate>> TbsDataSkinAnimate::OwnKeys() {
  using R = TbsDataSkinAnimate;
  // Animations default to 1 frame and a timer interval of 50.
  static const SkinKey<R> keys[] = {
      {"countframes", &R::countframes, 1},
      {"cycle", &R::cycle},
      {"buttonstyle", &R::buttonstyle},
      {"timerinterval", &R::timerinterval, 50},
      {"command", &R::command, cmDefault},
  };
  return keys;
}

void TbsDataSkinAnimate::ReadFromDescription(const TbsSkinDescription& d) {
  SkinKeyed::ReadFromDescription(d);
  // Reset after the base reading, so a morphing key in the description has no effect on an animate
  // record.
  morphing = false;
}

std::span<const SkinKey<TbsDataUserObject>> TbsDataUserObject::OwnKeys() {
  using R = TbsDataUserObject;
  static const SkinKey<R> keys[] = {
      {"skinrect", static_cast<gdi::Rect R::*>(&TbsDataSkinObject::skinrect)},
  };
  return keys;
}

void TbsDataUserObject::ReadFromDescription(const TbsSkinDescription& d) {
  // Reading, writing, collecting and scaling here all go through OwnKeys alone, so a user object
  // handles only skinrect.
  ReadSkinKeys<TbsDataUserObject>(*this, OwnKeys(), d, RecordName);
}
void TbsDataUserObject::WriteToDescription(TbsSkinDescription& d) const {
  WriteSkinKeys<TbsDataUserObject>(*this, OwnKeys(), d, RecordName);
}
void TbsDataUserObject::CollectFields(SkinFieldList& out) const {
  CollectSkinKeys<TbsDataUserObject>(*this, OwnKeys(), out);
}
void TbsDataUserObject::ScaleFields(const SkinFieldScaling& scaling) {
  ScaleSkinKeys<TbsDataUserObject>(*this, OwnKeys(), scaling);
}

namespace {

using ObjectType = SkinRecordType<TbsDataSkinObject>;

// Every frame part the format knows: the type word of a [SKINOBJECTS] entry and its class.
constexpr SkinRecordTypeTable kObjectTypes{std::to_array<ObjectType>({
    ObjectType::Of<TbsDataSkinMenuItem>("menuitem"),
    ObjectType::Of<TbsDataSkinMainMenuBarItem>("mainmenubaritem"),
    ObjectType::Of<TbsDataSkinStdButton>("stdbutton"),
    ObjectType::Of<TbsDataSkinMainMenuBarButton>("mainmenubarbutton"),
    ObjectType::Of<TbsDataSkinButton>("button"),
    ObjectType::Of<TbsDataSkinCaption>("caption"),
    ObjectType::Of<TbsDataSkinAnimate>("animate"),
    ObjectType::Of<TbsDataUserObject>("userobject"),
})};
// Duplicate type words stop the build instead of making a later entry unreachable.
static_assert(kObjectTypes.WordsAreDistinct());

}  // namespace

std::unique_ptr<TbsDataSkinObject> CreateSkinObjectRecord(std::string_view typeWord, std::string recordName) {
  return kObjectTypes.Create(typeWord, std::move(recordName));
}

// The words are given in table order.
std::span<const std::string_view> SkinObjectTypeWords() { return kObjectTypes.Words(); }

}  // namespace skin
