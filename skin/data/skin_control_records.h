// The records of the [SKINCONTROLS] list: one look per control name, each reading the section
// named by its RecordName. A descendant reads its parent's keys first, then its own (see
// skin_record_keys.h). Rectangles of state images ("activeskinrect", "downskinrect", ...) are
// absolute picture coordinates; corner points, "clientrect" and the button areas are relative to
// the top-left corner of "skinrect".
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "skin/data/skin_font_fields.h"
#include "skin/data/skin_record_keys.h"

namespace skin {

// The two buttons of a control that steps up and down (an up-down, a scroll bar, a spin edit, a
// list box's caption): each button's rectangle and its hot and pressed looks, as one group of
// keys (see SkinKeyList). Where the two button rectangles lie depends on the control.
struct SkinUpDownButtonFields {
  // The group's keys, the two button rectangles at buttonsPlace (RelativeToSkin or NotInPicture).
  static std::span<const SkinKey<SkinUpDownButtonFields>> Keys(SkinPlace buttonsPlace);

  // The up button's three looks, followed by the down button's three. In each triple the plain
  // rectangle comes first, then active, then down.
  gdi::Rect upbuttonrect;
  gdi::Rect activeupbuttonrect;
  gdi::Rect downupbuttonrect;
  gdi::Rect downbuttonrect;
  gdi::Rect activedownbuttonrect;
  gdi::Rect downdownbuttonrect;
};

// Base of every [SKINCONTROLS] record: the picture holding the control's images and its normal image.
class TbsDataSkinControl : public SkinKeyed<TbsDataSkinControl, TbsSkinRecord> {
 public:
  using SkinKeyed::SkinKeyed;
  // Every record class in this header declares its own kClassName beside OwnKeys, so each
  // descendant's name hides the one it inherits.
  static constexpr std::string_view kClassName = "TbsDataSkinControl";
  // Only the keys this class adds. The parent's keys come from the parent's own OwnKeys and are
  // read before these, so a descendant's value for a shared key is the one that stays.
  static std::span<const SkinKey<TbsDataSkinControl>> OwnKeys();

  // Starts at -1 and keeps it unless the section gives the key, as with maskpictureindex below.
  int pictureindex = -1;
  int maskpictureindex = -1;
  // Origin for the relative coordinates of every descendant. For example, if skinrect's top-left
  // is 100,50 and clientrect starts at 5,20, the client area begins at picture point 105,70.
  gdi::Rect skinrect;
};

// Adds the resizing geometry of the image, relative to the top-left corner of skinrect; a point
// 0,0 means that zone is not used.
class TbsDataSkinCustomControl : public SkinKeyed<TbsDataSkinCustomControl, TbsDataSkinControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinCustomControl";
  static std::span<const SkinKey<TbsDataSkinCustomControl>> OwnKeys();

  // Each corner point is an offset from skinrect's top-left, not a picture point. 0,0 is the
  // default, so a corner is unused until the section names it.
  gdi::Point lefttoppoint;
  gdi::Point righttoppoint;
  gdi::Point leftbottompoint;
  gdi::Point rightbottompoint;
  // Relative to skinrect, like the corner points. TbsDataSkinUpDownControl clears it after
  // reading.
  gdi::Rect clientrect;
};

// Adds the panel's background picture, caption and check images on top of the resizing geometry.
// Its font comes through SkinFontFields, a second base outside the key chain.
class TbsDataSkinPanelControl : public SkinKeyed<TbsDataSkinPanelControl, TbsDataSkinCustomControl>,
                                public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinPanelControl";
  static std::span<const SkinKey<TbsDataSkinPanelControl>> OwnKeys();

  // A picture index separate from pictureindex, and -1 by default like it.
  int bgpictureindex = -1;
  gdi::Rect captionrect;
  TAlignment alignment = taCenter;
  gdi::Rect checkimagerect;
  gdi::Rect uncheckimagerect;
};

