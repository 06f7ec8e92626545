/*
 * Builds the two themes skingen draws skins in and hands them out by name. Each builder starts
 * from the defaults the Theme struct declares and overwrites them field by field. Some colours are
 * derived from others: lighter or darker band colours, and borders copied into box colour triples.
 * Such fields must be set after the colours they read. FindTheme builds both themes once, on its
 * first call, and returns references that stay valid for the rest of the program. Theme::Radius
 * scales a default look's corner radius by the theme's roundness.
 */
#include "tools/skingen/skin_themes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace skingen {

// Rounds r times roundness to the nearest integer and never returns less than 1. With the dark
// theme's 0.3, r = 5 gives lround(1.5) = 2, and r = 1 gives lround(0.3) = 0, which is lifted to 1.
// With roundness 1.0 a positive r comes back unchanged.
int Theme::Radius(int r) const {
  return std::max(1, int(std::lround(r * roundness)));
}

namespace {

// The default skin: a soft blue-grey frame with a gently rounded top, light glossy controls
// and a calm blue accent.
Theme DefaultTheme() {
  // The default theme keeps the struct's own shape defaults (roundness 1.0, gloss 1.0, square
  // caption buttons, the caption line on top) and the light gaugeWell triple from the header.
  Theme t;
  t.frameSize = {162, 140};
  // Each entry of activeDepths is the bits per pixel of the activeSizes entry at the same index,
  // so the two lists stay the same length. Here the fifth picture, 516 x 289, is 24-bit and the
  // rest are 8-bit.
  t.activeSizes = {{84, 154}, {88, 80}, {70, 116}, {42, 22}, {516, 289}};
  t.activeDepths = {8, 8, 8, 8, 24};
  // The window sits inside the 162 x 140 frame picture with an inset of 4 on the left and 3 on
  // each other side, so the window is 155 x 134.
  t.window = {4, 3, 159, 137};
  t.topRadius = 7;
  t.bottomRadius = 3;
  t.titleBandHeight = 20;

  t.bandTop = {132, 154, 182};
  t.bandBottom = {94, 116, 148};
  t.outline = {52, 68, 94};
  // Derived from bandTop, so it must come after bandTop is assigned. A later change to bandTop
  // would not carry over to it.
  t.bandHighlight = Lighter(t.bandTop, 0.45);
  t.clientTopLine = Darker(t.bandBottom, 0.25);
  t.face = {233, 237, 243};
  t.paper = {240, 243, 247};
  t.activeCaptionTop = {108, 152, 210};
  t.activeCaptionBottom = {58, 98, 160};
  t.activeCaptionLine = {170, 200, 236};

  t.captionNormal = {{168, 188, 214}, {120, 142, 174}, {70, 88, 118}};
  t.captionHot = {{196, 218, 246}, {120, 160, 214}, {60, 94, 150}};
  t.captionDown = {{90, 116, 154}, {132, 156, 190}, {50, 66, 96}};
  t.captionInactive = {{186, 194, 206}, {160, 168, 182}, {120, 128, 142}};
  t.captionDisabled = {{168, 180, 198}, {150, 162, 182}, {120, 132, 152}};
  t.closeHot = {{240, 128, 110}, {196, 62, 48}, {136, 40, 30}};
  t.closeDown = {{160, 46, 36}, {204, 90, 76}, {120, 30, 24}};
  t.captionGlyph = {246, 248, 252};
  t.captionInactiveGlyph = {232, 235, 240};
  t.captionDisabledGlyph = {196, 204, 216};
  t.sysMenuHot = {{190, 212, 240}, {140, 172, 216}, {200, 220, 246}};
  // Reuses outline as both a border and a glyph colour, which relies on outline having been
  // assigned above.
  t.sysMenuDown = {{92, 118, 156}, {120, 146, 182}, t.outline};
  t.sysMenuGlyph = t.outline;
  t.sysMenuDisabledGlyph = {150, 156, 166};

  t.controlBorder = {112, 130, 158};
  t.hotBorder = {72, 118, 184};
  t.downBorder = {56, 92, 150};
  // The button triples copy the three border colours by value at this point, so the borders must
  // be set before these lines.
  t.buttonNormal = {{252, 253, 254}, {212, 221, 234}, t.controlBorder};
  t.buttonHot = {{255, 255, 255}, {192, 215, 246}, t.hotBorder};
  t.buttonDown = {{170, 192, 224}, {212, 225, 243}, t.downBorder};
  t.buttonDisabled = {{240, 242, 245}, {226, 229, 234}, {170, 178, 190}};
  t.field = {255, 255, 255};
  t.fieldBorder = {128, 146, 170};
  t.fieldInnerLine = {226, 231, 239};
  t.accentTop = {124, 168, 226};
  t.accentBottom = {72, 120, 190};
  t.selectionBorder = {60, 100, 165};
  t.focusDots = {255, 255, 255};
  t.glyph = {62, 78, 104};
  t.disabledGlyph = {160, 170, 184};
  t.gripLight = {255, 255, 255};
  t.headerTop = {252, 253, 254};
  t.headerBottom = {224, 231, 240};
  t.headerHotTop = {255, 255, 255};
  t.headerHotBottom = {212, 229, 250};
  t.headerDownTop = {204, 217, 236};
  t.headerDownBottom = {228, 236, 246};
  t.headerLine = {168, 182, 204};
  t.headerHotLine = {96, 146, 210};
  t.headerSeparator = {190, 200, 216};
  t.headerLight = {255, 255, 255};
  t.toolTop = {244, 246, 250};
  t.toolBottom = {226, 232, 241};
  t.groupBandTop = {222, 231, 244};
  t.groupBandBottom = {200, 214, 234};
  t.groupBorder = {150, 168, 192};
  t.groupBandLine = {176, 192, 214};
  t.groupRadius = 5;
  t.panel = {{246, 248, 251}, {230, 235, 243}, {160, 175, 196}};
  t.statusTop = {228, 233, 241};
  t.statusBottom = {204, 213, 226};
  t.statusLine = {150, 166, 188};
  t.statusLight = {255, 255, 255};
  t.statusPanelFill = {238, 241, 246};
  t.trackStart = {222, 228, 237};
  t.trackEnd = {240, 243, 247};
  t.thumbFill = {232, 236, 242};
  t.thumbGrip = {120, 136, 160};
  t.scrollGlyphFill = {214, 224, 238};
  t.thumbNormal = {{240, 244, 250}, {196, 210, 230}, {112, 132, 162}};
  // The pressed thumb is edged in downBorder, the same colour as the pressed button.
  t.thumbDown = {{176, 200, 234}, {128, 164, 214}, t.downBorder};

  t.menuFill = {250, 251, 253};
  t.menuGutterTop = {228, 234, 243};
  t.menuGutterBottom = {216, 224, 236};
  t.menuBorder = {110, 128, 155};
  t.menuInnerBorder = {255, 255, 255};
  t.dividerDark = {196, 205, 218};
  t.dividerLight = {255, 255, 255};
  t.hint = {{255, 254, 240}, {250, 244, 212}, {150, 140, 100}};
  t.hintBackground = {255, 252, 232};
  return t;
}

// The dark skin: charcoal surfaces, a window rounded at all four corners, disc-shaped caption
// buttons, flat square-cornered controls without sheen and a teal accent.
Theme DarkTheme() {
  // Unlike the default theme, the dark theme overrides all three shape defaults.
  Theme t;
  t.frameSize = {162, 140};
  t.activeSizes = {{80, 148}, {88, 80}, {80, 46}, {42, 22}, {200, 140}};
  t.activeDepths = {8, 8, 8, 8, 24};
  // The window covers the whole 162 x 140 frame picture, with 12-pixel corners at top and bottom.
  t.window = {0, 0, 162, 140};
  t.topRadius = 12;
  t.bottomRadius = 12;
  t.titleBandHeight = 32;
  // With roundness 0.3, every radius passed through Radius shrinks to about a third; gloss 0 draws
  // raised looks without sheen.
  t.roundness = 0.3;
  t.gloss = 0;
  t.roundCaptionButtons = true;

  // One teal value is shared by the client top line, the caption line, the hot borders, the header
  // hot line, the group band line and the hint border.
  const Rgb teal{38, 166, 154};
  t.bandTop = {54, 58, 66};
  t.bandBottom = {38, 41, 47};
  t.outline = {12, 13, 16};
  t.bandHighlight = {80, 86, 98};
  t.clientTopLine = teal;
  t.face = {40, 43, 49};
  t.paper = {40, 43, 49};
  t.activeCaptionTop = {48, 52, 59};
  t.activeCaptionBottom = {41, 44, 51};
  t.activeCaptionLine = teal;
  // Moves the teal caption line to the bottom edge of the active caption.
  t.captionLineBelow = true;

  t.captionNormal = {{88, 94, 106}, {68, 73, 84}, {24, 26, 30}};
  t.captionHot = {{64, 196, 182}, {34, 150, 138}, {18, 84, 78}};
  t.captionDown = {{28, 112, 104}, {44, 150, 140}, {14, 64, 60}};
  t.captionInactive = {{64, 68, 76}, {56, 60, 67}, {30, 32, 36}};
  t.captionDisabled = {{52, 56, 62}, {48, 51, 57}, {30, 32, 36}};
  t.closeHot = {{238, 102, 88}, {196, 56, 48}, {110, 28, 22}};
  t.closeDown = {{150, 40, 32}, {200, 76, 66}, {90, 22, 18}};
  t.captionGlyph = {232, 236, 240};
  t.captionInactiveGlyph = {122, 128, 138};
  t.captionDisabledGlyph = {92, 97, 106};
  t.sysMenuHot = {{70, 76, 88}, {56, 61, 70}, teal};
  t.sysMenuDown = {{28, 112, 104}, {44, 150, 140}, {14, 64, 60}};
  t.sysMenuGlyph = {150, 158, 170};
  t.sysMenuDisabledGlyph = {90, 94, 102};

  t.controlBorder = {86, 92, 104};
  t.hotBorder = teal;
  t.downBorder = {24, 100, 94};
  t.buttonNormal = {{66, 71, 81}, {56, 60, 69}, t.controlBorder};
  t.buttonHot = {{72, 80, 92}, {60, 68, 78}, t.hotBorder};
  t.buttonDown = {{30, 112, 106}, {40, 138, 130}, t.downBorder};
  t.buttonDisabled = {{48, 51, 57}, {45, 48, 54}, {62, 66, 74}};
  t.field = {26, 28, 32};
  t.fieldBorder = {80, 86, 98};
  t.fieldInnerLine = {20, 21, 24};
  t.accentTop = {36, 150, 140};
  t.accentBottom = {28, 122, 114};
  // Only the dark theme replaces gaugeWell; the default theme keeps the light triple the header
  // gives.
  t.gaugeWell = {{22, 24, 28}, {32, 35, 40}, {80, 86, 98}};
  t.selectionBorder = {20, 92, 86};
  t.focusDots = {200, 240, 236};
  t.glyph = {204, 210, 218};
  t.disabledGlyph = {96, 102, 112};
  t.gripLight = {70, 76, 86};
  t.headerTop = {52, 56, 64};
  t.headerBottom = {45, 48, 55};
  t.headerHotTop = {60, 66, 76};
  t.headerHotBottom = {52, 57, 66};
  t.headerDownTop = {34, 37, 42};
  t.headerDownBottom = {40, 44, 50};
  t.headerLine = {24, 26, 30};
  t.headerHotLine = teal;
  t.headerSeparator = {72, 77, 88};
  t.headerLight = {60, 64, 72};
  t.toolTop = {52, 56, 64};
  t.toolBottom = {45, 48, 55};
  t.groupBandTop = {50, 54, 62};
  t.groupBandBottom = {45, 48, 55};
  t.groupBorder = {72, 77, 88};
  t.groupBandLine = teal;
  t.groupRadius = 2;
  t.panel = {{50, 54, 62}, {44, 47, 54}, {72, 77, 88}};
  t.statusTop = {34, 37, 42};
  t.statusBottom = {30, 32, 37};
  t.statusLine = {20, 21, 24};
  t.statusLight = {54, 58, 66};
  t.statusPanelFill = {36, 39, 45};
  t.trackStart = {30, 32, 37};
  t.trackEnd = {36, 39, 45};
  t.thumbFill = {36, 39, 45};
  t.thumbGrip = {126, 132, 142};
  t.scrollGlyphFill = {50, 54, 62};
  t.thumbNormal = {{78, 84, 96}, {68, 73, 84}, {98, 104, 118}};
  t.thumbDown = {{40, 152, 142}, {30, 122, 114}, t.downBorder};

  t.menuFill = {40, 43, 49};
  t.menuGutterTop = {48, 52, 60};
  t.menuGutterBottom = {44, 47, 54};
  t.menuBorder = {12, 13, 16};
  t.menuInnerBorder = {60, 64, 72};
  t.dividerDark = {24, 26, 30};
  t.dividerLight = {60, 64, 72};
  t.hint = {{58, 62, 70}, {48, 52, 60}, teal};
  t.hintBackground = {40, 43, 49};
  return t;
}

}  // namespace

// Both statics are declared before any name is compared, so the first call builds both themes,
// even for a name that then throws. Matching is exact and case-sensitive: "Dark" is rejected.
const Theme& FindTheme(std::string_view name) {
  static const Theme defaultTheme = DefaultTheme();
  static const Theme darkTheme = DarkTheme();
  if (name == "default") return defaultTheme;
  if (name == "dark") return darkTheme;
  throw std::runtime_error("no theme called \"" + std::string(name) + "\" (default, dark)");
}

}  // namespace skingen
