// A small painter over a gdi::Bitmap for drawing skin pictures: fills, gradients, rounded
// shapes with smooth edges, lines and the glyphs of caption buttons and controls.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/geometry.h"

namespace skingen {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // toward white
Rgb Darker(Rgb c, double t);   // toward black

enum class Glyph { Close, Minimize, Maximize, Restore, RollUp, RollDown, ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
                   Check, Dot, Grip, GripVertical, Album, Menu };

// Draws in the skin's own (1x) coordinates on a bitmap drawn at a whole scale: a canvas of scale
// 2 draws every length doubled (a line of one pixel is two pixels wide) and computes gradients,
// rounded edges and sheens at each of its own pixels, so its art is drawn at that size, not
// enlarged from 1x art. At scale 1 it draws the 1x pictures.
class Canvas {
 public:
  explicit Canvas(gdi::Bitmap& bitmap, int scale = 1) : bitmap_(bitmap), scale_(scale) {}

  int Scale() const { return scale_; }
  // One pixel of the bitmap itself, for drawing that works out each pixel at the scale.
  void PutDevice(int x, int y, Rgb c);

  void Put(int x, int y, Rgb c);
  void Blend(int x, int y, Rgb c, double alpha);
  void Fill(const gdi::Rect& r, Rgb c);
  void VGradient(const gdi::Rect& r, Rgb top, Rgb bottom);
  void HGradient(const gdi::Rect& r, Rgb left, Rgb right);
  void Frame(const gdi::Rect& r, Rgb c);
  void HLine(int x0, int x1, int y, Rgb c);
  void VLine(int x, int y0, int y1, Rgb c);
  // A rounded rectangle filled with a vertical gradient and edged with border (radius in pixels;
  // the corners outside the shape are left as they were).
  void RoundBox(const gdi::Rect& r, int radius, Rgb top, Rgb bottom, Rgb border);
  // The same with the fill colour of each row given by fill(y) (between rows, at a scale above
  // 1, the colours of the rows around it mixed).
  void RoundBox(const gdi::Rect& r, int radius, const std::function<Rgb(int)>& fill, Rgb border);
  // Adds a soft white sheen over the upper part of r.
  void Gloss(const gdi::Rect& r, double strength);
  // light: the lit side of grips.
  void DrawGlyph(Glyph glyph, const gdi::Rect& r, Rgb c, Rgb light = {255, 255, 255});

 private:
  // r in the bitmap's own pixels.
  gdi::Rect Device(const gdi::Rect& r) const {
    return {r.left * scale_, r.top * scale_, r.right * scale_, r.bottom * scale_};
  }
  void FillDevice(const gdi::Rect& r, Rgb c);
  void BlendDevice(int x, int y, Rgb c, double alpha);

  gdi::Bitmap& bitmap_;
  int scale_;
};

// Reduces the colours of a picture to at most 256 (by rounding channels) for an 8-bit file.
void LimitTo256Colors(gdi::Bitmap& bitmap);

}  // namespace skingen
