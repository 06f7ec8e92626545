/*
 * Implements Canvas: the drawing calls other than PutDevice take rectangles in 1x skin coordinates
 * and scale them through Device before touching pixels, so width 5 on a scale-2 canvas covers 10
 * device pixels. Everything reduces to FillDevice, BlendDevice and PutDevice, which drops pixels
 * outside the bitmap. Gradients, rounded-box coverage and gloss are worked out per device pixel,
 * and glyphs are built from the same calls so they scale with them. LimitTo256Colors is a separate
 * pass over a finished bitmap.
 */
#include "tools/skingen/skin_canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/gdi/color.h"

namespace skingen {

namespace {

int Clamp8(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

// Share of the pixel (x, y) that lies inside the rounded rectangle, from 4 x 4 samples.
double Coverage(const gdi::Rect& r, int radius, int x, int y) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      double px = x + (sx + 0.5) / 4.0;
      double py = y + (sy + 0.5) / 4.0;
      // Nearest point of the rectangle shrunk by radius on each side; a sample within radius of it
      // is inside the rounded shape, and with radius 0 this is a plain rectangle test.
      double cx = std::clamp(px, double(r.left + radius), double(r.right - radius));
      double cy = std::clamp(py, double(r.top + radius), double(r.bottom - radius));
      double dx = px - cx, dy = py - cy;
      if (dx * dx + dy * dy <= double(radius) * radius) ++inside;
    }
  }
  // Each of the 16 samples adds 1/16, so a corner pixel with 8 samples inside gives 0.5.
  return inside / 16.0;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, {255, 255, 255}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

void Canvas::PutDevice(int x, int y, Rgb c) {
  if (!bitmap_.contains(x, y)) return;
  bitmap_.setPixelAt(x, y, gdi::makePixel(std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b)));
}

void Canvas::BlendDevice(int x, int y, Rgb c, double alpha) {
  if (!bitmap_.contains(x, y) || alpha <= 0) return;
  gdi::Pixel p = bitmap_.pixelAt(x, y);
  Rgb old{gdi::pixelRed(p), gdi::pixelGreen(p), gdi::pixelBlue(p)};
  // Alpha above 1 is capped, so it acts as a full overwrite.
  PutDevice(x, y, Mix(old, c, std::min(alpha, 1.0)));
}

void Canvas::FillDevice(const gdi::Rect& r, Rgb c) {
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) PutDevice(x, y, c);
  }
}

// One 1x pixel becomes a scale-by-scale block; at scale 3 that is 9 device pixels.
void Canvas::Put(int x, int y, Rgb c) { FillDevice(Device({x, y, x + 1, y + 1}), c); }

void Canvas::Blend(int x, int y, Rgb c, double alpha) {
  const gdi::Rect block = Device({x, y, x + 1, y + 1});
  for (int v = block.top; v < block.bottom; ++v) {
    for (int u = block.left; u < block.right; ++u) BlendDevice(u, v, c, alpha);
  }
}

void Canvas::Fill(const gdi::Rect& r, Rgb c) { FillDevice(Device(r), c); }

void Canvas::VGradient(const gdi::Rect& r, Rgb top, Rgb bottom) {
  const gdi::Rect d = Device(r);
  // Minus one so the last device row gets exactly bottom; at scale 2 a 10-row rectangle gives 20
  // rows stepping by 1/19.
  int h = std::max(1, d.height() - 1);
  for (int y = d.top; y < d.bottom; ++y) FillDevice({d.left, y, d.right, y + 1}, Mix(top, bottom, double(y - d.top) / h));
}

void Canvas::HGradient(const gdi::Rect& r, Rgb left, Rgb right) {
  const gdi::Rect d = Device(r);
  int w = std::max(1, d.width() - 1);
  for (int x = d.left; x < d.right; ++x) FillDevice({x, d.top, x + 1, d.bottom}, Mix(left, right, double(x - d.left) / w));
}

void Canvas::Frame(const gdi::Rect& r, Rgb c) {
  HLine(r.left, r.right, r.top, c);
  HLine(r.left, r.right, r.bottom - 1, c);
  VLine(r.left, r.top, r.bottom, c);
  VLine(r.right - 1, r.top, r.bottom, c);
}

// An end before the start gives an empty rectangle and draws nothing; the ends are not swapped.
void Canvas::HLine(int x0, int x1, int y, Rgb c) { Fill({x0, y, std::max(x0, x1), y + 1}, c); }

