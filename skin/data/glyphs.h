// The few fixed pictures the skins draw without a skin image: glyph strips, text cut to a
// width with "...", arrows, check marks, bevels and the caption-button glyphs. Lines leave out
// their end point and rectangles their right and bottom edges, as the platform draws them.
// Each helper leaves the canvas's pen and brush as it found them.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"
#include "platform/gdi/dc.h"
#include "skin/data/raster_geometry.h"

namespace skin {

// Frame number frame (from 1) of frameCount equal-width frames of strip, drawn at x, y with
// the colour of the frame's bottom-left pixel left out. Nothing for an empty strip or a frame
// number outside 1 ... frameCount.
void DrawStripGlyph(gdi::DeviceContext& canvas, int x, int y, int frame, int frameCount, const gdi::Bitmap& strip);

// text when it fits width in the canvas's font; otherwise the longest start of it (whole
// characters) that fits with "..." after it, followed by "..." ("..." alone when nothing fits).
std::string FitTextWithEllipsis(const gdi::DeviceContext& canvas, std::string_view text, int width);

// Arrow directions of DrawArrowGlyph.
inline constexpr int kArrowLeft = 1;
inline constexpr int kArrowRight = 2;
inline constexpr int kArrowUp = 3;
inline constexpr int kArrowDown = 4;

// A 4-line triangle centred in rect pointing in direction (1 left, 2 right, 3 up, 4 down).
void DrawArrowGlyph(gdi::DeviceContext& canvas, const Rect& rect, gdi::Color colour, int direction);
void DrawCheckGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
// A one-pixel frame inside rect: left and top in topColour, right and bottom in bottomColour.
void DrawBevelFrame(gdi::DeviceContext& canvas, const Rect& rect, gdi::Color topColour, gdi::Color bottomColour);

// Caption-button glyphs, drawn from x, y.
void DrawCloseGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
void DrawSysMenuGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
void DrawMinimizeGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
void DrawMaximizeGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
void DrawRestoreGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
void DrawRollDownGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
void DrawRollUpGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);
void DrawTrayGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour);

}  // namespace skin
