#include "platform/gdi/system_colors.h"

#include <array>
#include <cstddef>

namespace gdi {

namespace {

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kPurple = rgb(128, 0, 128);
constexpr Color kDarkGreen = rgb(0, 128, 0);
constexpr Color kCyan = rgb(26, 235, 255);
constexpr Color kYellow = rgb(255, 255, 0);
constexpr Color kGrey = rgb(128, 128, 128);

// White text and frames on black; the selection cyan with black text, so that it stands apart
// from every text colour; greyed text green, so that it is not mistaken for text that merely
// lacks contrast. Indexed by the COLOR_ constants, in order.
constexpr std::array<Color, COLOR_MENUBAR + 1> kHighContrastBlack = {
    kBlack,               // scroll bar
    kBlack,               // desktop background
    kPurple,              // active caption
    kDarkGreen,           // inactive caption
    kBlack,               // menu
    kBlack,               // window
    kWhite,               // window frame
    kWhite,               // menu text
    kWhite,               // window text
    kWhite,               // caption text
    kYellow,              // active border
    kDarkGreen,           // inactive border
    kBlack,               // application work space
    kCyan,                // highlight
    kBlack,               // highlight text
    kBlack,               // button face
    kGrey,                // button shadow
    rgb(63, 242, 63),     // grey text
    kWhite,               // button text
    kWhite,               // inactive caption text
    kWhite,               // button highlight
    kWhite,               // 3D dark shadow
    rgb(192, 192, 192),   // 3D light
    kWhite,               // tooltip text
    kBlack,               // tooltip background
    kBlack,               // alternate button face
    kYellow,              // hot-tracked item
    kPurple,              // active caption gradient end
    kDarkGreen,           // inactive caption gradient end
    kCyan,                // highlighted menu item
    kBlack,               // menu bar
};

}  // namespace

Color highContrastColor(int index) {
  if (index < 0 || index >= int(kHighContrastBlack.size())) return 0;
  return kHighContrastBlack[std::size_t(index)];
}

bool systemHighContrast() { return false; }

}  // namespace gdi
