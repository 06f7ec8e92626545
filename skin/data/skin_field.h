// A field of a skin record as tools and the scaling see it: its key, value, where it lies in
// the record's picture and which rectangle it is another look of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "skin/data/skin_types.h"

namespace skin {

// One value of any description form. int is a plain integer, gdi::Color a colour.
using SkinValue = std::variant<int, gdi::Color, bool, std::string, gdi::Rect, gdi::Point, TFontStyles, TAlignment,
                               TbsSkinMorphKind, TbsSkinInactiveEffect, TbsSkinCommand>;

// Where a rectangle or point of a record lies, for checking skins against their pictures.
enum class SkinPlace : std::uint8_t {
  Absolute,       // in the record's picture
  RelativeToSkin, // relative to the top-left corner of "skinrect"
  StateImage,     // in the record's picture, and the same size as "skinrect"
  NotInPicture,   // not a picture place (or not a rectangle at all)
  Length,         // an integer that is a length in pixels (scaled with the skin; see skin_scaling.h)
  // A length that cuts the image of the rectangle its sameSizeAs names (and of every look of
  // that rectangle) at that distance from its start (left or top) or its end (right or
  // bottom): an end piece that a painter copies while it stretches what lies between.
  InsetFromStart,
  InsetFromEnd,
};

constexpr bool IsSkinLength(SkinPlace place) {
  return place == SkinPlace::Length || place == SkinPlace::InsetFromStart || place == SkinPlace::InsetFromEnd;
}

// A field as the tools see it: key, value and place.
struct SkinField {
  std::string_view key;
  SkinValue value;
  SkinPlace place = SkinPlace::NotInPicture;
  // The key of the rectangle this one is another look of (drawn in its place, so of its size):
  // "skinrect" for every StateImage, named in the table for other state pictures; for an inset,
  // the rectangle it cuts; else empty.
  std::string_view sameSizeAs;
};
using SkinFieldList = std::vector<SkinField>;

}  // namespace skin
