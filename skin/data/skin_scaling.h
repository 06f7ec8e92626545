// How a skin worn at a factor turns a record's fields, read in logical (96 DPI) pixels, into
// device pixels, so that the pictures cut at the scaled places stay seamless:
//
// - Factors run from 1 to 3 in steps of a quarter (NormalizedScaleFactor).
// - A place in a picture scales its edges, not its size: x becomes round(x * F). Two pieces
//   that touch at 1x touch at every factor, and the whole picture W x H becomes
//   round(W * F) x round(H * F).
// - A rectangle that is another look of a rectangle (a state picture: hot, pressed, disabled,
//   ... see SkinField::sameSizeAs) is drawn in that rectangle's place, so every look of one
//   group gets one size: the smallest that the group's members scale to. Each member keeps its
//   scaled left and top edge, so it never reaches into a neighbouring piece.
// - Places relative to "skinrect" (corner points, client rectangles, areas inside the image)
//   follow the group's own mapping: round(p * S / w) for the group's 1x size w and scaled size
//   S, so every 1x pixel keeps at least one device pixel and p = w lands on S.
// - Lengths (SkinPlace::Length: offsets, widths, font heights, ...) become round(v * F); indexes,
//   counts, colours and every other value stay.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/gdi/geometry.h"
#include "skin/data/skin_field.h"

namespace skin {

inline constexpr double kMinSkinScaleFactor = 1.0;
inline constexpr double kMaxSkinScaleFactor = 3.0;

// The factor a skin is worn at for a requested one: clamped to 1 .. 3 and rounded to the
// nearest quarter (1.1 -> 1, 1.2 -> 1.25, 3.5 -> 3). Throws std::invalid_argument for a
// factor that is not a finite number.
double NormalizedScaleFactor(double requested);

// round(v * factor), halves away from zero.
int ScaleSkinCoordinate(int v, double factor);
gdi::Rect ScaleSkinEdges(const gdi::Rect& r, double factor);

// One axis of a rectangle group's own mapping (see the header comment).
// Without a 1x size (no skinrect) it scales as a plain coordinate.
struct SkinGroupAxis {
  double factor = 1;
  int size = 0;        // at 1x
  int scaledSize = 0;  // in device pixels
  int Map(int p) const;
};

// The scaling of one record: made from its fields at 1x, then asked for each field.
class SkinFieldScaling {
 public:
  SkinFieldScaling(double factor, const SkinFieldList& fieldsAt1x);

  double Factor() const { return factor_; }
  int ScaleLength(int v) const { return ScaleSkinCoordinate(v, factor_); }
  gdi::Rect ScaleRect(std::string_view key, const gdi::Rect& r, SkinPlace place) const;
  gdi::Point ScalePoint(const gdi::Point& p, SkinPlace place) const;

  // The mapping of places relative to "skinrect" (x and y).
  const SkinGroupAxis& SkinAxisX() const { return skinX_; }
  const SkinGroupAxis& SkinAxisY() const { return skinY_; }

 private:
  int RelativeX(int x) const { return skinX_.Map(x); }
  int RelativeY(int y) const { return skinY_.Map(y); }
  // The device size a member of a group scales to on its own.
  gdi::Size NaturalScaledSize(const gdi::Rect& r, SkinPlace place) const;

  double factor_;
  SkinGroupAxis skinX_, skinY_;
  // The size of every group, by the key of the rectangle its members are other looks of.
  std::map<std::string, gdi::Size, std::less<>> groupSizes_;
  // Which group each key belongs to (the key of its first member, or its own).
  std::map<std::string, std::string, std::less<>> groupOf_;
};

}  // namespace skin
