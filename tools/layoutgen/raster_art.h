// Small drawing helpers for the program's own pictures (splash picture, window icon): blended
// fills, gradients, triangles and discs straight on a bitmap's pixels.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"

namespace layoutgen {

// Mixes colour into every pixel of rect (clipped to the bitmap) with weight alpha (0..255).
void blendRect(gdi::Bitmap& bitmap, const gdi::Rect& rect, gdi::Color color, int alpha);
// A gradient from `from` at the rectangle's top to `to` at its bottom.
void verticalGradient(gdi::Bitmap& bitmap, const gdi::Rect& rect, gdi::Color from, gdi::Color to);
// A filled triangle.
void fillTriangle(gdi::Bitmap& bitmap, gdi::Point a, gdi::Point b, gdi::Point c, gdi::Color color, int alpha = 255);
// A filled disc with a one-pixel soft edge.
void fillDisc(gdi::Bitmap& bitmap, double centreX, double centreY, double radius, gdi::Color color, int alpha = 255);

gdi::Color mixColors(gdi::Color a, gdi::Color b, double t);

}  // namespace layoutgen