void Canvas::VLine(int x, int y0, int y1, Rgb c) { Fill({x, y0, x + 1, std::max(y0, y1)}, c); }

void Canvas::RoundBox(const gdi::Rect& r, int radius, Rgb top, Rgb bottom, Rgb border) {
  int h = std::max(1, r.height() - 1);
  RoundBox(r, radius, [&](int y) { return Mix(top, bottom, double(y - r.top) / h); }, border);
}

void Canvas::RoundBox(const gdi::Rect& r, int radius, const std::function<Rgb(int)>& fill, Rgb border) {
  if (r.isEmpty()) return;
  // The radius is capped at half the shorter side, so a 10 x 6 box allows at most 3.
  radius = std::min({radius, r.width() / 2, r.height() / 2});
  const gdi::Rect outer = Device(r);
  const gdi::Rect inner = Device(r.inflatedBy(-1, -1));
  // The border is one 1x pixel wide: the inner shape is r shrunk by 1 with a radius one less, both
  // scaled.
  const int outerRadius = radius * scale_;
  const int innerRadius = std::max(0, radius - 1) * scale_;
  // Device row y lies at this fraction of the way from the first row of r to its last.
  const double rowStep = outer.height() > 1 ? double(r.height() - 1) / double(outer.height() - 1) : 0;
  for (int y = outer.top; y < outer.bottom; ++y) {
    const double row = r.top + (y - outer.top) * rowStep;
    const int above = int(std::floor(row));
    // At scale 1 device rows are skin rows; above that the fills of the two neighbouring skin rows
    // are mixed by the fractional part.
    const Rgb rowFill = scale_ == 1 ? fill(y) : Mix(fill(above), fill(above + 1), row - above);
    for (int x = outer.left; x < outer.right; ++x) {
      double cover = Coverage(outer, outerRadius, x, y);
      if (cover <= 0) continue;
      // When r shrunk by 1 is empty the whole shape takes the border colour.
      double in = inner.isEmpty() || r.inflatedBy(-1, -1).isEmpty() ? 0 : Coverage(inner, innerRadius, x, y);
      BlendDevice(x, y, border, cover);
      // Border first at outer coverage, fill over it at inner coverage, leaving the border visible
      // only in the ring between the two outlines.
      BlendDevice(x, y, rowFill, in);
    }
  }
}

void Canvas::Gloss(const gdi::Rect& r, double strength) {
  const gdi::Rect d = Device(r);
  // The sheen spans the top half of r, scaled, and fades linearly: strength 0.4 over 8 device rows
  // gives 0.2 at row 4.
  int half = std::max(1, r.height() / 2) * scale_;
  for (int y = d.top; y < d.top + half; ++y) {
    double a = strength * (1.0 - double(y - d.top) / half);
    for (int x = d.left; x < d.right; ++x) BlendDevice(x, y, {255, 255, 255}, a);
  }
}

