// The plain look: how the skinned controls, menus and frame draw while no skin is loaded. Its
// colours and its parts are kept here once, so that every unskinned control agrees with the
// others and a change to the look is made in one place. System colours are read from the
// platform's colour scheme; hot and pressed parts wear a one-pixel navy frame around a fill of
// their own, except in the high-contrast scheme, where they keep the face colour inside a frame
// of the highlight colour.
#pragma once

#include "platform/gdi/color.h"
#include "platform/gdi/dc.h"
#include "skin/data/raster_geometry.h"

namespace skin::plain {

// ---- system colours ----

gdi::Color FaceColor();          // button face: backgrounds and parts at rest
gdi::Color ShadowColor();        // button shadow: frames of parts at rest, separators
gdi::Color HighlightColor();     // button highlight: the light edge of bevels
gdi::Color LightColor();         // 3-D light: the outer light edge of the unskinned window frame
gdi::Color DarkShadowColor();    // 3-D dark shadow: the outer dark edge of that frame
gdi::Color TextColor();          // button text: captions and glyphs on a face
gdi::Color DisabledTextColor();  // text and glyphs of a disabled part (the shadow colour)
gdi::Color GrayTextColor();      // greyed text of a disabled field
gdi::Color WindowColor();        // the background of fields and menu rows
gdi::Color WindowTextColor();    // text on the window colour
gdi::Color SelectedTextColor();  // text on the selection colour
gdi::Color InfoColor();          // the background of hints
gdi::Color InfoTextColor();      // text and frame of hints

// ---- hot and pressed ----

inline constexpr gdi::Color kNavy = 0x800000;         // the frame of hot and pressed parts
inline constexpr gdi::Color kHotFill = 0xD2BDB6;      // RGB 182, 189, 210
inline constexpr gdi::Color kPressedFill = 0xB59285;  // RGB 133, 146, 181
// A pressed column-header section and a pressed caption button of the unskinned frame are
// filled one step greener (RGB 133, 147, 181) than the other pressed parts. That is how those
// two looks are drawn, not a slip for kPressedFill: keep the two apart.
inline constexpr gdi::Color kPressedCaptionFill = 0xB59385;

// ---- parts: one call each; a part fills r, then draws its one-pixel frame on r's edge ----

enum class PartState { Normal, Hot, Pressed };

// Pressed wins over hot.
constexpr PartState StateOf(bool pressed, bool hot) {
  return pressed ? PartState::Pressed : hot ? PartState::Hot : PartState::Normal;
}

// A background: the face colour, no frame.
void FillFace(gdi::DeviceContext& dc, const Rect& r);
// A part at rest: the face colour in a shadow frame.
void DrawFace(gdi::DeviceContext& dc, const Rect& r);
// The part under the mouse: the hot fill in a navy frame.
void DrawHot(gdi::DeviceContext& dc, const Rect& r);
// A part held down: fill (kPressedFill, or kPressedCaptionFill for the parts that use it) in a
// navy frame.
void DrawPressed(gdi::DeviceContext& dc, const Rect& r, gdi::Color fill = kPressedFill);
// DrawFace, DrawHot or DrawPressed by state.
void DrawPart(gdi::DeviceContext& dc, const Rect& r, PartState state);

// The filled share of a bar (a gauge): a pressed part; in high contrast, where a pressed part
// keeps the face colour, a block of the highlight colour, so that the share shows solid.
void DrawFilledBar(gdi::DeviceContext& dc, const Rect& r);
// Text over that filled share: the button text colour; the highlight text colour in high contrast.
gdi::Color FilledBarTextColor();

}  // namespace skin::plain
