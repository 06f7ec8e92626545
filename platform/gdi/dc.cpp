#include "platform/gdi/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/pixel_copy.h"

namespace gdi {

namespace {

// Rectangle with left <= right and top <= bottom (Rectangle and Ellipse accept either order).
Rect normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

constexpr Pixel kPixelColorMask = 0x00FFFFFF;

}  // namespace

DeviceContext::DeviceContext(Bitmap& target)
    : target_(&target), visible_(target.bounds()), clip_(visible_) {}

DeviceContext::DeviceContext(Bitmap& target, Point origin, const Region& visible)
    : target_(&target), origin_(origin), visible_(visible & Region(target.bounds())), clip_(visible_) {}

// The clip lives in target coordinates, so moving the origin moves the drawing, not the clip
// (as a window's visible part stays where it is when its painting origin changes).
void DeviceContext::setOrigin(Point origin) { origin_ = origin; }

void DeviceContext::intersectClipRect(const Rect& rect) {
  clip_.intersect(Region(rect.offsetBy(origin_.x, origin_.y)));
}

void DeviceContext::excludeClipRect(const Rect& rect) {
  clip_.subtract(Region(rect.offsetBy(origin_.x, origin_.y)));
}

void DeviceContext::selectClipRegion(const std::optional<Region>& region) {
  if (!region) {
    clip_ = visible_;
    return;
  }
  Region moved = *region;
  moved.offset(origin_.x, origin_.y);
  clip_ = moved & visible_;
}

Bitmap* DeviceContext::wholeTarget() {
  if (origin_.x != 0 || origin_.y != 0 || clip_.empty()) return nullptr;
  return clip_ == Region(target_->bounds()) ? target_ : nullptr;
}

Region DeviceContext::clipRegion() const {
  Region logical = clip_;
  logical.offset(-origin_.x, -origin_.y);
  return logical;
}

Rect DeviceContext::clipBox() const { return clipRegion().bounds(); }

// ---- target-coordinate helpers -------------------------------------------------------------

void DeviceContext::fillTarget(const Rect& area, Pixel value) {
  clip_.forEachRectIn(area.intersection(target_->bounds()), [this, value](const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      Pixel* row = target_->row(y);
      std::fill(row + r.left, row + r.right, value);
    }
  });
}

// One point of the pen: a single pixel for width 1, a square of the pen's width centred on
// the point for wider pens.
void DeviceContext::penDot(int x, int y, Pixel value) {
  const int w = std::max(1, pen_.width);
  if (w == 1) {
    if (target_->contains(x, y) && clip_.contains(x, y)) target_->setPixelAt(x, y, value);
    return;
  }
  fillTarget(Rect::fromSize(x - w / 2, y - w / 2, w, w), value);
}

// A line in target coordinates that leaves out its end point. Each step moves one pixel along
// the major axis; the minor coordinate is the exact position rounded, halves away from the
// start, so the pixels do not depend on accumulated error.
void DeviceContext::drawLine(Point from, Point to) {
  if (pen_.style == PenStyle::None) return;
  const Pixel value = toPixel(pen_.color);
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  if (dx == 0 && dy == 0) return;
  if (std::max(1, pen_.width) == 1 && (dx == 0 || dy == 0)) {
    // Straight lines are filled as one rectangle.
    Rect r = dy == 0 ? Rect{dx > 0 ? from.x : to.x + 1, from.y, dx > 0 ? to.x : from.x + 1, from.y + 1}
                     : Rect{from.x, dy > 0 ? from.y : to.y + 1, from.x + 1, dy > 0 ? to.y : from.y + 1};
    fillTarget(r, value);
    return;
  }
  const std::int64_t adx = std::llabs(dx);
  const std::int64_t ady = std::llabs(dy);
  const int sx = dx > 0 ? 1 : -1;
  const int sy = dy > 0 ? 1 : -1;
  if (adx >= ady) {
    for (std::int64_t i = 0; i < adx; ++i) {
      const std::int64_t minor = (2 * i * ady + adx) / (2 * adx);
      penDot(from.x + int(i) * sx, from.y + int(minor) * sy, value);
    }
  } else {
    for (std::int64_t i = 0; i < ady; ++i) {
      const std::int64_t minor = (2 * i * adx + ady) / (2 * ady);
      penDot(from.x + int(minor) * sx, from.y + int(i) * sy, value);
    }
  }
}