// A sibling of TbsDataSkinPanelControl, not a descendant. None of that panel's fields are
// inherited, which is why it declares its own captionrect.
class TbsDataSkinExPanelControl : public SkinKeyed<TbsDataSkinExPanelControl, TbsDataSkinCustomControl>,
                                  public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinExPanelControl";
  static std::span<const SkinKey<TbsDataSkinExPanelControl>> OwnKeys();

  // Looks for the rolled-up state, one horizontal and one vertical. Each has its own four roll
  // offsets and caption rectangle below.
  gdi::Rect rollhskinrect;
  gdi::Rect rollvskinrect;
  int rollleftoffset = 0;
  int rollrightoffset = 0;
  int rolltopoffset = 0;
  int rollbottomoffset = 0;
  gdi::Rect rollvcaptionrect;
  gdi::Rect rollhcaptionrect;
  // Each button of this panel comes as a normal, active and down look. That is three rectangles
  // for close and for each horizontal or vertical roll and restore button.
  gdi::Rect closebuttonrect;
  gdi::Rect closebuttonactiverect;
  gdi::Rect closebuttondownrect;
  gdi::Rect hrollbuttonrect;
  gdi::Rect hrollbuttonactiverect;
  gdi::Rect hrollbuttondownrect;
  gdi::Rect hrestorebuttonrect;
  gdi::Rect hrestorebuttonactiverect;
  gdi::Rect hrestorebuttondownrect;
  gdi::Rect vrollbuttonrect;
  gdi::Rect vrollbuttonactiverect;
  gdi::Rect vrollbuttondownrect;
  gdi::Rect vrestorebuttonrect;
  gdi::Rect vrestorebuttonactiverect;
  gdi::Rect vrestorebuttondownrect;
  gdi::Rect captionrect;
};

// Adds the hot, pressed and disabled looks and their font colours, plus morphing. The normal look
// and font colour are skinrect and the SkinFontFields font.
class TbsDataSkinButtonControl : public SkinKeyed<TbsDataSkinButtonControl, TbsDataSkinCustomControl>,
                                 public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinButtonControl";
  static std::span<const SkinKey<TbsDataSkinButtonControl>> OwnKeys();

  gdi::Color activefontcolor = 0;
  gdi::Color downfontcolor = 0;
  gdi::Color disabledfontcolor = 0;
  gdi::Rect activeskinrect;
  gdi::Rect downskinrect;
  gdi::Rect disabledskinrect;
  // morphkind starts at mkDefault, whether or not morphing is set.
  bool morphing = false;
  TbsSkinMorphKind morphkind = mkDefault;
};

// Reads keys in the order TbsDataSkinControl, TbsDataSkinCustomControl, TbsDataSkinButtonControl,
// then its own. It therefore has all button looks plus trackbuttonrect.
class TbsDataSkinMenuButtonControl
    : public SkinKeyed<TbsDataSkinMenuButtonControl, TbsDataSkinButtonControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinMenuButtonControl";
  static std::span<const SkinKey<TbsDataSkinMenuButtonControl>> OwnKeys();

  gdi::Rect trackbuttonrect;
};

// A separate line from TbsDataSkinButtonControl. Its looks pair each check state with a normal,
// active and unenabled rectangle, and checkimagearea and textarea split the control.
class TbsDataSkinCheckRadioControl : public SkinKeyed<TbsDataSkinCheckRadioControl, TbsDataSkinCustomControl>,
                                     public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinCheckRadioControl";
  static std::span<const SkinKey<TbsDataSkinCheckRadioControl>> OwnKeys();

  gdi::Color activefontcolor = 0;
  gdi::Color unenabledfontcolor = 0;
  gdi::Color framefontcolor = 0;
  gdi::Rect activeskinrect;
  gdi::Rect checkimagearea;
  gdi::Rect textarea;
  gdi::Rect checkimagerect;
  gdi::Rect uncheckimagerect;
  gdi::Rect activecheckimagerect;
  gdi::Rect activeuncheckimagerect;
  gdi::Rect unenabledcheckimagerect;
  gdi::Rect unenableduncheckimagerect;
  bool morphing = false;
  TbsSkinMorphKind morphkind = mkDefault;
};

// Adds the progress geometry. vertical starts false, so a section that omits it gets a horizontal
// gauge.
class TbsDataSkinGaugeControl : public SkinKeyed<TbsDataSkinGaugeControl, TbsDataSkinCustomControl>,
                                public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinGaugeControl";
  static std::span<const SkinKey<TbsDataSkinGaugeControl>> OwnKeys();

  // progressarea is where progress is drawn, and progressrect is the image drawn there.
  // beginoffset and endoffset default to 0.
  gdi::Rect progressarea;
  gdi::Rect progressrect;
  int beginoffset = 0;
  int endoffset = 0;
  bool vertical = false;
};

class TbsDataSkinSplitterControl : public SkinKeyed<TbsDataSkinSplitterControl, TbsDataSkinCustomControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinSplitterControl";
  // Adds no keys. Its section is read only for the TbsDataSkinControl and TbsDataSkinCustomControl
  // keys.
  static std::span<const SkinKey<TbsDataSkinSplitterControl>> OwnKeys() { return {}; }
};

