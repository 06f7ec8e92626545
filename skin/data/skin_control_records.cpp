/*
 * Key tables for every control record of the skin format. Each entry pairs a key word with the
 * member it fills and a default value. Rectangles, points and offsets also carry a SkinPlace,
 * sometimes with the word of the key they are tied to. Each table is a function-local static built
 * on its first call and handed out as a span over that storage, so the span stays valid for the
 * rest of the program. Tables that splice in a shared list from SkinFontFields or
 * SkinUpDownButtonFields are SkinKeyLists, the rest plain arrays. A compile-time table maps type
 * words to record classes.
 */
#include "skin/data/skin_control_records.h"

#include <array>
#include <vector>

#include "skin/data/skin_record_types.h"

namespace skin {

// Returns one of two prebuilt tables. Only NotInPicture picks the second; any other place,
// Absolute included, yields the RelativeToSkin table. Callers here ask for RelativeToSkin
// (up-down, scroll bar, spin edit) or NotInPicture (list box).
std::span<const SkinKey<SkinUpDownButtonFields>> SkinUpDownButtonFields::Keys(SkinPlace buttonsPlace) {
  using R = SkinUpDownButtonFields;
  // Builds the six button keys for one place. Only upbuttonrect and downbuttonrect take that
  // place. Each active and down rectangle stays Absolute and names the base rectangle of its own
  // button, so the up states hang on upbuttonrect and the down states on downbuttonrect.
  auto keysAt = [](SkinPlace place) {
    return std::vector<SkinKey<R>>{
        {"upbuttonrect", &R::upbuttonrect, gdi::Rect{}, place},
        {"activeupbuttonrect", &R::activeupbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "upbuttonrect"},
        {"downupbuttonrect", &R::downupbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "upbuttonrect"},
        {"downbuttonrect", &R::downbuttonrect, gdi::Rect{}, place},
        {"activedownbuttonrect", &R::activedownbuttonrect, gdi::Rect{}, SkinPlace::Absolute,
         "downbuttonrect"},
        {"downdownbuttonrect", &R::downdownbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "downbuttonrect"},
    };
  };
  // Both statics are reached on the first call, so both tables are built then, whichever place was
  // asked for. Static initialisation runs once even when first calls race, and later calls only
  // choose between the two.
  static const std::vector<SkinKey<R>> inSkin = keysAt(SkinPlace::RelativeToSkin);
  static const std::vector<SkinKey<R>> notInPicture = keysAt(SkinPlace::NotInPicture);
  // The span views a static vector that nothing changes afterwards, so callers may keep it.
  return buttonsPlace == SkinPlace::NotInPicture ? notInPicture : inSkin;
}

// Both picture indexes default to -1. skinrect gives neither default nor place, so it takes
// SkinKey's own.
std::span<const SkinKey<TbsDataSkinControl>> TbsDataSkinControl::OwnKeys() {
  using R = TbsDataSkinControl;
  static const SkinKey<R> keys[] = {
      {"pictureindex", &R::pictureindex, -1},
      {"maskpictureindex", &R::maskpictureindex, -1},
      {"skinrect", &R::skinrect},
  };
  return keys;
}

// The four corner points and the client rectangle are all read RelativeToSkin.
// TbsDataSkinUpDownControl::ReadFromDescription below clears members of these same names after
// reading.
std::span<const SkinKey<TbsDataSkinCustomControl>> TbsDataSkinCustomControl::OwnKeys() {
  using R = TbsDataSkinCustomControl;
  static const SkinKey<R> keys[] = {
      {"lefttoppoint", &R::lefttoppoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"righttoppoint", &R::righttoppoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"leftbottompoint", &R::leftbottompoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"rightbottompoint", &R::rightbottompoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"clientrect", &R::clientrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
  };
  return keys;
}

// alignment defaults to taCenter, and the caption rectangle is RelativeToSkin. The shared font
// keys are spliced in between alignment and checkimagerect. uncheckimagerect is Absolute and tied
// to checkimagerect.
std::span<const SkinKey<TbsDataSkinPanelControl>> TbsDataSkinPanelControl::OwnKeys() {
  using R = TbsDataSkinPanelControl;
  static const SkinKeyList<R> keys = {
      {"bgpictureindex", &R::bgpictureindex, -1},
      {"captionrect", &R::captionrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"alignment", &R::alignment, taCenter},
      SkinFontFields::Keys(),
      {"checkimagerect", &R::checkimagerect},
      {"uncheckimagerect", &R::uncheckimagerect, gdi::Rect{}, SkinPlace::Absolute, "checkimagerect"},
  };
  return keys;
}

// The roll offsets pair up by key: the left and right offsets are insets from the start and end of
// rollhskinrect, the top and bottom offsets of rollvskinrect. closebuttonrect, hrollbuttonrect,
// hrestorebuttonrect, vrollbuttonrect and vrestorebuttonrect are each read NotInPicture. Each has
// an active and a down rectangle that are Absolute and tied to it.
std::span<const SkinKey<TbsDataSkinExPanelControl>> TbsDataSkinExPanelControl::OwnKeys() {
  using R = TbsDataSkinExPanelControl;
  static const SkinKeyList<R> keys = {
      {"rollhskinrect", &R::rollhskinrect},
      {"rollvskinrect", &R::rollvskinrect},
      {"rollleftoffset", &R::rollleftoffset, 0, SkinPlace::InsetFromStart, "rollhskinrect"},
      {"rollrightoffset", &R::rollrightoffset, 0, SkinPlace::InsetFromEnd, "rollhskinrect"},
      {"rolltopoffset", &R::rolltopoffset, 0, SkinPlace::InsetFromStart, "rollvskinrect"},
      {"rollbottomoffset", &R::rollbottomoffset, 0, SkinPlace::InsetFromEnd, "rollvskinrect"},
      {"rollvcaptionrect", &R::rollvcaptionrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"rollhcaptionrect", &R::rollhcaptionrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"closebuttonrect", &R::closebuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"closebuttonactiverect", &R::closebuttonactiverect, gdi::Rect{}, SkinPlace::Absolute,
       "closebuttonrect"},
      {"closebuttondownrect", &R::closebuttondownrect, gdi::Rect{}, SkinPlace::Absolute, "closebuttonrect"},
      {"hrollbuttonrect", &R::hrollbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"hrollbuttonactiverect", &R::hrollbuttonactiverect, gdi::Rect{}, SkinPlace::Absolute,
       "hrollbuttonrect"},
      {"hrollbuttondownrect", &R::hrollbuttondownrect, gdi::Rect{}, SkinPlace::Absolute, "hrollbuttonrect"},
      {"hrestorebuttonrect", &R::hrestorebuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"hrestorebuttonactiverect", &R::hrestorebuttonactiverect, gdi::Rect{}, SkinPlace::Absolute,
       "hrestorebuttonrect"},
      {"hrestorebuttondownrect", &R::hrestorebuttondownrect, gdi::Rect{}, SkinPlace::Absolute,
       "hrestorebuttonrect"},
      {"vrollbuttonrect", &R::vrollbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"vrollbuttonactiverect", &R::vrollbuttonactiverect, gdi::Rect{}, SkinPlace::Absolute,
       "vrollbuttonrect"},
      {"vrollbuttondownrect", &R::vrollbuttondownrect, gdi::Rect{}, SkinPlace::Absolute, "vrollbuttonrect"},
      {"vrestorebuttonrect", &R::vrestorebuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"vrestorebuttonactiverect", &R::vrestorebuttonactiverect, gdi::Rect{}, SkinPlace::Absolute,
       "vrestorebuttonrect"},
      {"vrestorebuttondownrect", &R::vrestorebuttondownrect, gdi::Rect{}, SkinPlace::Absolute,
       "vrestorebuttonrect"},
      {"captionrect", &R::captionrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      SkinFontFields::Keys(),
  };
  return keys;
}

// The three state looks are read as StateImage. The font colours for the same states take
// SkinKey's own defaults, as do morphing and morphkind.
std::span<const SkinKey<TbsDataSkinButtonControl>> TbsDataSkinButtonControl::OwnKeys() {
  using R = TbsDataSkinButtonControl;
  static const SkinKeyList<R> keys = {
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"downfontcolor", &R::downfontcolor},
      {"disabledfontcolor", &R::disabledfontcolor},
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"downskinrect", &R::downskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"disabledskinrect", &R::disabledskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"morphing", &R::morphing},
      {"morphkind", &R::morphkind},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinMenuButtonControl>> TbsDataSkinMenuButtonControl::OwnKeys() {
  using R = TbsDataSkinMenuButtonControl;
  static const SkinKey<R> keys[] = {
      {"trackbuttonrect", &R::trackbuttonrect},
  };
  return keys;
}

// All six check images, the unchecked and unenabled ones included, are Absolute and tied to the
// one key checkimagerect. checkimagearea and textarea lie RelativeToSkin.
std::span<const SkinKey<TbsDataSkinCheckRadioControl>> TbsDataSkinCheckRadioControl::OwnKeys() {
  using R = TbsDataSkinCheckRadioControl;
  static const SkinKeyList<R> keys = {
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"unenabledfontcolor", &R::unenabledfontcolor},
      {"framefontcolor", &R::framefontcolor},
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"checkimagearea", &R::checkimagearea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"textarea", &R::textarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"checkimagerect", &R::checkimagerect},
      {"uncheckimagerect", &R::uncheckimagerect, gdi::Rect{}, SkinPlace::Absolute, "checkimagerect"},
      {"activecheckimagerect", &R::activecheckimagerect, gdi::Rect{}, SkinPlace::Absolute, "checkimagerect"},
      {"activeuncheckimagerect", &R::activeuncheckimagerect, gdi::Rect{}, SkinPlace::Absolute,
       "checkimagerect"},
      {"unenabledcheckimagerect", &R::unenabledcheckimagerect, gdi::Rect{}, SkinPlace::Absolute,
       "checkimagerect"},
      {"unenableduncheckimagerect", &R::unenableduncheckimagerect, gdi::Rect{}, SkinPlace::Absolute,
       "checkimagerect"},
      {"morphing", &R::morphing},
      {"morphkind", &R::morphkind},
  };
  return keys;
}

// beginoffset and endoffset are the start and end insets of progressrect. progressarea is a
// separate key, read RelativeToSkin.
std::span<const SkinKey<TbsDataSkinGaugeControl>> TbsDataSkinGaugeControl::OwnKeys() {
  using R = TbsDataSkinGaugeControl;
  static const SkinKeyList<R> keys = {
      {"progressarea", &R::progressarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"progressrect", &R::progressrect},
      {"beginoffset", &R::beginoffset, 0, SkinPlace::InsetFromStart, "progressrect"},
      {"endoffset", &R::endoffset, 0, SkinPlace::InsetFromEnd, "progressrect"},
      {"vertical", &R::vertical},
      SkinFontFields::Keys(),
  };
  return keys;
}

// Only activebuttonrect is tied to another key (buttonrect); trackarea is RelativeToSkin.
std::span<const SkinKey<TbsDataSkinTrackBarControl>> TbsDataSkinTrackBarControl::OwnKeys() {
  using R = TbsDataSkinTrackBarControl;
  static const SkinKey<R> keys[] = {
      {"trackarea", &R::trackarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"buttonrect", &R::buttonrect},
      {"activebuttonrect", &R::activebuttonrect, gdi::Rect{}, SkinPlace::Absolute, "buttonrect"},
      {"vertical", &R::vertical},
  };
  return keys;
}

// The whole table is the spliced SkinFontFields list, which is why it is a SkinKeyList and not an
// array.
std::span<const SkinKey<TbsDataSkinLabelControl>> TbsDataSkinLabelControl::OwnKeys() {
  using R = TbsDataSkinLabelControl;
  static const SkinKeyList<R> keys = {
      SkinFontFields::Keys(),
  };
  return keys;
}

// As the label, plus activefontcolor with a numeric default of its own.
std::span<const SkinKey<TbsDataSkinStdLabelControl>> TbsDataSkinStdLabelControl::OwnKeys() {
  using R = TbsDataSkinStdLabelControl;
  static const SkinKeyList<R> keys = {
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor, 16711680},
  };
  return keys;
}