// Copies area (target coordinates, already within the target) from source, where target
// pixel (x, y) takes source pixel (x + sourceX - area.left, y + sourceY - area.top), row by row.
void DeviceContext::copyBlock(const Rect& area, const Bitmap& source, int sourceX, int sourceY) {
  const int shiftX = sourceX - area.left;
  const int shiftY = sourceY - area.top;
  clip_.forEachRectIn(area, [&](const Rect& r) {
    const std::size_t bytes = std::size_t(r.width()) * sizeof(Pixel);
    if (r.width() == target_->width() && r.width() == source.width() && shiftX == 0) {
      // Whole rows of equally wide bitmaps lie one after the other: one copy for all of them.
      std::memcpy(target_->row(r.top), source.row(r.top + shiftY), bytes * std::size_t(r.height()));
      return;
    }
    copyBlockRows(target_->row(r.top) + r.left, std::size_t(target_->width()),
                  source.row(r.top + shiftY) + r.left + shiftX, std::size_t(source.width()), r.width(), r.height());
  });
}

// ---- copies ----------------------------------------------------------------------------------

void DeviceContext::bitBlt(int x, int y, int width, int height, const Bitmap& source, int sourceX, int sourceY) {
  if (width <= 0 || height <= 0) return;
  // The source rectangle clipped to the source bitmap, then placed on the target.
  const Rect sourceRect = Rect::fromSize(sourceX, sourceY, width, height).intersection(source.bounds());
  if (sourceRect.isEmpty()) return;
  const int toTargetX = x + origin_.x - sourceX;
  const int toTargetY = y + origin_.y - sourceY;
  const Rect area = sourceRect.offsetBy(toTargetX, toTargetY).intersection(target_->bounds());
  if (area.isEmpty()) return;
  const int fromX = area.left - toTargetX;
  const int fromY = area.top - toTargetY;
  if (&source == target_ && Rect::fromSize(fromX, fromY, area.width(), area.height()).intersection(area) != Rect{}) {
    // Source and destination overlap in the same bitmap: take the source pixels first, so the
    // result is that of copying through a separate buffer.
    Bitmap saved(area.width(), area.height());
    for (int row = 0; row < area.height(); ++row) {
      std::memcpy(saved.row(row), source.row(fromY + row) + fromX, std::size_t(area.width()) * sizeof(Pixel));
    }
    copyBlock(area, saved, 0, 0);
    return;
  }
  copyBlock(area, source, fromX, fromY);
}

void DeviceContext::bitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX,
                           int sourceY) {
  bitBlt(x, y, width, height, *source.target_, sourceX + source.origin_.x, sourceY + source.origin_.y);
}

// Nearest-pixel stretch: destination offset i along an axis takes source offset
// floor(i * sourceLength / destLength). A rectangle whose right < left (or bottom < top) is
// taken as its normalized pixels in reverse order, so opposite directions mirror the picture.
// Source pixels outside the source bitmap are not drawn; with a key, pixels of that colour
// are left out.
void DeviceContext::stretchCopy(const Rect& dest, const Bitmap& source, const Rect& sourceRect, const Pixel* key) {
  const Rect d = normalized(dest).offsetBy(origin_.x, origin_.y);
  const Rect s = normalized(sourceRect);
  if (d.isEmpty() || s.isEmpty() || source.empty()) return;
  const bool mirrorX = (dest.right < dest.left) != (sourceRect.right < sourceRect.left);
  const bool mirrorY = (dest.bottom < dest.top) != (sourceRect.bottom < sourceRect.top);
  const Rect area = d.intersection(target_->bounds());
  if (area.isEmpty() || !clip_.intersects(area)) return;

  auto buildMap = [](int first, int count, int destStart, std::int64_t destLength, int sourceStart,
                     std::int64_t sourceLength, bool mirror, int sourceLimit) {
    std::vector<int> map(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      const std::int64_t i = first + k - destStart;
      std::int64_t j = i * sourceLength / destLength;
      if (mirror) j = sourceLength - 1 - j;
      const std::int64_t at = sourceStart + j;
      map[std::size_t(k)] = (at >= 0 && at < sourceLimit) ? int(at) : -1;
    }
    return map;
  };
  const std::vector<int> columns =
      buildMap(area.left, area.width(), d.left, d.width(), s.left, s.width(), mirrorX, source.width());
  const std::vector<int> rows =
      buildMap(area.top, area.height(), d.top, d.height(), s.top, s.height(), mirrorY, source.height());

  // Reading from the bitmap being drawn on would see pixels already replaced.
  Bitmap copy;
  const Bitmap* from = &source;
  if (&source == target_) {
    copy = source;
    from = &copy;
  }
  const Pixel keyValue = key ? (*key & kPixelColorMask) : 0;
  clip_.forEachRectIn(area, [&](const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      const int sourceRow = rows[std::size_t(y - area.top)];
      if (sourceRow < 0) continue;
      const Pixel* in = from->row(sourceRow);
      Pixel* out = target_->row(y);
      const int* map = columns.data() - area.left;
      for (int x = r.left; x < r.right; ++x) {
        const int column = map[x];
        if (column < 0) continue;
        const Pixel p = in[column];
        if (key && (p & kPixelColorMask) == keyValue) continue;
        out[x] = p;
      }
    }
  });
}

