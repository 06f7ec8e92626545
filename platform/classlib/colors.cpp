/*
 * Builds the name tables that layouts use for colour and font character set values. Each table is
 * a function-local static, built on first call and shared afterwards.
 */
#include "platform/classlib/colors.h"

namespace classlib {

const EnumInfo& ColorConstants() {
  // Lists the sixteen plain colours, then the system colours from index 0 to 24 in order, then the
  // two markers. System entries hold the composed value: clBtnFace is SystemColor(15) =
  // 0x8000000F, which is negative as the signed TColor.
  static const EnumInfo info{"TColor",
                             {{"clBlack", clBlack},
                              {"clMaroon", clMaroon},
                              {"clGreen", clGreen},
                              {"clOlive", clOlive},
                              {"clNavy", clNavy},
                              {"clPurple", clPurple},
                              {"clTeal", clTeal},
                              {"clGray", clGray},
                              {"clSilver", clSilver},
                              {"clRed", clRed},
                              {"clLime", clLime},
                              {"clYellow", clYellow},
                              {"clBlue", clBlue},
                              {"clFuchsia", clFuchsia},
                              {"clAqua", clAqua},
                              {"clWhite", clWhite},
                              {"clScrollBar", clScrollBar},
                              {"clBackground", clBackground},
                              {"clActiveCaption", clActiveCaption},
                              {"clInactiveCaption", clInactiveCaption},
                              {"clMenu", clMenu},
                              {"clWindow", clWindow},
                              {"clWindowFrame", clWindowFrame},
                              {"clMenuText", clMenuText},
                              {"clWindowText", clWindowText},
                              {"clCaptionText", clCaptionText},
                              {"clActiveBorder", clActiveBorder},
                              {"clInactiveBorder", clInactiveBorder},
                              {"clAppWorkSpace", clAppWorkSpace},
                              {"clHighlight", clHighlight},
                              {"clHighlightText", clHighlightText},
                              {"clBtnFace", clBtnFace},
                              {"clBtnShadow", clBtnShadow},
                              {"clGrayText", clGrayText},
                              {"clBtnText", clBtnText},
                              {"clInactiveCaptionText", clInactiveCaptionText},
                              {"clBtnHighlight", clBtnHighlight},
                              {"cl3DDkShadow", cl3DDkShadow},
                              {"cl3DLight", cl3DLight},
                              {"clInfoText", clInfoText},
                              {"clInfoBk", clInfoBk},
                              {"clNone", clNone},
                              {"clDefault", clDefault}}};
  // clNone (0x1FFFFFFF) and clDefault (0x20000000) have top bytes 0x1F and 0x20, so IsSystemColor
  // is false for both.
  return info;
}

const EnumInfo& CharsetConstants() {
  // Names map to the numbers exactly as listed, with gaps between them, so a value that is not in
  // this table has no name here.
  static const EnumInfo info{"TFontCharset",
                             {{"ANSI_CHARSET", 0},
                              {"DEFAULT_CHARSET", 1},
                              {"SYMBOL_CHARSET", 2},
                              {"SHIFTJIS_CHARSET", 128},
                              {"HANGEUL_CHARSET", 129},
                              {"GB2312_CHARSET", 134},
                              {"CHINESEBIG5_CHARSET", 136},
                              {"OEM_CHARSET", 255}}};
  // Returned by reference to the static, so callers may keep the reference for the rest of the
  // program.
  return info;
}

}  // namespace classlib
