/*
 * Turns a record's 1x fields into device pixels at a normalized factor. The SkinFieldScaling
 * constructor gathers rectangles into groups of looks (by sameSizeAs, with the looked-at key as
 * the group's name). It derives the skinrect axis mapping from the skinrect group, then stores one
 * size per group. ScaleRect and ScalePoint only read what the constructor stored. The axes must be
 * set before group sizes are taken, because NaturalScaledSize maps places relative to skinrect
 * through them.
 */
#include "skin/data/skin_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace skin {

namespace {

// An empty or inverted rectangle covers no pixels. Such a rectangle is left out of group sizing
// and keeps its plainly scaled edges.
bool CoversPixels(const gdi::Rect& r) { return r.right > r.left && r.bottom > r.top; }

// Only the first field with the key counts. If that field is not a rectangle the result is null,
// even when a later field with the same key is one.
const gdi::Rect* FindRect(const SkinFieldList& fields, std::string_view key) {
  for (const SkinField& f : fields) {
    if (f.key == key) return std::get_if<gdi::Rect>(&f.value);
  }
  return nullptr;
}

}  // namespace

double NormalizedScaleFactor(double requested) {
  if (!std::isfinite(requested)) throw std::invalid_argument("a skin scale factor must be a finite number");
  const double clamped = std::clamp(requested, kMinSkinScaleFactor, kMaxSkinScaleFactor);
  // The clamp comes before rounding to a quarter. For example, 2.6 becomes 10.4 * 0.25, which
  // rounds to 10 / 4 = 2.5; and 1.125 becomes 4.5, which rounds away from zero to 5, giving 1.25.
  return std::round(clamped * 4) / 4;
}