void DeviceContext::stretchBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect) {
  if (dest.width() == sourceRect.width() && dest.height() == sourceRect.height() && dest.width() > 0 &&
      dest.height() > 0) {
    bitBlt(dest.left, dest.top, dest.width(), dest.height(), source, sourceRect.left, sourceRect.top);
    return;
  }
  stretchCopy(dest, source, sourceRect, nullptr);
}

void DeviceContext::transparentBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect, Color key) {
  const Pixel keyPixel = toPixel(key);
  stretchCopy(dest, source, sourceRect, &keyPixel);
}

// ---- fills and shapes ------------------------------------------------------------------------

void DeviceContext::fillRect(const Rect& rect, Color color) {
  fillTarget(rect.offsetBy(origin_.x, origin_.y), toPixel(color));
}

void DeviceContext::fillRect(const Rect& rect) {
  if (brush_.style == BrushStyle::Clear) return;
  fillRect(rect, brush_.color);
}

void DeviceContext::fillRegion(const Region& region, Color color) {
  const Pixel value = toPixel(color);
  for (const Rect& r : region.rects()) fillTarget(r.offsetBy(origin_.x, origin_.y), value);
}

void DeviceContext::frameRect(const Rect& rect, Color color) {
  if (rect.isEmpty()) return;
  const Rect r = rect.offsetBy(origin_.x, origin_.y);
  const Pixel value = toPixel(color);
  fillTarget({r.left, r.top, r.right, r.top + 1}, value);
  fillTarget({r.left, r.bottom - 1, r.right, r.bottom}, value);
  fillTarget({r.left, r.top + 1, r.left + 1, r.bottom - 1}, value);
  fillTarget({r.right - 1, r.top + 1, r.right, r.bottom - 1}, value);
}

// The outline lies inside the rectangle, as wide as the pen; the brush fills what is left.
// Without a pen the brush fills the whole rectangle.
void DeviceContext::rectangle(const Rect& rect) {
  const Rect r = normalized(rect).offsetBy(origin_.x, origin_.y);
  if (r.isEmpty()) return;
  const int w = pen_.style == PenStyle::None ? 0 : std::max(1, pen_.width);
  const Rect inside{r.left + w, r.top + w, r.right - w, r.bottom - w};
  if (brush_.style == BrushStyle::Solid && !inside.isEmpty()) fillTarget(inside, toPixel(brush_.color));
  if (w == 0) return;
  const Pixel value = toPixel(pen_.color);
  const int innerTop = std::min(r.top + w, r.bottom);
  const int innerBottom = std::max(r.bottom - w, innerTop);
  fillTarget({r.left, r.top, r.right, innerTop}, value);
  fillTarget({r.left, innerBottom, r.right, r.bottom}, value);
  fillTarget({r.left, innerTop, std::min(r.left + w, r.right), innerBottom}, value);
  fillTarget({std::max(r.right - w, r.left), innerTop, r.right, innerBottom}, value);
}