// Adds the track and a button with a normal and an active look. There is no pressed look.
class TbsDataSkinTrackBarControl : public SkinKeyed<TbsDataSkinTrackBarControl, TbsDataSkinCustomControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinTrackBarControl";
  static std::span<const SkinKey<TbsDataSkinTrackBarControl>> OwnKeys();

  gdi::Rect trackarea;
  gdi::Rect buttonrect;
  gdi::Rect activebuttonrect;
  bool vertical = false;
};

// Declares no fields of its own. Any keys from its OwnKeys fill inherited fields or the
// SkinFontFields base.
class TbsDataSkinLabelControl : public SkinKeyed<TbsDataSkinLabelControl, TbsDataSkinCustomControl>,
                                public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinLabelControl";
  static std::span<const SkinKey<TbsDataSkinLabelControl>> OwnKeys();
};

// Derives from TbsDataSkinControl directly, so it has no corner points or clientrect, only the
// picture, skinrect and font fields.
class TbsDataSkinStdLabelControl : public SkinKeyed<TbsDataSkinStdLabelControl, TbsDataSkinControl>,
                                   public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinStdLabelControl";
  static std::span<const SkinKey<TbsDataSkinStdLabelControl>> OwnKeys();

  // Unlike the other activefontcolor fields, which start at 0, this one has a nonzero default.
  gdi::Color activefontcolor = 16711680;
};

// After reading, its corner points are 0,0 and its clientrect null whatever the section says.
class TbsDataSkinUpDownControl : public SkinKeyed<TbsDataSkinUpDownControl, TbsDataSkinCustomControl>,
                                 public SkinUpDownButtonFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinUpDownControl";
  static std::span<const SkinKey<TbsDataSkinUpDownControl>> OwnKeys();
  // Reads the section through the inherited chain and then resets the resizing geometry. With
  // every corner point 0,0, no resizing zone of TbsDataSkinCustomControl applies to an up-down.
  void ReadFromDescription(const TbsSkinDescription& d) override;
};

// Derives from TbsDataSkinControl, so it has no resizing geometry. Cells use their own rectangles,
// left and right offsets and text rectangles.
class TbsDataSkinGridControl : public SkinKeyed<TbsDataSkinGridControl, TbsDataSkinControl>,
                               public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinGridControl";
  static std::span<const SkinKey<TbsDataSkinGridControl>> OwnKeys();

  gdi::Rect fixedcellrect;
  gdi::Rect selectcellrect;
  gdi::Rect focuscellrect;
  int fixedcellleftoffset = 0;
  int fixedcellrightoffset = 0;
  gdi::Rect fixedcelltextrect;
  int cellleftoffset = 0;
  int cellrightoffset = 0;
  gdi::Rect celltextrect;
  gdi::Color linescolor = 0;
  gdi::Color bgcolor = 0;
  gdi::Color selectfontcolor = 0;
  gdi::Color focusfontcolor = 0;
  // A second font, set apart from the SkinFontFields one, for the fixed cells. It defaults to
  // Arial at height 14 when the section leaves it out.
  std::string fixedfontname = "Arial";
  int fixedfontheight = 14;
  TFontStyles fixedfontstyle;
  gdi::Color fixedfontcolor = 0;
};

// Derives from TbsDataSkinControl, yet declares its own clientrect and corner points. These are
// this class's fields, not the ones TbsDataSkinCustomControl reads.
class TbsDataSkinTabControl : public SkinKeyed<TbsDataSkinTabControl, TbsDataSkinControl>,
                              public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinTabControl";
  static std::span<const SkinKey<TbsDataSkinTabControl>> OwnKeys();

  // Four tab looks: normal, active, focus and mouse-in. activefontcolor, focusfontcolor and
  // mouseinfontcolor pair with the last three.
  gdi::Rect tabrect;
  gdi::Rect activetabrect;
  gdi::Rect focustabrect;
  gdi::Rect mouseintabrect;
  gdi::Rect clientrect;
  int bgpictureindex = -1;
  gdi::Point lefttoppoint;
  gdi::Point righttoppoint;
  gdi::Point leftbottompoint;
  gdi::Point rightbottompoint;
  int tableftoffset = 0;
  int tabrightoffset = 0;
  gdi::Rect tabsbgrect;
  gdi::Color activefontcolor = 0;
  gdi::Color focusfontcolor = 0;
  gdi::Color mouseinfontcolor = 0;
  // Empty unless the section gives a value.
  std::string updown;
};