// The up-down record's own keys are just the shared button keys, read RelativeToSkin.
std::span<const SkinKey<TbsDataSkinUpDownControl>> TbsDataSkinUpDownControl::OwnKeys() {
  using R = TbsDataSkinUpDownControl;
  static const SkinKeyList<R> keys = {
      SkinUpDownButtonFields::Keys(SkinPlace::RelativeToSkin),
  };
  return keys;
}

// Two inset pairs with different anchors: the fixed cell offsets are insets of fixedcellrect, the
// plain cell offsets of selectcellrect. Both text rectangles are NotInPicture. The fixed-cell font
// has four keys of its own after the shared ones: its name defaults to Arial and its height to 14,
// read as a Length.
std::span<const SkinKey<TbsDataSkinGridControl>> TbsDataSkinGridControl::OwnKeys() {
  using R = TbsDataSkinGridControl;
  static const SkinKeyList<R> keys = {
      {"fixedcellrect", &R::fixedcellrect},
      {"selectcellrect", &R::selectcellrect},
      {"focuscellrect", &R::focuscellrect},
      {"fixedcellleftoffset", &R::fixedcellleftoffset, 0, SkinPlace::InsetFromStart, "fixedcellrect"},
      {"fixedcellrightoffset", &R::fixedcellrightoffset, 0, SkinPlace::InsetFromEnd, "fixedcellrect"},
      {"fixedcelltextrect", &R::fixedcelltextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"cellleftoffset", &R::cellleftoffset, 0, SkinPlace::InsetFromStart, "selectcellrect"},
      {"cellrightoffset", &R::cellrightoffset, 0, SkinPlace::InsetFromEnd, "selectcellrect"},
      {"celltextrect", &R::celltextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"linescolor", &R::linescolor},
      {"bgcolor", &R::bgcolor},
      SkinFontFields::Keys(),
      {"selectfontcolor", &R::selectfontcolor},
      {"focusfontcolor", &R::focusfontcolor},
      {"fixedfontname", &R::fixedfontname, "Arial"},
      {"fixedfontheight", &R::fixedfontheight, 14, SkinPlace::Length},
      {"fixedfontstyle", &R::fixedfontstyle},
      {"fixedfontcolor", &R::fixedfontcolor},
  };
  return keys;
}