// The ellipse inscribed in the rectangle. Its curve runs through the centres of the
// rectangle's outermost pixel rows and columns (half-axes (width - 1) / 2 and
// (height - 1) / 2), so it touches all four sides however flat it is. A pixel belongs to it
// when the curve, within the pixel's row band, reaches at least to the pixel's centre
// horizontally, or, within its column band, vertically. Each row of it is then one run,
// symmetric about the centre. The outline is the part within the pen's width of the edge
// (counted along rows and columns); the brush fills the rest.
void DeviceContext::ellipse(const Rect& rect) {
  const Rect r = normalized(rect).offsetBy(origin_.x, origin_.y);
  if (r.isEmpty()) return;
  const int width = r.width();
  const int rowsCount = r.height();
  const double axisX = (double(width) - 1.0) / 2.0;
  const double axisY = (double(rowsCount) - 1.0) / 2.0;
  constexpr double kSlack = 1e-9;
  // How far the curve reaches along one axis at distance d from the centre along the other,
  // -1 when it does not get that far.
  auto reach = [](double d, double axis, double otherAxis) {
    if (d <= 0.0) return otherAxis;
    if (axis <= 0.0 || d > axis) return -1.0;
    const double t = d / axis;
    return otherAxis * std::sqrt(std::max(0.0, 1.0 - t * t));
  };
  // Columns of the left half (and the middle), with the vertical reach of each.
  const int halfColumns = (width + 1) / 2;
  std::vector<double> columnReach(static_cast<std::size_t>(halfColumns));
  for (int i = 0; i < halfColumns; ++i) {
    columnReach[std::size_t(i)] = reach(std::max(0.0, axisX - double(i) - 0.5), axisX, axisY);
  }
  // runLeft[k], runRight[k]: the run of row r.top + k, empty when left >= right.
  std::vector<int> runLeft(static_cast<std::size_t>(rowsCount));
  std::vector<int> runRight(static_cast<std::size_t>(rowsCount));
  for (int k = 0; k < rowsCount; ++k) {
    const double dy = std::abs(double(k) - axisY);
    const double rowReach = reach(std::max(0.0, dy - 0.5), axisY, axisX);
    int left = rowReach < 0.0 ? halfColumns : int(std::ceil(axisX - rowReach - kSlack));
    // The first column of the left half that reaches this row (the reach grows towards the
    // middle).
    const auto firstReaching = std::lower_bound(columnReach.begin(), columnReach.end(), dy - kSlack);
    left = std::max(0, std::min(left, int(firstReaching - columnReach.begin())));
    runLeft[std::size_t(k)] = r.left + left;
    runRight[std::size_t(k)] = r.right - left;
  }
  const int w = pen_.style == PenStyle::None ? 0 : std::max(1, pen_.width);
  const Pixel penValue = toPixel(pen_.color);
  const Pixel brushValue = toPixel(brush_.color);
  const bool brush = brush_.style == BrushStyle::Solid;
  for (int k = 0; k < rowsCount; ++k) {
    const int left = runLeft[std::size_t(k)];
    const int right = runRight[std::size_t(k)];
    if (left >= right) continue;
    const int y = r.top + k;
    int innerLeft = left + w;
    int innerRight = right - w;
    if (w > 0) {
      // The rows w above and below bound the inside too (the runs shrink monotonically
      // away from the middle row, so those two rows are the narrowest of the ones between).
      for (int other : {k - w, k + w}) {
        if (other < 0 || other >= rowsCount) {
          innerRight = innerLeft;
          break;
        }
        innerLeft = std::max(innerLeft, runLeft[std::size_t(other)]);
        innerRight = std::min(innerRight, runRight[std::size_t(other)]);
      }
    }
    if (innerLeft >= innerRight) {
      if (w > 0) fillTarget({left, y, right, y + 1}, penValue);
      continue;
    }
    if (brush) fillTarget({innerLeft, y, innerRight, y + 1}, brushValue);
    if (w > 0) {
      fillTarget({left, y, innerLeft, y + 1}, penValue);
      fillTarget({innerRight, y, right, y + 1}, penValue);
    }
  }
}

// ---- lines -----------------------------------------------------------------------------------

void DeviceContext::lineTo(int x, int y) {
  drawLine({current_.x + origin_.x, current_.y + origin_.y}, {x + origin_.x, y + origin_.y});
  current_ = {x, y};
}

// Each segment leaves out its end point, which the next segment starts with; the last point
// is left out. The current position is neither used nor changed.
void DeviceContext::polyline(std::span<const Point> points) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    drawLine({points[i - 1].x + origin_.x, points[i - 1].y + origin_.y},
             {points[i].x + origin_.x, points[i].y + origin_.y});
  }
}

// ---- pixels ----------------------------------------------------------------------------------

Color DeviceContext::pixel(int x, int y) const {
  const int tx = x + origin_.x;
  const int ty = y + origin_.y;
  if (!target_->contains(tx, ty) || !clip_.contains(tx, ty)) return CLR_INVALID;
  return toColor(target_->pixelAt(tx, ty));
}

void DeviceContext::setPixel(int x, int y, Color color) {
  const int tx = x + origin_.x;
  const int ty = y + origin_.y;
  if (target_->contains(tx, ty) && clip_.contains(tx, ty)) target_->setPixelAt(tx, ty, toPixel(color));
}

}  // namespace gdi
