#include "platform/gdi/system_colors.h"

#include <array>
#include <atomic>

namespace gdi {

namespace {

constexpr Color kGrey = rgb(192, 192, 192);
constexpr Color kDarkGrey = rgb(128, 128, 128);
constexpr Color kNavy = rgb(0, 0, 128);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlack = rgb(0, 0, 0);

// Indexed by the COLOR_ constants, in order.
constexpr std::array<Color, COLOR_MENUBAR + 1> kClassicScheme = {
    kGrey,                // scroll bar
    rgb(0, 128, 128),     // desktop background (teal)
    kNavy,                // active caption
    kDarkGrey,            // inactive caption
    kGrey,                // menu
    kWhite,               // window
    kBlack,               // window frame
    kBlack,               // menu text
    kBlack,               // window text
    kWhite,               // caption text
    kGrey,                // active border
    kGrey,                // inactive border
    kDarkGrey,            // application work space
    kNavy,                // highlight
    kWhite,               // highlight text
    kGrey,                // button face
    kDarkGrey,            // button shadow
    kDarkGrey,            // grey text
    kBlack,               // button text
    kGrey,                // inactive caption text
    kWhite,               // button highlight
    kBlack,               // 3D dark shadow
    kGrey,                // 3D light
    kBlack,               // tooltip text
    rgb(255, 255, 225),   // tooltip background
    rgb(181, 181, 181),   // alternate button face
    kNavy,                // hot-tracked item
    rgb(16, 132, 208),    // active caption gradient end
    kGrey,                // inactive caption gradient end
    kNavy,                // highlighted menu item
    kGrey,                // menu bar
};

std::atomic<ColorScheme> wornScheme{ColorScheme::Classic};

}  // namespace

Color sysColor(int index) {
  if (index < 0 || index >= int(kClassicScheme.size())) return 0;
  if (colorScheme() == ColorScheme::HighContrast) return highContrastColor(index);
  return kClassicScheme[std::size_t(index)];
}

void setColorScheme(ColorScheme scheme) { wornScheme.store(scheme, std::memory_order_relaxed); }

ColorScheme colorScheme() { return wornScheme.load(std::memory_order_relaxed); }

}  // namespace gdi
