// The themes skingen draws skins in: the sizes of a skin's pictures, the window's shape on the
// frame picture, and the colours and shapes of every look. A skin's description says where
// each picture goes; its theme says what it looks like.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gdi/geometry.h"
#include "tools/skingen/skin_canvas.h"

namespace skingen {

// One boxed look: a vertical gradient edged by a border.
struct BoxColors {
  Rgb top, bottom, border;
};

struct Theme {
  // --- Pictures and the window's shape ------------------------------------------------------
  gdi::Size frameSize;
  std::vector<gdi::Size> activeSizes;  // [PICTURES] activepictures, in index order
  std::vector<int> activeDepths;       // their bits per pixel
  gdi::Rect window;                    // the window's shape on the frame picture...
  int topRadius = 0;                   // ...with these corner radii
  int bottomRadius = 0;
  int titleBandHeight = 20;  // rows over which the title band's gradient runs

  // --- Shapes -------------------------------------------------------------------------------
  double roundness = 1.0;            // scales the corner radii of buttons, fields and boxes
  double gloss = 1.0;                // scales the white sheen over raised looks (0: flat)
  bool roundCaptionButtons = false;  // caption buttons as discs rather than rounded squares

  // --- Frame --------------------------------------------------------------------------------
  Rgb bandTop, bandBottom, outline, bandHighlight, clientTopLine;
  Rgb face;   // client area, labels, panels
  Rgb paper;  // what the further pictures start as
  Rgb activeCaptionTop, activeCaptionBottom, activeCaptionLine;
  bool captionLineBelow = false;  // the active caption's line along its bottom rather than its top

  // --- Caption buttons ----------------------------------------------------------------------
  BoxColors captionNormal, captionHot, captionDown, captionInactive, captionDisabled;
  BoxColors closeHot, closeDown;
  Rgb captionGlyph, captionInactiveGlyph, captionDisabledGlyph;
  BoxColors sysMenuHot, sysMenuDown;
  Rgb sysMenuGlyph, sysMenuDisabledGlyph;

  // --- Controls -----------------------------------------------------------------------------
  BoxColors buttonNormal, buttonHot, buttonDown, buttonDisabled;
  Rgb field, fieldBorder, fieldInnerLine;
  Rgb controlBorder, hotBorder, downBorder;
  Rgb accentTop, accentBottom, selectionBorder, focusDots;
  Rgb glyph, disabledGlyph, gripLight;
  Rgb headerTop, headerBottom, headerHotTop, headerHotBottom, headerDownTop, headerDownBottom;
  Rgb headerLine, headerHotLine, headerSeparator, headerLight;
  Rgb toolTop, toolBottom;
  Rgb groupBandTop, groupBandBottom, groupBorder, groupBandLine;
  int groupRadius = 5;
  BoxColors panel;
  Rgb statusTop, statusBottom, statusLine, statusLight;
  Rgb statusPanelFill;
  Rgb trackStart, trackEnd, thumbFill, thumbGrip, scrollGlyphFill;
  BoxColors thumbNormal, thumbDown;
  // The well of a gauge (progress bar), around its bar in the accent colours.
  BoxColors gaugeWell{{218, 224, 233}, {242, 245, 249}, {150, 166, 188}};

  // --- Menus and hints ----------------------------------------------------------------------
  Rgb menuFill, menuGutterTop, menuGutterBottom, menuBorder, menuInnerBorder, dividerDark, dividerLight;
  BoxColors hint;
  Rgb hintBackground;  // around the hint's rounded corners

  // Radius r of the default look, scaled by roundness.
  int Radius(int r) const;
};

// The theme of that name ("default" or "dark"); throws std::runtime_error for another.
const Theme& FindTheme(std::string_view name);

}  // namespace skingen