// Besides the inherited picture fields, holds the items area, five strings that are empty by
// default, and two track-mark colours.
class TbsDataSkinMainMenuBar : public SkinKeyed<TbsDataSkinMainMenuBar, TbsDataSkinControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinMainMenuBar";
  static std::span<const SkinKey<TbsDataSkinMainMenuBar>> OwnKeys();

  gdi::Rect itemsrect;
  std::string menubaritem;
  std::string closebutton;
  std::string minbutton;
  std::string maxbutton;
  std::string sysmenubutton;
  gdi::Color trackmarkcolor = 0;
  gdi::Color trackmarkactivecolor = 0;
};

// Adds itemrect and a background picture index, which starts at -1.
class TbsDataSkinControlBar : public SkinKeyed<TbsDataSkinControlBar, TbsDataSkinCustomControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinControlBar";
  static std::span<const SkinKey<TbsDataSkinControlBar>> OwnKeys();

  gdi::Rect itemrect;
  int bgpictureindex = -1;
};

// Adds an active look and a button with normal, active, down and unenabled looks.
class TbsDataSkinEditControl : public SkinKeyed<TbsDataSkinEditControl, TbsDataSkinCustomControl>,
                               public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinEditControl";
  static std::span<const SkinKey<TbsDataSkinEditControl>> OwnKeys();

  gdi::Rect activeskinrect;
  gdi::Color disabledfontcolor = 0;
  gdi::Color activefontcolor = 0;
  gdi::Rect buttonrect;
  gdi::Rect activebuttonrect;
  gdi::Rect downbuttonrect;
  gdi::Rect unenabledbuttonrect;
};

// Inherits every edit field, including the button looks, and adds background colours for the
// normal and active states.
class TbsDataSkinMemoControl : public SkinKeyed<TbsDataSkinMemoControl, TbsDataSkinEditControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinMemoControl";
  static std::span<const SkinKey<TbsDataSkinMemoControl>> OwnKeys();

  gdi::Color bgcolor = 0;
  gdi::Color activebgcolor = 0;
};

// Combines three bases. SkinUpDownButtonFields supplies the caption's two buttons, which sit apart
// from checkbuttonrect and its active and down looks.
class TbsDataSkinListBox : public SkinKeyed<TbsDataSkinListBox, TbsDataSkinCustomControl>,
                           public SkinUpDownButtonFields,
                           public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinListBox";
  static std::span<const SkinKey<TbsDataSkinListBox>> OwnKeys();

  gdi::Rect itemrect;
  gdi::Rect activeitemrect;
  gdi::Rect focusitemrect;
  int itemleftoffset = 0;
  int itemrightoffset = 0;
  gdi::Rect itemtextrect;
  gdi::Color activefontcolor = 0;
  gdi::Color focusfontcolor = 0;
  gdi::Rect captionrect;
  // A font for the caption that is separate from the SkinFontFields font. It defaults to Arial at
  // height 14.
  std::string captionfontname = "Arial";
  int captionfontheight = 14;
  TFontStyles captionfontstyle;
  gdi::Color captionfontcolor = 0;
  gdi::Rect checkbuttonrect;
  gdi::Rect activecheckbuttonrect;
  gdi::Rect downcheckbuttonrect;
  // Non-empty defaults, kept whenever the section leaves these keys out.
  std::string vscrollbarname = "vscrollbar";
  std::string hscrollbarname = "hscrollbar";
  std::string bothhscrollbarname = "bothhscrollbar";
};

// Adds the per-item check area and the checked and unchecked images to every list box field.
class TbsDataSkinCheckListBox : public SkinKeyed<TbsDataSkinCheckListBox, TbsDataSkinListBox> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinCheckListBox";
  static std::span<const SkinKey<TbsDataSkinCheckListBox>> OwnKeys();

  gdi::Rect itemcheckrect;
  gdi::Rect checkimagerect;
  gdi::Rect uncheckimagerect;
};

// Has no SkinUpDownButtonFields. Its drop button uses four looks of its own, and listboxname is
// empty by default.
class TbsDataSkinComboBox : public SkinKeyed<TbsDataSkinComboBox, TbsDataSkinCustomControl>,
                            public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinComboBox";
  static std::span<const SkinKey<TbsDataSkinComboBox>> OwnKeys();

  gdi::Rect itemrect;
  gdi::Rect focusitemrect;
  int itemleftoffset = 0;
  int itemrightoffset = 0;
  gdi::Rect itemtextrect;
  gdi::Color focusfontcolor = 0;
  std::string listboxname;
  gdi::Rect buttonrect;
  gdi::Rect activebuttonrect;
  gdi::Rect downbuttonrect;
  gdi::Rect unenabledbuttonrect;
};

