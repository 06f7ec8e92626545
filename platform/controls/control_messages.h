// Messages, styles, notification codes and structures of the native-like controls (edit,
// list view, column header), with the platform's well-known values so that code written
// against those controls, and the skinned controls that dress them, find the numbers they
// expect. Structures travel by address in lParam, as the windowing layer's do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/user/types.h"

namespace controls {

using user::DWORD;
using user::HWND;
using user::LPARAM;
using user::LRESULT;
using user::UINT;
using user::WPARAM;
using HDC = gdi::DeviceContext*;
// A brush handle: the address of a brush that outlives the message it answers (the parent
// of a control keeps its brushes, as it keeps brush objects on the platform). Null means
// "no answer": the control uses its default brush.
using HBRUSH = const gdi::Brush*;
// A font handle (WM_SETFONT, WM_GETFONT): the address of a font. A control copies the font
// it is given; WM_GETFONT answers the address of that copy.
using HFONT = const gdi::Font*;

// ---- class names ----
inline constexpr const char* kEditClass = "Edit";
inline constexpr const char* kListViewClass = "SysListView32";
inline constexpr const char* kHeaderClass = "SysHeader32";

// ---- WM_NOTIFY ----
struct NMHDR {
  HWND hwndFrom;
  std::uintptr_t idFrom = 0;
  UINT code = 0;
};
// Notification codes are small negative numbers carried as unsigned values.
constexpr UINT notifyCode(int code) { return UINT(code); }
inline constexpr UINT NM_CLICK = notifyCode(-2);
inline constexpr UINT NM_DBLCLK = notifyCode(-3);
inline constexpr UINT NM_RETURN = notifyCode(-4);
inline constexpr UINT NM_RCLICK = notifyCode(-5);
inline constexpr UINT NM_RDBLCLK = notifyCode(-6);
inline constexpr UINT NM_SETFOCUS = notifyCode(-7);
inline constexpr UINT NM_KILLFOCUS = notifyCode(-8);

// ---- scrolling (WM_HSCROLL / WM_VSCROLL codes, and the hidden scroll state) ----
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr WPARAM SB_LINEUP = 0;
inline constexpr WPARAM SB_LINELEFT = 0;
inline constexpr WPARAM SB_LINEDOWN = 1;
inline constexpr WPARAM SB_LINERIGHT = 1;
inline constexpr WPARAM SB_PAGEUP = 2;
inline constexpr WPARAM SB_PAGELEFT = 2;
inline constexpr WPARAM SB_PAGEDOWN = 3;
inline constexpr WPARAM SB_PAGERIGHT = 3;
inline constexpr WPARAM SB_THUMBPOSITION = 4;
inline constexpr WPARAM SB_THUMBTRACK = 5;
inline constexpr WPARAM SB_TOP = 6;
inline constexpr WPARAM SB_LEFT = 6;
inline constexpr WPARAM SB_BOTTOM = 7;
inline constexpr WPARAM SB_RIGHT = 7;
inline constexpr WPARAM SB_ENDSCROLL = 8;

// The scroll state a control keeps for itself (it draws no scroll bars): the range, the page
// and the position, as a scroll bar attached from outside needs them.
struct SCROLLINFO {
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
};
// wParam SB_HORZ or SB_VERT, lParam a SCROLLINFO* to fill; answers TRUE.
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// ---- edit control ----
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_NUMBER = 0x2000;

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_SETRECT = 0x00B3;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
inline constexpr UINT EM_SETMARGINS = 0x00D3;
inline constexpr UINT EM_GETMARGINS = 0x00D4;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;

inline constexpr WPARAM EC_LEFTMARGIN = 0x0001;
inline constexpr WPARAM EC_RIGHTMARGIN = 0x0002;
inline constexpr WPARAM EC_USEFONTINFO = 0xFFFF;

// Edit notifications, in WM_COMMAND's high word of wParam (low word: the control's id;
// lParam: its handle).
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_MAXTEXT = 0x0501;
inline constexpr UINT EN_HSCROLL = 0x0601;

// ---- column header ----
inline constexpr DWORD HDS_HORZ = 0x0000;
inline constexpr DWORD HDS_BUTTONS = 0x0002;
inline constexpr DWORD HDS_HOTTRACK = 0x0004;
inline constexpr DWORD HDS_HIDDEN = 0x0008;
inline constexpr DWORD HDS_DRAGDROP = 0x0040;
inline constexpr DWORD HDS_FULLDRAG = 0x0080;

inline constexpr UINT HDM_FIRST = 0x1200;
inline constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
inline constexpr UINT HDM_INSERTITEM = HDM_FIRST + 1;
inline constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
inline constexpr UINT HDM_GETITEM = HDM_FIRST + 3;
inline constexpr UINT HDM_SETITEM = HDM_FIRST + 4;
inline constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
inline constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
inline constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
inline constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;
inline constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;
inline constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;

inline constexpr UINT HDI_WIDTH = 0x0001;
inline constexpr UINT HDI_TEXT = 0x0002;
inline constexpr UINT HDI_FORMAT = 0x0004;
inline constexpr UINT HDI_LPARAM = 0x0008;
inline constexpr UINT HDI_IMAGE = 0x0020;
inline constexpr UINT HDI_ORDER = 0x0080;

inline constexpr int HDF_LEFT = 0x0000;
inline constexpr int HDF_RIGHT = 0x0001;
inline constexpr int HDF_CENTER = 0x0002;
inline constexpr int HDF_JUSTIFYMASK = 0x0003;
inline constexpr int HDF_IMAGE = 0x0800;
inline constexpr int HDF_STRING = 0x4000;

inline constexpr UINT HHT_NOWHERE = 0x0001;
inline constexpr UINT HHT_ONHEADER = 0x0002;
inline constexpr UINT HHT_ONDIVIDER = 0x0004;
inline constexpr UINT HHT_ONDIVOPEN = 0x0008;
inline constexpr UINT HHT_ABOVE = 0x0100;
inline constexpr UINT HHT_BELOW = 0x0200;
inline constexpr UINT HHT_TORIGHT = 0x0400;
inline constexpr UINT HHT_TOLEFT = 0x0800;

inline constexpr UINT HDN_ITEMCHANGING = notifyCode(-300);
inline constexpr UINT HDN_ITEMCHANGED = notifyCode(-301);
inline constexpr UINT HDN_ITEMCLICK = notifyCode(-302);
inline constexpr UINT HDN_DIVIDERDBLCLICK = notifyCode(-305);
inline constexpr UINT HDN_BEGINTRACK = notifyCode(-306);
inline constexpr UINT HDN_ENDTRACK = notifyCode(-307);
inline constexpr UINT HDN_TRACK = notifyCode(-308);
inline constexpr UINT HDN_BEGINDRAG = notifyCode(-310);
inline constexpr UINT HDN_ENDDRAG = notifyCode(-311);

// A header item. Texts are UTF-8; on HDM_GETITEM with HDI_TEXT, text is filled in.
struct HDITEM {
  UINT mask = 0;
  int cxy = 0;  // width
  std::string text;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  int iImage = -1;
  int iOrder = -1;  // display position
};

struct HDHITTESTINFO {
  gdi::Point pt;  // header client coordinates
  UINT flags = 0;
  int iItem = -1;
};

// HDN_ notifications. For HDN_ENDDRAG, pitem->iOrder is the new display position
// (answering TRUE refuses the move). For tracking, pitem->cxy is the width being set.
struct NMHEADER {
  NMHDR hdr;
  int iItem = -1;
  int iButton = 0;
  HDITEM* pitem = nullptr;
};

// ---- list view ----
inline constexpr DWORD LVS_ICON = 0x0000;
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
inline constexpr DWORD LVS_NOSCROLL = 0x2000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
// wParam: the number of rows the list view is about to hold; it makes room for them at once.
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
inline constexpr UINT LVM_GETITEM = LVM_FIRST + 5;
inline constexpr UINT LVM_SETITEM = LVM_FIRST + 6;
inline constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_FINDITEM = LVM_FIRST + 13;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_GETSTRINGWIDTH = LVM_FIRST + 17;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_EDITLABEL = LVM_FIRST + 23;
inline constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
inline constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
inline constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
inline constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
inline constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
inline constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
inline constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_GETORIGIN = LVM_FIRST + 41;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;
inline constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
inline constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
inline constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
inline constexpr UINT LVM_SETCOLUMNORDERARRAY = LVM_FIRST + 58;
inline constexpr UINT LVM_GETCOLUMNORDERARRAY = LVM_FIRST + 59;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
inline constexpr UINT LVM_SETVIEW = LVM_FIRST + 142;
inline constexpr UINT LVM_GETVIEW = LVM_FIRST + 143;
// Our own: the colours of the grid lines and of the selected rows, focused and not (lParam: a
// const ListViewRowColors*, null for the system colours); a colour left out keeps the system's.
inline constexpr UINT LVM_SETROWCOLORS = LVM_FIRST + 240;
struct ListViewRowColors {
  std::optional<gdi::Color> grid;
  std::optional<gdi::Color> selection, selectionText;
  std::optional<gdi::Color> inactiveSelection, inactiveSelectionText;
};

inline constexpr DWORD LV_VIEW_ICON = 0;
inline constexpr DWORD LV_VIEW_DETAILS = 1;
inline constexpr DWORD LV_VIEW_SMALLICON = 2;
inline constexpr DWORD LV_VIEW_LIST = 3;

inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr UINT LVCF_IMAGE = 0x0010;
inline constexpr UINT LVCF_ORDER = 0x0020;

inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
inline constexpr int LVCFMT_JUSTIFYMASK = 0x0003;
inline constexpr int LVCFMT_IMAGE = 0x0800;

inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;

inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr UINT LVNI_ABOVE = 0x0100;
inline constexpr UINT LVNI_BELOW = 0x0200;

inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;

inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEM = 0x000E;
inline constexpr UINT LVHT_ABOVE = 0x0008;
inline constexpr UINT LVHT_BELOW = 0x0010;
inline constexpr UINT LVHT_TORIGHT = 0x0020;
inline constexpr UINT LVHT_TOLEFT = 0x0040;

inline constexpr UINT LVN_ITEMCHANGING = notifyCode(-100);
inline constexpr UINT LVN_ITEMCHANGED = notifyCode(-101);
inline constexpr UINT LVN_INSERTITEM = notifyCode(-102);
inline constexpr UINT LVN_DELETEITEM = notifyCode(-103);
inline constexpr UINT LVN_DELETEALLITEMS = notifyCode(-104);
inline constexpr UINT LVN_BEGINLABELEDIT = notifyCode(-105);
inline constexpr UINT LVN_ENDLABELEDIT = notifyCode(-106);
inline constexpr UINT LVN_COLUMNCLICK = notifyCode(-108);
// The parent supplies a cell's text (NMLVDISPINFO: item.iItem and item.iSubItem name the cell,
// item.lParam is the row's; the answer goes into item.text).
inline constexpr UINT LVN_GETDISPINFO = notifyCode(-150);
inline constexpr UINT LVN_KEYDOWN = notifyCode(-155);
// The view scrolled (by the keyboard, the wheel, a scroll message or LVM_SCROLL): sent after the
// new position is in place, so that attached scroll bars can follow it.
inline constexpr UINT LVN_ENDSCROLL = notifyCode(-181);

// A column. Texts are UTF-8. On LVM_GETCOLUMN with LVCF_TEXT, text is filled in.
struct LVCOLUMN {
  UINT mask = 0;
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  std::string text;
  int iSubItem = 0;
  int iImage = -1;
  int iOrder = 0;
};

// A row (iSubItem 0) or one of its sub-items. On LVM_GETITEM / LVM_GETITEMTEXT, text is
// filled in. stateMask says which state bits are read or written.
//
// textCallback (the text pointer LPSTR_TEXTCALLBACK) on LVM_INSERTITEM, LVM_SETITEM or
// LVM_SETITEMTEXT: the row keeps no text of its own; the text of each of its cells is asked of
// the parent with LVN_GETDISPINFO whenever it is needed (painting, LVM_GETITEMTEXT, ...), so
// that a parent that keeps its rows' texts itself does not have them held twice. Setting it
// again on such a row repaints the row; giving one of its cells a text of its own makes the
// row keep all its cells' texts, taken from the parent at that moment.
struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  std::string text;
  bool textCallback = false;
  int iImage = -1;
  LPARAM lParam = 0;
};

