// Pixel density. The application's coordinates, stored layouts and skin rectangles are logical
// pixels (96 to the inch); windows, surfaces, regions and input are device pixels. Each
// top-level window has a DPI (its children share it), and the scale factor of a window is its
// DPI over 96. Factors go in quarter steps from 1 to 3: a DPI is always a whole number.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/gdi/geometry.h"

namespace user {

inline constexpr int kDefaultDpi = 96;
inline constexpr int kMinimumDpi = kDefaultDpi;      // factor 1
inline constexpr int kMaximumDpi = 3 * kDefaultDpi;  // factor 3
inline constexpr int kDpiStep = kDefaultDpi / 4;     // a quarter step of the factor

// A length of one DPI at another (a window moving between densities), rounded to the nearest
// device pixel (halves away from zero).
constexpr int RescaleLength(int value, int fromDpi, int toDpi) {
  const long long scaled = static_cast<long long>(value) * toDpi;
  return static_cast<int>(scaled >= 0 ? (scaled + fromDpi / 2) / fromDpi : -((-scaled + fromDpi / 2) / fromDpi));
}

// A logical length at dpi.
constexpr int ScaleLength(int logical, int dpi) { return RescaleLength(logical, kDefaultDpi, dpi); }

// A rectangle's edges scaled one by one, so that rectangles that touch keep touching.
constexpr gdi::Rect RescaleEdges(const gdi::Rect& r, int fromDpi, int toDpi) {
  return {RescaleLength(r.left, fromDpi, toDpi), RescaleLength(r.top, fromDpi, toDpi),
          RescaleLength(r.right, fromDpi, toDpi), RescaleLength(r.bottom, fromDpi, toDpi)};
}

constexpr double ScaleFactorOf(int dpi) { return static_cast<double>(dpi) / kDefaultDpi; }

// The DPI nearest to a display's own (a monitor of 110 DPI shows at 1.25, as desktops round
// to quarter steps), kept between factor 1 and 3.
constexpr int SnapDpi(double displayDpi) {
  if (!(displayDpi > kMinimumDpi)) return kMinimumDpi;
  if (displayDpi >= kMaximumDpi) return kMaximumDpi;
  return static_cast<int>(displayDpi / kDpiStep + 0.5) * kDpiStep;
}

// A factor as a person writes it ("1.5", "2", "1.25"): its DPI when it is a quarter step from
// 1 to 3, nothing otherwise.
std::optional<int> DpiOfFactorText(std::string_view text);

}  // namespace user