namespace {
// A coordinate as an int, however far a hostile record's value reaches.
int ToCoordinate(double v) {
  // The clamp comes before the int conversion, because converting a double outside int's range is
  // undefined behaviour.
  return int(std::clamp(std::round(v), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
}  // namespace

int ScaleSkinCoordinate(int v, double factor) { return ToCoordinate(double(v) * factor); }

gdi::Rect ScaleSkinEdges(const gdi::Rect& r, double factor) {
  return {ScaleSkinCoordinate(r.left, factor), ScaleSkinCoordinate(r.top, factor),
          ScaleSkinCoordinate(r.right, factor), ScaleSkinCoordinate(r.bottom, factor)};
}

int SkinGroupAxis::Map(int p) const {
  // A size of zero or less means there is no usable skinrect, so the axis falls back to the plain
  // factor.
  if (size <= 0) return ScaleSkinCoordinate(p, factor);
  // For example, with size 100 and scaledSize 150, p = 33 gives 49.5, which rounds to 50, and p =
  // 100 gives exactly 150.
  return ToCoordinate(double(p) * double(scaledSize) / double(size));
}

SkinFieldScaling::SkinFieldScaling(double factor, const SkinFieldList& fields) : factor_(factor) {
  // Both axes start as the plain factor; they change only if the skinrect group yields a usable
  // size.
  skinX_.factor = skinY_.factor = factor;
  // Groups: every rectangle that names another as the one it is a look of, with that one;
  // skinrect always makes one, so that places relative to it follow its mapping.
  std::map<std::string, std::vector<const SkinField*>, std::less<>> members;
  // The first request for a key seeds its group with every rectangle field carrying that key.
  // Later requests return the same vector, so looks are appended to it.
  auto groupFor = [&](std::string_view primaryKey) -> std::vector<const SkinField*>& {
    auto [it, added] = members.try_emplace(std::string(primaryKey));
    if (added) {
      for (const SkinField& f : fields) {
        if (f.key == primaryKey && std::holds_alternative<gdi::Rect>(f.value)) it->second.push_back(&f);
      }
    }
    return it->second;
  };
  groupFor("skinrect");
  for (const SkinField& f : fields) {
    if (!f.sameSizeAs.empty() && std::holds_alternative<gdi::Rect>(f.value)) groupFor(f.sameSizeAs).push_back(&f);
  }
  // The skinrect group first: places relative to skinrect follow its mapping.
  auto sizeGroup = [&](const std::vector<const SkinField*>& group) {
    gdi::Size smallest{-1, -1};
    for (const SkinField* f : group) {
      const gdi::Rect& r = std::get<gdi::Rect>(f->value);
      if (!CoversPixels(r)) continue;
      const gdi::Size s = NaturalScaledSize(r, f->place);
      // Each axis takes its own minimum. For example, members scaling to 40x20 and 38x22 give a
      // group size of 38x20.
      smallest.cx = smallest.cx < 0 ? s.cx : std::min(smallest.cx, s.cx);
      smallest.cy = smallest.cy < 0 ? s.cy : std::min(smallest.cy, s.cy);
    }
    return smallest;
  };
  // At this point the axes are still the plain factor, so members of the skinrect group placed
  // relative to skinrect are sized by it here.
  if (auto skin = members.find("skinrect"); skin != members.end()) {
    const gdi::Size s = sizeGroup(skin->second);
    const gdi::Rect* skinrect = FindRect(fields, "skinrect");
    // The axes change only when some member covers pixels and the smallest width is above zero.
    if (s.cx > 0 && skinrect != nullptr) {
      skinX_.size = skinrect->width();
      skinX_.scaledSize = s.cx;
      skinY_.size = skinrect->height();
      skinY_.scaledSize = s.cy;
    }
  }
  // Every group is sized again here, skinrect included, now with the final axis mapping. A group
  // with no covering member (cx still -1) gets no size, so its keys keep their natural scaled
  // size.
  for (const auto& [primary, group] : members) {
    const gdi::Size s = sizeGroup(group);
    if (s.cx < 0) continue;
    groupSizes_[primary] = s;
    // A key found in several groups belongs to the last of them in the map's key order.
    for (const SkinField* f : group) groupOf_[std::string(f->key)] = primary;
  }
}

gdi::Size SkinFieldScaling::NaturalScaledSize(const gdi::Rect& r, SkinPlace place) const {
  if (place == SkinPlace::RelativeToSkin) {
    // The size is taken from the mapped edges, not from a mapped width, so it matches where the
    // edges actually land.
    return {RelativeX(r.right) - RelativeX(r.left), RelativeY(r.bottom) - RelativeY(r.top)};
  }
  return ScaleSkinEdges(r, factor_).size();
}

gdi::Rect SkinFieldScaling::ScaleRect(std::string_view key, const gdi::Rect& r, SkinPlace place) const {
  gdi::Rect out = place == SkinPlace::RelativeToSkin
                      ? gdi::Rect{RelativeX(r.left), RelativeY(r.top), RelativeX(r.right), RelativeY(r.bottom)}
                      : ScaleSkinEdges(r, factor_);
  // The check uses the 1x rectangle, matching the way the constructor skipped non-covering
  // members.
  if (!CoversPixels(r)) return out;
  if (auto group = groupOf_.find(key); group != groupOf_.end()) {
    // Each groupOf_ entry is written together with its group's groupSizes_ entry, so this lookup
    // always finds one.
    const gdi::Size s = groupSizes_.find(group->second)->second;
    // The scaled left and top edges stay; only the size becomes the group's. For example, a left
    // edge of 15 with a group width of 38 gives right = 53.
    out.right = out.left + s.cx;
    out.bottom = out.top + s.cy;
  }
  return out;
}

gdi::Point SkinFieldScaling::ScalePoint(const gdi::Point& p, SkinPlace place) const {
  if (place == SkinPlace::RelativeToSkin) return {RelativeX(p.x), RelativeY(p.y)};
  return {ScaleSkinCoordinate(p.x, factor_), ScaleSkinCoordinate(p.y, factor_)};
}

}  // namespace skin