void Canvas::DrawGlyph(Glyph glyph, const gdi::Rect& r, Rgb c, Rgb light) {
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  const int s = std::min(r.width(), r.height());
  switch (glyph) {
    case Glyph::Close: {
      // Two diagonals, each two pixels thick; s = 16 gives k = 4 and eight steps along each.
      int k = s / 4;
      for (int i = -k; i < k; ++i) {
        Put(cx + i, cy + i, c);
        Put(cx + i + 1, cy + i, c);
        Put(cx + i, cy - i - 1, c);
        Put(cx + i + 1, cy - i - 1, c);
      }
      break;
    }
    case Glyph::Minimize:
      Fill({cx - s / 4, cy + s / 6, cx + s / 4, cy + s / 6 + 2}, c);
      break;
    case Glyph::Maximize: {
      gdi::Rect box{cx - s / 4, cy - s / 4, cx + s / 4, cy + s / 4};
      Frame(box, c);
      HLine(box.left, box.right, box.top + 1, c);
      break;
    }
    case Glyph::Restore: {
      // Two windows: the back one shows only its top and right edges.
      gdi::Rect back{cx - s / 4 + 2, cy - s / 4 - 1, cx + s / 4 + 2, cy + s / 4 - 3};
      gdi::Rect front{cx - s / 4 - 1, cy - s / 4 + 2, cx + s / 4 - 1, cy + s / 4 + 1};
      HLine(back.left, back.right, back.top, c);
      HLine(back.left, back.right, back.top + 1, c);
      VLine(back.right - 1, back.top, back.bottom, c);
      Frame(front, c);
      HLine(front.left, front.right, front.top + 1, c);
      break;
    }
    case Glyph::RollUp:
    case Glyph::ArrowUp:
    case Glyph::RollDown:
    case Glyph::ArrowDown: {
      bool up = glyph == Glyph::RollUp || glyph == Glyph::ArrowUp;
      int k = std::max(2, s / 4);
      for (int i = 0; i < k; ++i) {
        // Row i is 2i + 1 wide; for up arrows row 0, the one-pixel apex, is the topmost, for down
        // arrows the lowest.
        int y = up ? cy - k / 2 + i : cy + k / 2 - i;
        HLine(cx - i, cx + i + 1, y, c);
      }
      break;
    }
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight: {
      bool left = glyph == Glyph::ArrowLeft;
      int k = std::max(2, s / 4);
      for (int i = 0; i < k; ++i) {
        int x = left ? cx - k / 2 + i : cx + k / 2 - i;
        VLine(x, cy - i, cy + i + 1, c);
      }
      break;
    }
    case Glyph::Check: {
      int k = std::max(2, s / 5);
      // A short stroke of k + 1 steps down-right, then a long one of 2k + 1 steps up-right from
      // the same corner, each two pixels tall.
      for (int i = 0; i <= k; ++i) {
        Put(cx - k + i - 1, cy + i - 1, c);
        Put(cx - k + i - 1, cy + i, c);
      }
      for (int i = 0; i <= 2 * k; ++i) {
        Put(cx + i - 1, cy + k - 1 - i, c);
        Put(cx + i - 1, cy + k - i, c);
      }
      break;
    }
    case Glyph::Dot: {
      gdi::Rect dot{cx - s / 5, cy - s / 5, cx + s / 5 + 1, cy + s / 5 + 1};
      RoundBox(dot, s / 5, Lighter(c, 0.3), c, c);
      break;
    }
    case Glyph::Grip:
      for (int i = -1; i <= 1; ++i) {
        VLine(cx + 2 * i, r.top + 1, r.bottom - 1, c);
        VLine(cx + 2 * i + 1, r.top + 1, r.bottom - 1, light);
      }
      break;
    case Glyph::GripVertical:
      for (int i = -1; i <= 1; ++i) {
        HLine(r.left + 1, r.right - 1, cy + 2 * i, c);
        HLine(r.left + 1, r.right - 1, cy + 2 * i + 1, light);
      }
      break;
    case Glyph::Album: {
      // A small photo: a frame, a sun and a hill.
      gdi::Rect photo = r.inflatedBy(-1, -2);
      RoundBox(photo, 2, {250, 252, 255}, {214, 228, 246}, c);
      Put(photo.right - 4, photo.top + 3, {240, 180, 60});
      Put(photo.right - 5, photo.top + 3, {240, 180, 60});
      Put(photo.right - 4, photo.top + 2, {240, 180, 60});
      for (int x = photo.left + 1; x < photo.right - 1; ++x) {
        // The hill rises to 4 pixels above its base at photo.left + 5 and falls one pixel per
        // column on each side.
        int hill = photo.bottom - 2 - std::max(0, 4 - std::abs(x - (photo.left + 5)));
        VLine(x, hill, photo.bottom - 1, {88, 150, 96});
      }
      break;
    }
    case Glyph::Menu:
      for (int i = -1; i <= 1; ++i) HLine(cx - s / 4, cx + s / 4, cy + 3 * i, c);
      break;
  }
}

void LimitTo256Colors(gdi::Bitmap& bitmap) {
  for (int shift = 0; shift < 8; ++shift) {
    std::unordered_set<gdi::Pixel> colors;
    // Keeps the top 8 - shift bits of each channel, 0xF8 at shift 3, repeated for all three
    // channel bytes.
    gdi::Pixel mask = 0xFF >> shift << shift;
    mask = mask | (mask << 8) | (mask << 16);
    for (gdi::Pixel p : bitmap.pixels()) colors.insert(p & mask);
    // The first shift leaving at most 256 colours is applied; shift 7 leaves at most 8, so some
    // mask is always applied.
    if (colors.size() <= 256) {
      for (gdi::Pixel& p : bitmap.pixels()) p &= mask;
      return;
    }
  }
}

}  // namespace skingen