// The two arrow buttons come from SkinUpDownButtonFields. The thumb has normal, active and down
// looks, and so does the glyph.
class TbsDataSkinScrollBarControl : public SkinKeyed<TbsDataSkinScrollBarControl, TbsDataSkinCustomControl>,
                                    public SkinUpDownButtonFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinScrollBarControl";
  static std::span<const SkinKey<TbsDataSkinScrollBarControl>> OwnKeys();

  gdi::Rect trackarea;
  gdi::Rect thumbrect;
  gdi::Rect activethumbrect;
  gdi::Rect downthumbrect;
  // Both thumb offsets default to 0.
  int thumboffset1 = 0;
  int thumboffset2 = 0;
  gdi::Rect glyphrect;
  gdi::Rect activeglyphrect;
  gdi::Rect downglyphrect;
};

// Combines the up-down buttons with an edit's active look and font colours.
class TbsDataSkinSpinEditControl : public SkinKeyed<TbsDataSkinSpinEditControl, TbsDataSkinCustomControl>,
                                   public SkinUpDownButtonFields,
                                   public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinSpinEditControl";
  static std::span<const SkinKey<TbsDataSkinSpinEditControl>> OwnKeys();

  gdi::Rect activeskinrect;
  gdi::Color activefontcolor = 0;
  gdi::Color disabledfontcolor = 0;
};

// Adds only a background picture index, which starts at -1 like pictureindex.
class TbsDataSkinScrollBoxControl : public SkinKeyed<TbsDataSkinScrollBoxControl, TbsDataSkinCustomControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinScrollBoxControl";
  static std::span<const SkinKey<TbsDataSkinScrollBoxControl>> OwnKeys();

  int bgpictureindex = -1;
};

// Adds only a background colour to the picture and font fields.
class TbsDataSkinTreeView : public SkinKeyed<TbsDataSkinTreeView, TbsDataSkinControl>, public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinTreeView";
  static std::span<const SkinKey<TbsDataSkinTreeView>> OwnKeys();

  gdi::Color bgcolor = 0;
};

class TbsDataSkinBevel : public SkinKeyed<TbsDataSkinBevel, TbsDataSkinControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinBevel";
  static std::span<const SkinKey<TbsDataSkinBevel>> OwnKeys();

  gdi::Color lightcolor = 0;
  gdi::Color darkcolor = 0;
};

// Holds a horizontal and a vertical ruler and thumb. edgesize and the colours start at 0.
class TbsDataSkinSlider : public SkinKeyed<TbsDataSkinSlider, TbsDataSkinControl> {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinSlider";
  static std::span<const SkinKey<TbsDataSkinSlider>> OwnKeys();

  gdi::Color bgcolor = 0;
  gdi::Rect hrulerrect;
  gdi::Rect hthumbrect;
  gdi::Rect vrulerrect;
  gdi::Rect vthumbrect;
  int edgesize = 0;
  gdi::Color pointscolor = 0;
};

// The value of an optional colour key that a skin leaves out: the platform's own colour is used.
inline constexpr gdi::Color kPlatformColor = 0x1FFFFFFF;

// Unlike the others, five of its colours start at kPlatformColor rather than 0.
class TbsDataSkinListView : public SkinKeyed<TbsDataSkinListView, TbsDataSkinControl>, public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinListView";
  static std::span<const SkinKey<TbsDataSkinListView>> OwnKeys();

  gdi::Color bgcolor = 0;
  // Optional: the grid lines and the selected rows (with the focus and without); a key the
  // skin leaves out keeps the platform's colour (kPlatformColor).
  gdi::Color gridcolor = kPlatformColor;
  gdi::Color selectioncolor = kPlatformColor;
  gdi::Color selectionfontcolor = kPlatformColor;
  gdi::Color inactiveselectioncolor = kPlatformColor;
  gdi::Color inactiveselectionfontcolor = kPlatformColor;
};

// Like TbsDataSkinTreeView, adds only bgcolor to the picture and font fields.
class TbsDataSkinRichEdit : public SkinKeyed<TbsDataSkinRichEdit, TbsDataSkinControl>, public SkinFontFields {
 public:
  using SkinKeyed::SkinKeyed;
  static constexpr std::string_view kClassName = "TbsDataSkinRichEdit";
  static std::span<const SkinKey<TbsDataSkinRichEdit>> OwnKeys();

  gdi::Color bgcolor = 0;
};
// The record class a [SKINCONTROLS] type word selects (exact match), or null for any other word.
std::unique_ptr<TbsDataSkinControl> CreateSkinControlRecord(std::string_view typeWord,
                                                            std::string recordName);
// Returns a span of type words. CreateSkinControlRecord matches a word exactly, so a word that
// differs only in case gets null.
std::span<const std::string_view> SkinControlTypeWords();

}  // namespace skin
