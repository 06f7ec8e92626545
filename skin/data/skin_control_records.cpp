#include "skin/data/skin_control_records.h"

#include <array>

namespace skin {

std::span<const SkinKey<TbsDataSkinControl>> TbsDataSkinControl::OwnKeys() {
  using R = TbsDataSkinControl;
  static const SkinKey<R> keys[] = {
      {"pictureindex", &R::pictureindex, -1},
      {"maskpictureindex", &R::maskpictureindex, -1},
      {"skinrect", &R::skinrect},
  };
  return keys;
}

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

std::span<const SkinKey<TbsDataSkinPanelControl>> TbsDataSkinPanelControl::OwnKeys() {
  using R = TbsDataSkinPanelControl;
  static const SkinKey<R> keys[] = {
      {"bgpictureindex", &R::bgpictureindex, -1},
      {"captionrect", &R::captionrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"alignment", &R::alignment, taCenter},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"checkimagerect", &R::checkimagerect},
      {"uncheckimagerect", &R::uncheckimagerect},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinExPanelControl>> TbsDataSkinExPanelControl::OwnKeys() {
  using R = TbsDataSkinExPanelControl;
  static const SkinKey<R> keys[] = {
      {"rollhskinrect", &R::rollhskinrect},
      {"rollvskinrect", &R::rollvskinrect},
      {"rollleftoffset", &R::rollleftoffset},
      {"rollrightoffset", &R::rollrightoffset},
      {"rolltopoffset", &R::rolltopoffset},
      {"rollbottomoffset", &R::rollbottomoffset},
      {"rollvcaptionrect", &R::rollvcaptionrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"rollhcaptionrect", &R::rollhcaptionrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"closebuttonrect", &R::closebuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"closebuttonactiverect", &R::closebuttonactiverect},
      {"closebuttondownrect", &R::closebuttondownrect},
      {"hrollbuttonrect", &R::hrollbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"hrollbuttonactiverect", &R::hrollbuttonactiverect},
      {"hrollbuttondownrect", &R::hrollbuttondownrect},
      {"hrestorebuttonrect", &R::hrestorebuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"hrestorebuttonactiverect", &R::hrestorebuttonactiverect},
      {"hrestorebuttondownrect", &R::hrestorebuttondownrect},
      {"vrollbuttonrect", &R::vrollbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"vrollbuttonactiverect", &R::vrollbuttonactiverect},
      {"vrollbuttondownrect", &R::vrollbuttondownrect},
      {"vrestorebuttonrect", &R::vrestorebuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"vrestorebuttonactiverect", &R::vrestorebuttonactiverect},
      {"vrestorebuttondownrect", &R::vrestorebuttondownrect},
      {"captionrect", &R::captionrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinButtonControl>> TbsDataSkinButtonControl::OwnKeys() {
  using R = TbsDataSkinButtonControl;
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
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

std::span<const SkinKey<TbsDataSkinCheckRadioControl>> TbsDataSkinCheckRadioControl::OwnKeys() {
  using R = TbsDataSkinCheckRadioControl;
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"activefontcolor", &R::activefontcolor},
      {"unenabledfontcolor", &R::unenabledfontcolor},
      {"framefontcolor", &R::framefontcolor},
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"checkimagearea", &R::checkimagearea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"textarea", &R::textarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"checkimagerect", &R::checkimagerect},
      {"uncheckimagerect", &R::uncheckimagerect},
      {"activecheckimagerect", &R::activecheckimagerect},
      {"activeuncheckimagerect", &R::activeuncheckimagerect},
      {"unenabledcheckimagerect", &R::unenabledcheckimagerect},
      {"unenableduncheckimagerect", &R::unenableduncheckimagerect},
      {"morphing", &R::morphing},
      {"morphkind", &R::morphkind},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinGaugeControl>> TbsDataSkinGaugeControl::OwnKeys() {
  using R = TbsDataSkinGaugeControl;
  static const SkinKey<R> keys[] = {
      {"progressarea", &R::progressarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"progressrect", &R::progressrect},
      {"beginoffset", &R::beginoffset},
      {"endoffset", &R::endoffset},
      {"vertical", &R::vertical},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinTrackBarControl>> TbsDataSkinTrackBarControl::OwnKeys() {
  using R = TbsDataSkinTrackBarControl;
  static const SkinKey<R> keys[] = {
      {"trackarea", &R::trackarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"buttonrect", &R::buttonrect},
      {"activebuttonrect", &R::activebuttonrect},
      {"vertical", &R::vertical},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinLabelControl>> TbsDataSkinLabelControl::OwnKeys() {
  using R = TbsDataSkinLabelControl;
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinStdLabelControl>> TbsDataSkinStdLabelControl::OwnKeys() {
  using R = TbsDataSkinStdLabelControl;
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"activefontcolor", &R::activefontcolor, 16711680},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinUpDownControl>> TbsDataSkinUpDownControl::OwnKeys() {
  using R = TbsDataSkinUpDownControl;
  static const SkinKey<R> keys[] = {
      {"upbuttonrect", &R::upbuttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activeupbuttonrect", &R::activeupbuttonrect},
      {"downupbuttonrect", &R::downupbuttonrect},
      {"downbuttonrect", &R::downbuttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activedownbuttonrect", &R::activedownbuttonrect},
      {"downdownbuttonrect", &R::downdownbuttonrect},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinGridControl>> TbsDataSkinGridControl::OwnKeys() {
  using R = TbsDataSkinGridControl;
  static const SkinKey<R> keys[] = {
      {"fixedcellrect", &R::fixedcellrect},
      {"selectcellrect", &R::selectcellrect},
      {"focuscellrect", &R::focuscellrect},
      {"fixedcellleftoffset", &R::fixedcellleftoffset},
      {"fixedcellrightoffset", &R::fixedcellrightoffset},
      {"fixedcelltextrect", &R::fixedcelltextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"cellleftoffset", &R::cellleftoffset},
      {"cellrightoffset", &R::cellrightoffset},
      {"celltextrect", &R::celltextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"linescolor", &R::linescolor},
      {"bgcolor", &R::bgcolor},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"selectfontcolor", &R::selectfontcolor},
      {"focusfontcolor", &R::focusfontcolor},
      {"fixedfontname", &R::fixedfontname, "Arial"},
      {"fixedfontheight", &R::fixedfontheight, 14},
      {"fixedfontstyle", &R::fixedfontstyle},
      {"fixedfontcolor", &R::fixedfontcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinTabControl>> TbsDataSkinTabControl::OwnKeys() {
  using R = TbsDataSkinTabControl;
  static const SkinKey<R> keys[] = {
      {"tabrect", &R::tabrect},
      {"activetabrect", &R::activetabrect},
      {"focustabrect", &R::focustabrect},
      {"mouseintabrect", &R::mouseintabrect},
      {"clientrect", &R::clientrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"bgpictureindex", &R::bgpictureindex, -1},
      {"lefttoppoint", &R::lefttoppoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"righttoppoint", &R::righttoppoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"leftbottompoint", &R::leftbottompoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"rightbottompoint", &R::rightbottompoint, gdi::Point{}, SkinPlace::RelativeToSkin},
      {"tableftoffset", &R::tableftoffset},
      {"tabrightoffset", &R::tabrightoffset},
      {"tabsbgrect", &R::tabsbgrect},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"activefontcolor", &R::activefontcolor},
      {"focusfontcolor", &R::focusfontcolor},
      {"mouseinfontcolor", &R::mouseinfontcolor},
      {"updown", &R::updown},
  };
  return keys;
}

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

std::span<const SkinKey<TbsDataSkinControlBar>> TbsDataSkinControlBar::OwnKeys() {
  using R = TbsDataSkinControlBar;
  static const SkinKey<R> keys[] = {
      {"itemrect", &R::itemrect},
      {"bgpictureindex", &R::bgpictureindex, -1},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinEditControl>> TbsDataSkinEditControl::OwnKeys() {
  using R = TbsDataSkinEditControl;
  static const SkinKey<R> keys[] = {
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"disabledfontcolor", &R::disabledfontcolor},
      {"activefontcolor", &R::activefontcolor},
      {"buttonrect", &R::buttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activebuttonrect", &R::activebuttonrect},
      {"downbuttonrect", &R::downbuttonrect},
      {"unenabledbuttonrect", &R::unenabledbuttonrect},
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

std::span<const SkinKey<TbsDataSkinListBox>> TbsDataSkinListBox::OwnKeys() {
  using R = TbsDataSkinListBox;
  static const SkinKey<R> keys[] = {
      {"itemrect", &R::itemrect},
      {"activeitemrect", &R::activeitemrect},
      {"focusitemrect", &R::focusitemrect},
      {"itemleftoffset", &R::itemleftoffset},
      {"itemrightoffset", &R::itemrightoffset},
      {"itemtextrect", &R::itemtextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"activefontcolor", &R::activefontcolor},
      {"focusfontcolor", &R::focusfontcolor},
      {"captionrect", &R::captionrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"captionfontname", &R::captionfontname, "Arial"},
      {"captionfontheight", &R::captionfontheight, 14},
      {"captionfontstyle", &R::captionfontstyle},
      {"captionfontcolor", &R::captionfontcolor},
      {"upbuttonrect", &R::upbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"activeupbuttonrect", &R::activeupbuttonrect},
      {"downupbuttonrect", &R::downupbuttonrect},
      {"downbuttonrect", &R::downbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"activedownbuttonrect", &R::activedownbuttonrect},
      {"downdownbuttonrect", &R::downdownbuttonrect},
      {"checkbuttonrect", &R::checkbuttonrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"activecheckbuttonrect", &R::activecheckbuttonrect},
      {"downcheckbuttonrect", &R::downcheckbuttonrect},
      {"vscrollbarname", &R::vscrollbarname, "vscrollbar"},
      {"hscrollbarname", &R::hscrollbarname, "hscrollbar"},
      {"bothhscrollbarname", &R::bothhscrollbarname, "bothhscrollbar"},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinCheckListBox>> TbsDataSkinCheckListBox::OwnKeys() {
  using R = TbsDataSkinCheckListBox;
  static const SkinKey<R> keys[] = {
      {"itemcheckrect", &R::itemcheckrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"checkimagerect", &R::checkimagerect},
      {"uncheckimagerect", &R::uncheckimagerect},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinComboBox>> TbsDataSkinComboBox::OwnKeys() {
  using R = TbsDataSkinComboBox;
  static const SkinKey<R> keys[] = {
      {"itemrect", &R::itemrect},
      {"focusitemrect", &R::focusitemrect},
      {"itemleftoffset", &R::itemleftoffset},
      {"itemrightoffset", &R::itemrightoffset},
      {"itemtextrect", &R::itemtextrect, gdi::Rect{}, SkinPlace::NotInPicture},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"focusfontcolor", &R::focusfontcolor},
      {"listboxname", &R::listboxname},
      {"buttonrect", &R::buttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activebuttonrect", &R::activebuttonrect},
      {"downbuttonrect", &R::downbuttonrect},
      {"unenabledbuttonrect", &R::unenabledbuttonrect},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinScrollBarControl>> TbsDataSkinScrollBarControl::OwnKeys() {
  using R = TbsDataSkinScrollBarControl;
  static const SkinKey<R> keys[] = {
      {"trackarea", &R::trackarea, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"upbuttonrect", &R::upbuttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activeupbuttonrect", &R::activeupbuttonrect},
      {"downupbuttonrect", &R::downupbuttonrect},
      {"downbuttonrect", &R::downbuttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activedownbuttonrect", &R::activedownbuttonrect},
      {"downdownbuttonrect", &R::downdownbuttonrect},
      {"thumbrect", &R::thumbrect},
      {"activethumbrect", &R::activethumbrect},
      {"downthumbrect", &R::downthumbrect},
      {"thumboffset1", &R::thumboffset1},
      {"thumboffset2", &R::thumboffset2},
      {"glyphrect", &R::glyphrect},
      {"activeglyphrect", &R::activeglyphrect},
      {"downglyphrect", &R::downglyphrect},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinSpinEditControl>> TbsDataSkinSpinEditControl::OwnKeys() {
  using R = TbsDataSkinSpinEditControl;
  static const SkinKey<R> keys[] = {
      {"activeskinrect", &R::activeskinrect, gdi::Rect{}, SkinPlace::StateImage},
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"activefontcolor", &R::activefontcolor},
      {"disabledfontcolor", &R::disabledfontcolor},
      {"upbuttonrect", &R::upbuttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activeupbuttonrect", &R::activeupbuttonrect},
      {"downupbuttonrect", &R::downupbuttonrect},
      {"downbuttonrect", &R::downbuttonrect, gdi::Rect{}, SkinPlace::RelativeToSkin},
      {"activedownbuttonrect", &R::activedownbuttonrect},
      {"downdownbuttonrect", &R::downdownbuttonrect},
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
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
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

std::span<const SkinKey<TbsDataSkinSlider>> TbsDataSkinSlider::OwnKeys() {
  using R = TbsDataSkinSlider;
  static const SkinKey<R> keys[] = {
      {"bgcolor", &R::bgcolor},
      {"hrulerrect", &R::hrulerrect},
      {"hthumbrect", &R::hthumbrect},
      {"vrulerrect", &R::vrulerrect},
      {"vthumbrect", &R::vthumbrect},
      {"edgesize", &R::edgesize},
      {"pointscolor", &R::pointscolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinListView>> TbsDataSkinListView::OwnKeys() {
  using R = TbsDataSkinListView;
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"bgcolor", &R::bgcolor},
  };
  return keys;
}

std::span<const SkinKey<TbsDataSkinRichEdit>> TbsDataSkinRichEdit::OwnKeys() {
  using R = TbsDataSkinRichEdit;
  static const SkinKey<R> keys[] = {
      {"fontname", &R::fontname, "Arial"},
      {"fontheight", &R::fontheight, 14},
      {"fontstyle", &R::fontstyle},
      {"fontcolor", &R::fontcolor},
      {"bgcolor", &R::bgcolor},
  };
  return keys;
}
void TbsDataSkinUpDownControl::ReadFromDescription(const TbsSkinDescription& d) {
  SkinKeyed::ReadFromDescription(d);
  lefttoppoint = righttoppoint = leftbottompoint = rightbottompoint = gdi::Point{};
  clientrect = gdi::Rect{};
}

namespace {

struct ControlType {
  std::string_view word;
  std::unique_ptr<TbsDataSkinControl> (*create)(std::string name);
};

template <class R>
std::unique_ptr<TbsDataSkinControl> Make(std::string name) {
  return std::make_unique<R>(std::move(name));
}

constexpr std::array<ControlType, 28> kControlTypes = {{
    {"panel", &Make<TbsDataSkinPanelControl>},
    {"expanel", &Make<TbsDataSkinExPanelControl>},
    {"button", &Make<TbsDataSkinButtonControl>},
    {"menubutton", &Make<TbsDataSkinMenuButtonControl>},
    {"checkradio", &Make<TbsDataSkinCheckRadioControl>},
    {"gauge", &Make<TbsDataSkinGaugeControl>},
    {"splitter", &Make<TbsDataSkinSplitterControl>},
    {"trackbar", &Make<TbsDataSkinTrackBarControl>},
    {"label", &Make<TbsDataSkinLabelControl>},
    {"stdlabel", &Make<TbsDataSkinStdLabelControl>},
    {"updown", &Make<TbsDataSkinUpDownControl>},
    {"grid", &Make<TbsDataSkinGridControl>},
    {"tab", &Make<TbsDataSkinTabControl>},
    {"mainmenubar", &Make<TbsDataSkinMainMenuBar>},
    {"controlbar", &Make<TbsDataSkinControlBar>},
    {"edit", &Make<TbsDataSkinEditControl>},
    {"memo", &Make<TbsDataSkinMemoControl>},
    {"listbox", &Make<TbsDataSkinListBox>},
    {"checklistbox", &Make<TbsDataSkinCheckListBox>},
    {"combobox", &Make<TbsDataSkinComboBox>},
    {"scrollbar", &Make<TbsDataSkinScrollBarControl>},
    {"spinedit", &Make<TbsDataSkinSpinEditControl>},
    {"scrollbox", &Make<TbsDataSkinScrollBoxControl>},
    {"treeview", &Make<TbsDataSkinTreeView>},
    {"bevel", &Make<TbsDataSkinBevel>},
    {"slider", &Make<TbsDataSkinSlider>},
    {"listview", &Make<TbsDataSkinListView>},
    {"richedit", &Make<TbsDataSkinRichEdit>},
}};

constexpr std::array<std::string_view, 28> kControlTypeWords = [] {
  std::array<std::string_view, 28> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = kControlTypes[i].word;
  return words;
}();

}  // namespace

std::unique_ptr<TbsDataSkinControl> CreateSkinControlRecord(std::string_view typeWord, std::string recordName) {
  for (const ControlType& type : kControlTypes) {
    if (type.word == typeWord) return type.create(std::move(recordName));
  }
  return nullptr;
}

std::span<const std::string_view> SkinControlTypeWords() { return kControlTypeWords; }

}  // namespace skin