// activetabrect, focustabrect and mouseintabrect are Absolute and tied to tabrect. The two tab
// offsets are its start and end insets. The four corner points and the client rectangle are
// RelativeToSkin, as in the custom control's table.
std::span<const SkinKey<TbsDataSkinTabControl>> TbsDataSkinTabControl::OwnKeys() {
  using R = TbsDataSkinTabControl;
  static const SkinKeyList<R> keys = {
      {"tabrect", &R::tabrect},
      {"activetabrect", &R::activetabrect, gdi::Rect{}, SkinPlace::Absolute, "tabrect"},
      {"focustabrect", &R::focustabrect, gdi::Rect{}, SkinPlace::Absolute, "tabrect"},
      {"mouseintabrect", &R::mouseintabrect, gdi::Rect{}, SkinPlace::Absolute, "tabrect"},
      {"clientrect", &R::clientrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"bgpictureindex", &R::bgpictureindex, -1},
      {"lefttoppoint", &R::lefttoppoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"righttoppoint", &R::righttoppoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"leftbottompoint", &R::leftbottompoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"rightbottompoint", &R::rightbottompoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"tableftoffset", &R::tableftoffset, 0, SkinPlace::InsetFromStart, "tabrect"},
      {"tabrightoffset", &R::tabrightoffset, 0, SkinPlace::InsetFromEnd, "tabrect"},
      {"tabsbgrect", &R::tabsbgrect},
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"focusfontcolor", &R::focusfontcolor},
      {"mouseinfontcolor", &R::mouseinfontcolor},
      {"updown", &R::updown},
  };
  return keys;
}

