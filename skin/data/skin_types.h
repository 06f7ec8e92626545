// The small value types of a skin description: alignment, morph kind, inactive-window effect,
// caption-button command and font style set, plus the skin-change message numbers.
#pragma once

#include <cstdint>

#include "platform/classlib/alignment.h"

namespace skin {

// Window messages the skin data sends to every form (wParam: the skin data, lParam: 1000).
inline constexpr std::uint32_t WM_SKINDATA_BEFORE_CHANGE = 1225;
inline constexpr std::uint32_t WM_SKINDATA_CHANGED = 1226;
inline constexpr std::uint32_t WM_SKINDATA_AFTER_CHANGE = 1227;
inline constexpr std::uint32_t WM_SKINDATA_STRINGS_CHANGED = 1274;
inline constexpr std::intptr_t kSkinMessageLParam = 1000;

// A skin's "alignment" words name the class library's alignment.
using classlib::TAlignment;
using classlib::taCenter;
using classlib::taLeftJustify;
using classlib::taRightJustify;

enum TbsSkinMorphKind : int {
  mkDefault = 0,
  mkGradient = 1,
  mkLeftGradient = 2,
  mkRightGradient = 3,
  mkLeftSlide = 4,
  mkRightSlide = 5,
  mkPush = 6,
};

enum TbsSkinInactiveEffect : int {
  ieBrightness = 0,
  ieDarkness = 1,
  ieGrayScale = 2,
  ieNoise = 3,
  ieSplitBlur = 4,
  ieInvert = 5,
};

enum TbsSkinCommand : int {
  cmClose = 0,
  cmMaximize = 1,
  cmMinimize = 2,
  cmSysMenu = 3,
  cmDefault = 4,
  cmRollUp = 5,
  cmMinimizeToTray = 6,
};

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A set of font styles, one bit per TFontStyle.
struct TFontStyles {
  std::uint8_t bits = 0;
  constexpr bool Contains(TFontStyle style) const { return (bits & style) != 0; }
  constexpr TFontStyles With(TFontStyle style) const { return {std::uint8_t(bits | style)}; }
  constexpr bool IsEmpty() const { return bits == 0; }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;
};

}  // namespace skin
