// The system colours by their platform index. Unskinned looks draw with them. Two schemes: the
// classic grey desktop scheme (button face 0xC0C0C0), worn by default on every system so that
// the program looks the same everywhere, and the system's high-contrast colours, worn while a
// person asks for high contrast (the system's setting, or --high-contrast).
#pragma once

#include "platform/gdi/color.h"

namespace gdi {

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_ALTERNATEBTNFACE = 25;
inline constexpr int COLOR_HOTLIGHT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;

// The colour (0x00BBGGRR) of a system colour index in the scheme worn now; 0 (black) for an
// unknown index.
Color sysColor(int index);

enum class ColorScheme { Classic, HighContrast };

// The scheme sysColor answers from (any thread may read it; the user-interface thread sets it,
// and whoever sets it repaints what was drawn in the other).
void setColorScheme(ColorScheme scheme);
ColorScheme colorScheme();

// The system's colour of an index while high contrast is on: on Windows the one the system
// reports (GetSysColor), so the person's own choice of high-contrast theme shows; elsewhere a
// fixed palette after Windows' "High Contrast Black" (white text on black, a cyan selection,
// green greyed text). 0 (black) for an unknown index.
Color highContrastColor(int index);

// Whether the system asks programs for high contrast now (Windows: SPI_GETHIGHCONTRAST); never
// on other systems.
bool systemHighContrast();

}  // namespace gdi
