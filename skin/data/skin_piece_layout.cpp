#include "skin/data/skin_piece_layout.h"

#include <algorithm>
#include <set>
#include <string>

#include "skin/data/skin_scaling.h"

namespace skin {

namespace {

bool CoversPixels(const gdi::Rect& r) { return r.right > r.left && r.bottom > r.top; }

void AddLines(PictureLayout& layout, const gdi::Rect& r) {
  layout.linesX.push_back(r.left);
  layout.linesX.push_back(r.right);
  layout.linesY.push_back(r.top);
  layout.linesY.push_back(r.bottom);
}

// Sorted cut positions strictly inside (0, length).
std::vector<int> CutsInside(const std::vector<int>& cuts, int length) {
  std::vector<int> inside;
  for (int c : cuts) {
    if (c > 0 && c < length) inside.push_back(c);
  }
  std::sort(inside.begin(), inside.end());
  inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
  return inside;
}

// The zones of one look of a skin image along one axis: the 1x look [from, fromEnd) cut at the
// relative positions, mapped onto [to, toEnd) by the group's mapping.
std::vector<SpanMapping> ZoneSpans(int from, int fromEnd, int to, int toEnd, const std::vector<int>& cuts,
                                   const SkinGroupAxis& axis) {
  std::vector<SpanMapping> spans;
  int a = 0;
  for (int c : CutsInside(cuts, fromEnd - from)) {
    spans.push_back({from + a, from + c, to + axis.Map(a), to + axis.Map(c)});
    a = c;
  }
  spans.push_back({from + a, fromEnd, to + axis.Map(a), toEnd});
  return spans;
}

}  // namespace

SkinPieceLayouts::SkinPieceLayouts(double factor, std::size_t furtherPictures)
    : factor_(factor), further_(furtherPictures) {
  frameMask_.mask = true;
}

PictureLayout* SkinPieceLayouts::At(int picture) {
  if (picture == kFrame) return &frame_;
  if (picture < 0 || std::size_t(picture) >= further_.size()) return nullptr;
  return &further_[std::size_t(picture)];
}

const PictureLayout* SkinPieceLayouts::FurtherLayout(int index) const {
  if (index < 0 || std::size_t(index) >= further_.size()) return nullptr;
  return &further_[std::size_t(index)];
}

void SkinPieceLayouts::AddFormInfo(const SkinFieldList& fields) { AddRecord(fields, kFrame, kFrame, {}); }

void SkinPieceLayouts::AddWindow(const SkinFieldList& fields, int windowPicture, int maskPicture) {
  if (At(windowPicture) == nullptr) return;
  AddRecord(fields, windowPicture, windowPicture, {});
  if (maskPicture != windowPicture && At(maskPicture) != nullptr) masks_.emplace_back(maskPicture, windowPicture);
}

void SkinPieceLayouts::AddObject(const SkinFieldList& fields, bool skinInFurther, int furtherPicture) {
  AddRecord(fields, skinInFurther ? furtherPicture : kFrame, furtherPicture, {});
}

void SkinPieceLayouts::AddControl(const SkinFieldList& fields, int picture, int maskPicture,
                                  const std::vector<std::string_view>& keyedKeys) {
  if (At(picture) == nullptr) return;
  AddRecord(fields, picture, picture, keyedKeys);
  if (maskPicture != picture && At(maskPicture) != nullptr) masks_.emplace_back(maskPicture, picture);
}

void SkinPieceLayouts::AddRecord(const SkinFieldList& fields, int skinPicture, int otherPicture,
                                 const std::vector<std::string_view>& keyedKeys) {
  const SkinFieldScaling scaling(factor_, fields);
  gdi::Point base;
  std::set<std::string_view> primaries;
  std::vector<int> relativeX, relativeY;
  for (const SkinField& f : fields) {
    if (!f.sameSizeAs.empty()) primaries.insert(f.sameSizeAs);
    if (f.key == "skinrect") base = std::get<gdi::Rect>(f.value).topLeft();
    if (f.place != SkinPlace::RelativeToSkin) continue;
    if (const auto* p = std::get_if<gdi::Point>(&f.value)) {
      relativeX.push_back(p->x);
      relativeY.push_back(p->y);
    } else if (const auto* r = std::get_if<gdi::Rect>(&f.value); r != nullptr && CoversPixels(*r)) {
      relativeX.insert(relativeX.end(), {r->left, r->right});
      relativeY.insert(relativeY.end(), {r->top, r->bottom});
    }
  }
  for (const SkinField& f : fields) {
    if (const auto* p = std::get_if<gdi::Point>(&f.value)) {
      PictureLayout* layout = At(otherPicture);
      if (f.place == SkinPlace::Absolute && layout != nullptr) {
        if (p->x > 0) layout->linesX.push_back(p->x);
        if (p->y > 0) layout->linesY.push_back(p->y);
      }
      continue;
    }
    const auto* r = std::get_if<gdi::Rect>(&f.value);
    if (r == nullptr || !CoversPixels(*r) || f.place == SkinPlace::NotInPicture || f.place == SkinPlace::Length) {
      continue;
    }
    const bool relative = f.place == SkinPlace::RelativeToSkin;
    const int picture = relative || f.key == "skinrect" ? skinPicture : otherPicture;
    PictureLayout* layout = At(picture);
    if (layout == nullptr) continue;
    const gdi::Rect at = relative ? r->offsetBy(base.x, base.y) : *r;
    AddLines(*layout, at);
    if (relative) continue;  // inside the skin image: cut and painted with it
    const gdi::Rect scaled = scaling.ScaleRect(f.key, *r, f.place);
    const bool keyed = std::find(keyedKeys.begin(), keyedKeys.end(), f.key) != keyedKeys.end();
    if (f.key == "skinrect" || f.sameSizeAs == "skinrect") {
      // A look of the skin image: its nine zones, each on its own, at the group's size.
      for (int x : CutsInside(relativeX, at.width())) layout->linesX.push_back(at.left + x);
      for (int y : CutsInside(relativeY, at.height())) layout->linesY.push_back(at.top + y);
      if (picture == kFrame) continue;  // the frame picture is drawn whole, from its own cells
      LaidOutPiece piece;
      piece.piece.columns = ZoneSpans(at.left, at.right, scaled.left, scaled.right, relativeX, scaling.SkinAxisX());
      piece.piece.rows = ZoneSpans(at.top, at.bottom, scaled.top, scaled.bottom, relativeY, scaling.SkinAxisY());
      layout->pieces.push_back(std::move(piece));
    } else if (!f.sameSizeAs.empty() || primaries.contains(f.key) || keyed) {
      LaidOutPiece piece;
      piece.piece.columns = {{at.left, at.right, scaled.left, scaled.right}};
      piece.piece.rows = {{at.top, at.bottom, scaled.top, scaled.bottom}};
      if (keyed) piece.keyAt = gdi::Point{at.left, at.bottom - 1};
      layout->pieces.push_back(std::move(piece));
    }
  }
}

void SkinPieceLayouts::Finish() {
  frameMask_ = frame_;
  frameMask_.mask = true;
  for (const auto& [maskPicture, picture] : masks_) {
    PictureLayout copy = *At(picture);
    copy.mask = true;
    *At(maskPicture) = std::move(copy);
  }
}

}  // namespace skin
