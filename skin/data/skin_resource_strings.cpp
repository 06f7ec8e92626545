/*
 * Supplies the default name=text lines and builds each TbsResourceStrData with its own copy of
 * them in ResStrings. Editing ResStrings therefore never changes the defaults or another instance.
 * On destruction the component calls ResourceStrDataRemoved on each TbsSkinData in referrers_, a
 * private list that only this class and its friend TbsSkinData can change. LookupString compares
 * names after lowering both sides, and the first matching line wins.
 */
#include "skin/data/skin_resource_strings.h"

#include "skin/data/skin_data.h"
#include "skin/data/skin_description.h"

namespace skin {

const std::vector<std::string>& TbsResourceStrData::DefaultStrings() {
  // A function-local static is built once, on the first call, and the same vector is returned to
  // every caller afterwards; C++ makes that first initialization thread-safe.
  static const std::vector<std::string> lines = {
      "MI_MINCAPTION=Mi&nimize",
      "MI_MAXCAPTION=Ma&ximize",
      "MI_CLOSECAPTION=&Close",
      "MI_RESTORECAPTION=&Restore",
      "MI_MINTOTRAYCAPTION=Minimize to &Tray",
      "MI_ROLLUPCAPTION=Ro&llUp",
      "MINBUTTON_HINT=Minimize",
      "MAXBUTTON_HINT=Maximize",
      "CLOSEBUTTON_HINT=Close",
      "TRAYBUTTON_HINT=Minimize to Tray",
      "ROLLUPBUTTON_HINT=Roll Up",
      "MENUBUTTON_HINT=System menu",
      "EDIT_UNDO=Undo",
      "EDIT_COPY=Copy",
      "EDIT_CUT=Cut",
      "EDIT_PASTE=Paste",
      "EDIT_DELETE=Delete",
      "EDIT_SELECTALL=Select All",
      "MSG_BTN_YES=&Yes",
      "MSG_BTN_NO=&No",
      "MSG_BTN_OK=OK",
      "MSG_BTN_CANCEL=Cancel",
      "MSG_BTN_ABORT=&Abort",
      "MSG_BTN_RETRY=&Retry",
      "MSG_BTN_IGNORE=&Ignore",
      "MSG_BTN_ALL=&All",
      "MSG_BTN_NOTOALL=N&o to All",
      "MSG_BTN_YESTOALL=Yes to &All",
      "MSG_BTN_HELP=&Help",
      "MSG_BTN_OPEN=&Open",
      "MSG_BTN_SAVE=&Save",
      "MSG_BTN_CLOSE=Close",
      "MSG_BTN_BACK_HINT=Go To Last Folder Visited",
      "MSG_BTN_UP_HINT=Up One Level",
      "MSG_BTN_NEWFOLDER_HINT=Create New Folder",
      "MSG_BTN_VIEWMENU_HINT=View Menu",
      "MSG_BTN_STRETCH_HINT=Stretch",
      "MSG_FILENAME=File name:",
      "MSG_FILETYPE=File type:",
      "MSG_NEWFOLDER=New Folder",
      "MSG_LV_DETAILS=Details",
      "MSG_LV_ICON=Large icons",
      "MSG_LV_SMALLICON=Small icons",
      "MSG_LV_LIST=List",
      "MSG_PREVIEWSKIN=Preview",
      "MSG_PREVIEWBUTTON=Button",
      "MSG_CAP_WARNING=Warning",
      "MSG_CAP_ERROR=Error",
      "MSG_CAP_INFORMATION=Information",
      "MSG_CAP_CONFIRM=Confirm",
      "CALC_CAP=Calculator",
      "ERROR=Error",
      "COLORGRID_CAP=Basic colors",
      "CUSTOMCOLORGRID_CAP=Custom colors",
      "ADDCUSTOMCOLORBUTTON_CAP=Add to Custom Colors",
      "FONTDLG_COLOR=Color:",
      "FONTDLG_NAME=Name:",
      "FONTDLG_SIZE=Size:",
      "FONTDLG_HEIGHT=Height:",
      "FONTDLG_EXAMPLE=Example",
      "FONTDLG_STYLE=Style",
      "FONTDLG_SCRIPT=Script:",
      "DB_DELETE_QUESTION=Delete record?",
      "DB_MULTIPLEDELETE_QUESTION=Delete all selected records?",
      "NODISKINDRIVE=There is no disk in the drive, or the drive is not ready",
      "NOVALIDDRIVEID=Not a valid drive ID",
      "FLV_NAME=Name",
      "FLV_SIZE=Size",
      "FLV_TYPE=Type",
      "FLV_LOOKIN=Look in:",
      "FLV_MODIFIED=Modified",
      "FLV_ATTRIBUTES=Attributes",
      "FLV_DISKSIZE=Disk Size",
      "FLV_FREESPACE=Free Space",
      "PRNDLG_NAME=Name:",
      "PRNDLG_PRINTER=Printer",
      "PRNDLG_PROPERTIES=Properties...",
      "PRNDLG_TYPE=Type:",
      "PRNDLG_STATUS=Status:",
      "PRNDLG_WHERE=Where:",
      "PRNDLG_COMMENT=Comment:",
      "PRNDLG_PRINTRANGE=Print range",
      "PRNDLG_COPIES=Copies",
      "PRNDLG_NUMCOPIES=Number of copies:",
      "PRNDLG_COLLATE=Collate",
      "PRNDLG_ALL=All",
      "PRNDLG_PAGES=Pages",
      "PRNDLG_SELECTION=Selection",
      "PRNDLG_PRINTTOFILE=Print to file",
      "PRNDLG_FROM=from:",
      "PRNDLG_TO=to:",
      "PRNDLG_ORIENTATION=Orientation",
      "PRNDLG_PAPER=Paper",
      "PRNDLG_PORTRAIT=Portrait",
      "PRNDLG_LANDSCAPE=Landscape",
      "PRNDLG_SOURCE=Source:",
      "PRNDLG_SIZE=Size:",
      "PRNDLG_MARGINS=Margins (millimeters)",
      "PRNDLG_MARGINS_INCHES=Margins (inches)",
      "PRNDLG_LEFT=Left:",
      "PRNDLG_RIGHT=Right:",
      "PRNDLG_TOP=Top:",
      "PRNDLG_BOTTOM=Bottom:",
      "PRNDLG_WARNING=There are no printers in your system!",
      "FIND_NEXT=Find Next",
      "FIND_WHAT=Find what:",
      "FIND_DIRECTION=Direction",
      "FIND_DIRECTIONUP=Up",
      "FIND_DIRECTIONDOWN=Down",
      "FIND_MATCH_CASE=Match case",
      "FIND_MATCH_WHOLE_WORD_ONLY=Match whole word only",
      "FIND_REPLACE_WITH=Replace with:",
      "FIND_REPLACE=Replace",
      "FIND_REPLACE_All=Replace All",
      "FIND_REPLACE_CLOSE=Close",
  };
  return lines;
}

TbsResourceStrData::TbsResourceStrData(classlib::TComponent* owner)
    : classlib::TComponent(owner), ResStrings(DefaultStrings()) {}

TbsResourceStrData::~TbsResourceStrData() {
  // The loop runs over a copy of referrers_, so it stays valid even if ResourceStrDataRemoved adds
  // to or removes from referrers_ while it runs.
  for (TbsSkinData* referrer : std::vector<TbsSkinData*>(referrers_)) referrer->ResourceStrDataRemoved(this);
}

std::string TbsResourceStrData::LookupString(std::string_view name) const {
  // The wanted name is lowered once, and each line's name is lowered before it is compared. For
  // example, "closebutton_hint" matches "CLOSEBUTTON_HINT=Close" and returns "Close".
  const std::string wanted = TbsSkinDescription::Lower(name);
  for (const std::string& line : ResStrings) {
    // Only the first "=" splits a line, so the text may itself contain "=". A line starting with
    // "=" has an empty name and matches only an empty name.
    auto eq = line.find('=');
    // A line without "=" has no name and is skipped, not treated as a match.
    if (eq == std::string::npos) continue;
    if (TbsSkinDescription::Lower(std::string_view(line).substr(0, eq)) == wanted) return line.substr(eq + 1);
  }
  // The same empty result comes back for an unknown name and for a line whose text is empty, so a
  // caller cannot tell the two apart.
  return {};
}

}  // namespace skin
