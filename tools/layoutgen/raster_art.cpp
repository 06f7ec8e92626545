/*
 * Blends colours, row gradients, triangles and soft-edged discs straight into a gdi::Bitmap. All
 * drawing ends in blendPixel, which drops pixels outside the bitmap, so shapes may run past its
 * edges; mixColors is the colour interpolation verticalGradient uses per row.
 */
#include "tools/layoutgen/raster_art.h"

#include <algorithm>
#include <cmath>

namespace layoutgen {
namespace {

// Rounded weighted average out of 255: 0 blended with 255 at alpha 128 gives (32640 + 127) / 255 =
// 128, and alpha 0 or below leaves the pixel as it is.
void blendPixel(gdi::Bitmap& bitmap, int x, int y, gdi::Color color, int alpha) {
  if (!bitmap.contains(x, y) || alpha <= 0) return;
  const gdi::Color old = bitmap.colorAt(x, y);
  const auto mix = [alpha](int a, int b) { return static_cast<std::uint8_t>((a * (255 - alpha) + b * alpha + 127) / 255); };
  bitmap.setPixelAt(x, y,
                    gdi::makePixel(mix(gdi::redOf(old), gdi::redOf(color)), mix(gdi::greenOf(old), gdi::greenOf(color)),
                                   mix(gdi::blueOf(old), gdi::blueOf(color))));
}

// Twice the signed area of a, b, (x, y); its sign tells which side of the line from a to b the
// point lies on.
double edge(gdi::Point a, gdi::Point b, double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

}  // namespace

gdi::Color mixColors(gdi::Color a, gdi::Color b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto mix = [t](int p, int q) { return static_cast<std::uint8_t>(std::lround(p + (q - p) * t)); };
  return gdi::rgb(mix(gdi::redOf(a), gdi::redOf(b)), mix(gdi::greenOf(a), gdi::greenOf(b)),
                  mix(gdi::blueOf(a), gdi::blueOf(b)));
}

void blendRect(gdi::Bitmap& bitmap, const gdi::Rect& rect, gdi::Color color, int alpha) {
  for (int y = std::max(0, rect.top); y < std::min(bitmap.height(), rect.bottom); ++y) {
    for (int x = std::max(0, rect.left); x < std::min(bitmap.width(), rect.right); ++x) blendPixel(bitmap, x, y, color, alpha);
  }
}

void verticalGradient(gdi::Bitmap& bitmap, const gdi::Rect& rect, gdi::Color from, gdi::Color to) {
  // Minus one so the last row gets exactly `to`; a one-row rectangle divides by 1 and takes only
  // `from`.
  const int height = std::max(1, rect.bottom - rect.top - 1);
  for (int y = rect.top; y < rect.bottom; ++y) {
    blendRect(bitmap, {rect.left, y, rect.right, y + 1}, mixColors(from, to, double(y - rect.top) / height), 255);
  }
}

void fillTriangle(gdi::Bitmap& bitmap, gdi::Point a, gdi::Point b, gdi::Point c, gdi::Color color, int alpha) {
  // Reorders the corners so inside points give non-negative edge values, letting callers pass
  // either winding.
  if (edge(a, b, c.x, c.y) < 0) std::swap(b, c);
  const int left = std::max(0, std::min({a.x, b.x, c.x}));
  const int right = std::min(bitmap.width() - 1, std::max({a.x, b.x, c.x}));
  const int top = std::max(0, std::min({a.y, b.y, c.y}));
  const int bottom = std::min(bitmap.height() - 1, std::max({a.y, b.y, c.y}));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // Pixels whose centres lie exactly on an edge are filled too.
      if (edge(a, b, px, py) >= 0 && edge(b, c, px, py) >= 0 && edge(c, a, px, py) >= 0) blendPixel(bitmap, x, y, color, alpha);
    }
  }
}

void fillDisc(gdi::Bitmap& bitmap, double centreX, double centreY, double radius, gdi::Color color, int alpha) {
  const int top = static_cast<int>(std::floor(centreY - radius - 1));
  const int bottom = static_cast<int>(std::ceil(centreY + radius + 1));
  const int left = static_cast<int>(std::floor(centreX - radius - 1));
  const int right = static_cast<int>(std::ceil(centreX + radius + 1));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const double distance = std::hypot(x + 0.5 - centreX, y + 0.5 - centreY);
      // Cover ramps over one pixel at the rim: with radius 10 and a pixel centre 10 away it is
      // 0.5, so alpha 255 becomes 128.
      const double cover = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
      blendPixel(bitmap, x, y, color, static_cast<int>(std::lround(cover * alpha)));
    }
  }
}

}  // namespace layoutgen