// Only itemsrect carries a place (RelativeToSkin). The item, button and track mark entries take
// SkinKey's own defaults.
std::span<const SkinKey<TbsDataSkinMainMenuBar>> TbsDataSkinMainMenuBar::OwnKeys() {
  using R = TbsDataSkinMainMenuBar;
  static const SkinKey<R> keys[] = {
      {"itemsrect", &R::itemsrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"menubaritem", &R::menubaritem},
      {"closebutton", &R::closebutton},
      {"minbutton", &R::minbutton},
      {"maxbutton", &R::maxbutton},
      {"sysmenubutton", &R::sysmenubutton},
      {"trackmarkcolor", &R::trackmarkcolor},
      {"trackmarkactivecolor", &R::trackmarkactivecolor},
  };
  return keys;
}

// bgpictureindex defaults to -1, like the base record's picture indexes.
std::span<const SkinKey<TbsDataSkinControlBar>> TbsDataSkinControlBar::OwnKeys() {
  using R = TbsDataSkinControlBar;
  static const SkinKey<R> keys[] = {
      {"itemrect", &R::itemrect},
      {"bgpictureindex", &R::bgpictureindex, -1},
  };
  return keys;
}

// The active look is a StateImage. buttonrect is RelativeToSkin, and its active, down and
// unenabled rectangles are Absolute and tied to it.
std::span<const SkinKey<TbsDataSkinEditControl>> TbsDataSkinEditControl::OwnKeys() {
  using R = TbsDataSkinEditControl;
  static const SkinKeyList<R> keys = {
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      SkinFontFields::Keys(),
      {"disabledfontcolor", &R::disabledfontcolor},
      {"activefontcolor", &R::activefontcolor},
      {"buttonrect", &R::buttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activebuttonrect", &R::activebuttonrect, gdi::Rect{}, SkinPlace::Absolute, "buttonrect"},
      {"downbuttonrect", &R::downbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "buttonrect"},
      {"unenabledbuttonrect", &R::unenabledbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "buttonrect"},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinMemoControl>> TbsDataSkinMemoControl::OwnKeys() {
  using R = TbsDataSkinMemoControl;
  static const SkinKey<R> keys[] = {
      {"bgcolor", &R::bgcolor},
      {"activebgcolor", &R::activebgcolor},
  };
  return keys;
}

// Items follow the grid's pattern: state rectangles are tied to itemrect, the offsets are its
// insets, and the text rectangle is NotInPicture. The caption font repeats the grid's fixed-font
// defaults (Arial, height 14 as a Length). The up-down buttons and the check button are
// NotInPicture. The three scroll bar names default to the words vscrollbar, hscrollbar and
// bothhscrollbar.
std::span<const SkinKey<TbsDataSkinListBox>> TbsDataSkinListBox::OwnKeys() {
  using R = TbsDataSkinListBox;
  static const SkinKeyList<R> keys = {
      {"itemrect", &R::itemrect},
      {"activeitemrect", &R::activeitemrect, gdi::Rect{}, SkinPlace::Absolute, "itemrect"},
      {"focusitemrect", &R::focusitemrect, gdi::Rect{}, SkinPlace::Absolute, "itemrect"},
      {"itemleftoffset", &R::itemleftoffset, 0, SkinPlace::InsetFromStart, "itemrect"},
      {"itemrightoffset", &R::itemrightoffset, 0, SkinPlace::InsetFromEnd, "itemrect"},
      {"itemtextrect", &R::itemtextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"focusfontcolor", &R::focusfontcolor},
      {"captionrect", &R::captionrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"captionfontname", &R::captionfontname, "Arial"},
      {"captionfontheight", &R::captionfontheight, 14, SkinPlace::Length},
      {"captionfontstyle", &R::captionfontstyle},
      {"captionfontcolor", &R::captionfontcolor},
      SkinUpDownButtonFields::Keys(SkinPlace::NotInPicture),
      {"checkbuttonrect", &R::checkbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"activecheckbuttonrect", &R::activecheckbuttonrect, gdi::Rect{}, SkinPlace::Absolute,
       "checkbuttonrect"},
      {"downcheckbuttonrect", &R::downcheckbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "checkbuttonrect"},
      {"vscrollbarname", &R::vscrollbarname, "vscrollbar"},
      {"hscrollbarname", &R::hscrollbarname, "hscrollbar"},
      {"bothhscrollbarname", &R::bothhscrollbarname, "bothhscrollbar"},
  };
  return keys;
}

// itemcheckrect is NotInPicture; uncheckimagerect is Absolute and tied to checkimagerect.
std::span<const SkinKey<TbsDataSkinCheckListBox>> TbsDataSkinCheckListBox::OwnKeys() {
  using R = TbsDataSkinCheckListBox;
  static const SkinKey<R> keys[] = {
      {"itemcheckrect", &R::itemcheckrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"checkimagerect", &R::checkimagerect},
      {"uncheckimagerect", &R::uncheckimagerect, gdi::Rect{}, SkinPlace::Absolute, "checkimagerect"},
  };
  return keys;
}

// Items work as in the list box but with only a focus state. listboxname takes SkinKey's own
// default. The drop button's three state rectangles are tied to buttonrect, which is
// RelativeToSkin.
std::span<const SkinKey<TbsDataSkinComboBox>> TbsDataSkinComboBox::OwnKeys() {
  using R = TbsDataSkinComboBox;
  static const SkinKeyList<R> keys = {
      {"itemrect", &R::itemrect},
      {"focusitemrect", &R::focusitemrect, gdi::Rect{}, SkinPlace::Absolute, "itemrect"},
      {"itemleftoffset", &R::itemleftoffset, 0, SkinPlace::InsetFromStart, "itemrect"},
      {"itemrightoffset", &R::itemrightoffset, 0, SkinPlace::InsetFromEnd, "itemrect"},
      {"itemtextrect", &R::itemtextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      SkinFontFields::Keys(),
      {"focusfontcolor", &R::focusfontcolor},
      {"listboxname", &R::listboxname},
      {"buttonrect", &R::buttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activebuttonrect", &R::activebuttonrect, gdi::Rect{}, SkinPlace::Absolute, "buttonrect"},
      {"downbuttonrect", &R::downbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "buttonrect"},
      {"unenabledbuttonrect", &R::unenabledbuttonrect, gdi::Rect{}, SkinPlace::Absolute, "buttonrect"},
  };
  return keys;
}

// The shared up and down button keys are spliced in after trackarea, read RelativeToSkin.
// thumboffset1 and thumboffset2 are the start and end insets of thumbrect. The thumb and the glyph
// each have active and down rectangles tied to their base key.
std::span<const SkinKey<TbsDataSkinScrollBarControl>> TbsDataSkinScrollBarControl::OwnKeys() {
  using R = TbsDataSkinScrollBarControl;
  static const SkinKeyList<R> keys = {
      {"trackarea", &R::trackarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      SkinUpDownButtonFields::Keys(SkinPlace::RelativeToSkin),
      {"thumbrect", &R::thumbrect},
      {"activethumbrect", &R::activethumbrect, gdi::Rect{}, SkinPlace::Absolute, "thumbrect"},
      {"downthumbrect", &R::downthumbrect, gdi::Rect{}, SkinPlace::Absolute, "thumbrect"},
      {"thumboffset1", &R::thumboffset1, 0, SkinPlace::InsetFromStart, "thumbrect"},
      {"thumboffset2", &R::thumboffset2, 0, SkinPlace::InsetFromEnd, "thumbrect"},
      {"glyphrect", &R::glyphrect},
      {"activeglyphrect", &R::activeglyphrect, gdi::Rect{}, SkinPlace::Absolute, "glyphrect"},
      {"downglyphrect", &R::downglyphrect, gdi::Rect{}, SkinPlace::Absolute, "glyphrect"},
  };
  return keys;
}

// The edit's state image and font colours, with the shared up-down buttons, read RelativeToSkin,
// in place of a drop button.
std::span<const SkinKey<TbsDataSkinSpinEditControl>> TbsDataSkinSpinEditControl::OwnKeys() {
  using R = TbsDataSkinSpinEditControl;
  static const SkinKeyList<R> keys = {
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      SkinFontFields::Keys(),
      {"activefontcolor", &R::activefontcolor},
      {"disabledfontcolor", &R::disabledfontcolor},
      SkinUpDownButtonFields::Keys(SkinPlace::RelativeToSkin),
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinScrollBoxControl>> TbsDataSkinScrollBoxControl::OwnKeys() {
  using R = TbsDataSkinScrollBoxControl;
  static const SkinKey<R> keys[] = {
      {"bgpictureindex", &R::bgpictureindex, -1},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinTreeView>> TbsDataSkinTreeView::OwnKeys() {
  using R = TbsDataSkinTreeView;
  static const SkinKeyList<R> keys = {
      SkinFontFields::Keys(),
      {"bgcolor", &R::bgcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinBevel>> TbsDataSkinBevel::OwnKeys() {
  using R = TbsDataSkinBevel;
  static const SkinKey<R> keys[] = {
      {"lightcolor", &R::lightcolor},
      {"darkcolor", &R::darkcolor},
  };
  return keys;
}

// edgesize is read as a Length with default 0. The ruler and thumb rectangles take SkinKey's own
// defaults.
std::span<const SkinKey<TbsDataSkinSlider>> TbsDataSkinSlider::OwnKeys() {
  using R = TbsDataSkinSlider;
  static const SkinKey<R> keys[] = {
      {"bgcolor", &R::bgcolor},
      {"hrulerrect", &R::hrulerrect},
      {"hthumbrect", &R::hthumbrect},
      {"vrulerrect", &R::vrulerrect},
      {"vthumbrect", &R::vthumbrect},
      {"edgesize", &R::edgesize, 0, SkinPlace::Length},
      {"pointscolor", &R::pointscolor},
  };
  return keys;
}

// bgcolor alone takes SkinKey's own default; the five grid and selection colours default to
// kPlatformColor.
std::span<const SkinKey<TbsDataSkinListView>> TbsDataSkinListView::OwnKeys() {
  using R = TbsDataSkinListView;
  static const SkinKeyList<R> keys = {
      SkinFontFields::Keys(),
      {"bgcolor", &R::bgcolor},
      {"gridcolor", &R::gridcolor, kPlatformColor},
      {"selectioncolor", &R::selectioncolor, kPlatformColor},
      {"selectionfontcolor", &R::selectionfontcolor, kPlatformColor},
      {"inactiveselectioncolor", &R::inactiveselectioncolor, kPlatformColor},
      {"inactiveselectionfontcolor", &R::inactiveselectionfontcolor, kPlatformColor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinRichEdit>> TbsDataSkinRichEdit::OwnKeys() {
  using R = TbsDataSkinRichEdit;
  static const SkinKeyList<R> keys = {
      SkinFontFields::Keys(),
      {"bgcolor", &R::bgcolor},
  };
  return keys;
}
// The order matters. Clearing before the base reader would let the description's values for these
// five members come back. Cleared afterwards, an up-down record never keeps corner points or a
// client rectangle from its description.
void TbsDataSkinUpDownControl::ReadFromDescription(const TbsSkinDescription& d) {
  SkinKeyed::ReadFromDescription(d);
  lefttoppoint = righttoppoint = leftbottompoint = rightbottompoint = gdi::Point{};
  clientrect = gdi::Rect{};
}

namespace {

using ControlType = SkinRecordType<TbsDataSkinControl>;

// Every control look the format knows: the type word of a [SKINCONTROLS] entry and its class.
constexpr SkinRecordTypeTable kControlTypes{std::to_array<ControlType>({
    ControlType::Of<TbsDataSkinPanelControl>("panel"),
    ControlType::Of<TbsDataSkinExPanelControl>("expanel"),
    ControlType::Of<TbsDataSkinButtonControl>("button"),
    ControlType::Of<TbsDataSkinMenuButtonControl>("menubutton"),
    ControlType::Of<TbsDataSkinCheckRadioControl>("checkradio"),
    ControlType::Of<TbsDataSkinGaugeControl>("gauge"),
    ControlType::Of<TbsDataSkinSplitterControl>("splitter"),
    ControlType::Of<TbsDataSkinTrackBarControl>("trackbar"),
    ControlType::Of<TbsDataSkinLabelControl>("label"),
    ControlType::Of<TbsDataSkinStdLabelControl>("stdlabel"),
    ControlType::Of<TbsDataSkinUpDownControl>("updown"),
    ControlType::Of<TbsDataSkinGridControl>("grid"),
    ControlType::Of<TbsDataSkinTabControl>("tab"),
    ControlType::Of<TbsDataSkinMainMenuBar>("mainmenubar"),
    ControlType::Of<TbsDataSkinControlBar>("controlbar"),
    ControlType::Of<TbsDataSkinEditControl>("edit"),
    ControlType::Of<TbsDataSkinMemoControl>("memo"),
    ControlType::Of<TbsDataSkinListBox>("listbox"),
    ControlType::Of<TbsDataSkinCheckListBox>("checklistbox"),
    ControlType::Of<TbsDataSkinComboBox>("combobox"),
    ControlType::Of<TbsDataSkinScrollBarControl>("scrollbar"),
    ControlType::Of<TbsDataSkinSpinEditControl>("spinedit"),
    ControlType::Of<TbsDataSkinScrollBoxControl>("scrollbox"),
    ControlType::Of<TbsDataSkinTreeView>("treeview"),
    ControlType::Of<TbsDataSkinBevel>("bevel"),
    ControlType::Of<TbsDataSkinSlider>("slider"),
    ControlType::Of<TbsDataSkinListView>("listview"),
    ControlType::Of<TbsDataSkinRichEdit>("richedit"),
})};
// Evaluated at compile time over the whole table: if WordsAreDistinct() is false for it, the build
// stops.
static_assert(kControlTypes.WordsAreDistinct());

}  // namespace

std::unique_ptr<TbsDataSkinControl> CreateSkinControlRecord(std::string_view typeWord,
                                                            std::string recordName) {
  // Hands the type word and the moved record name to kControlTypes, the same table
  // SkinControlTypeWords lists.
  return kControlTypes.Create(typeWord, std::move(recordName));
}

// The words come from the same compile-time table that CreateSkinControlRecord uses, so the two
// cannot disagree.
std::span<const std::string_view> SkinControlTypeWords() { return kControlTypes.Words(); }

}  // namespace skin