// LVM_FINDITEM (wParam: the row after which to start, -1 for the first; answers the row or -1).
inline constexpr UINT LVFI_PARAM = 0x0001;
inline constexpr UINT LVFI_STRING = 0x0002;
inline constexpr UINT LVFI_PARTIAL = 0x0008;
struct LVFINDINFO {
  UINT flags = LVFI_STRING;
  std::string text;  // caption to find, compared without regard to ASCII letter case
  LPARAM lParam = 0;
};

// LVM_SORTITEMS: wParam is passed to the comparison as its third value, lParam is the
// comparison; it gets the rows' lParam values and answers negative, zero or positive.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

struct LVHITTESTINFO {
  gdi::Point pt;  // client coordinates
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

// LVN_ITEMCHANGED, LVN_ITEMCHANGING, LVN_COLUMNCLICK, LVN_DELETEITEM and the like.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  gdi::Point ptAction;
  LPARAM lParam = 0;
};

// NM_CLICK, NM_DBLCLK, NM_RCLICK: the row and sub-item under the pointer (iItem -1: none).
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  gdi::Point ptAction;
  UINT uKeyFlags = 0;
};

// LVN_BEGINLABELEDIT (answer TRUE to refuse) and LVN_ENDLABELEDIT (item.text is the edited
// caption, hasText false when the edit was cancelled; answer TRUE to accept the new caption,
// which a row whose texts come from the parent does not keep), and LVN_GETDISPINFO.
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
  bool hasText = false;
};

struct NMLVKEYDOWN {
  NMHDR hdr;
  UINT wVKey = 0;
};

}  // namespace controls
