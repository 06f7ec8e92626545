#include "skin/data/skin_piece_layout.h"

#include <algorithm>
#include <map>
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

// Where a look is cut along one axis: at a 1x distance from its start, and the device distance
// that cut lands at.
struct ZoneCut {
  int at1x;
  int scaled;
};

// The zones of one look along one axis: the 1x look [from, fromEnd) cut at the given places,
// each zone mapped onto its part of [to, toEnd). Cuts outside the look are left out; a cut that
// would land before the one ahead of it lands on it.
std::vector<SpanMapping> ZoneSpans(int from, int fromEnd, int to, int toEnd, std::vector<ZoneCut> cuts) {
  const int length = fromEnd - from, scaledLength = toEnd - to;
  std::erase_if(cuts, [&](const ZoneCut& c) { return c.at1x <= 0 || c.at1x >= length; });
  std::sort(cuts.begin(), cuts.end(), [](const ZoneCut& a, const ZoneCut& b) { return a.at1x < b.at1x; });
  std::vector<SpanMapping> spans;
  int a = 0, scaledA = 0;
  for (const ZoneCut& c : cuts) {
    if (c.at1x == a) continue;
    const int scaled = std::clamp(c.scaled, scaledA, scaledLength);
    spans.push_back({from + a, from + c.at1x, to + scaledA, to + scaled});
    a = c.at1x;
    scaledA = scaled;
  }
  spans.push_back({from + a, fromEnd, to + scaledA, toEnd});
  return spans;
}

// The end pieces insets cut off a look (1x length, scaled length), as zone cuts.
struct Insets {
  std::vector<int> fromStart, fromEnd;
  void AddCuts(int length, int scaledLength, double factor, std::vector<ZoneCut>& cuts) const {
    for (int v : fromStart) cuts.push_back({v, ScaleSkinCoordinate(v, factor)});
    for (int v : fromEnd) cuts.push_back({length - v, scaledLength - ScaleSkinCoordinate(v, factor)});
  }
};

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
  std::map<std::string_view, Insets> insets;
  for (const SkinField& f : fields) {
    if (!f.sameSizeAs.empty()) primaries.insert(f.sameSizeAs);
    if (f.key == "skinrect") base = std::get<gdi::Rect>(f.value).topLeft();
    if (f.place == SkinPlace::InsetFromStart || f.place == SkinPlace::InsetFromEnd) {
      const int v = std::get<int>(f.value);
      auto& cut = insets[f.sameSizeAs];
      (f.place == SkinPlace::InsetFromStart ? cut.fromStart : cut.fromEnd).push_back(v);
    }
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
    if (r == nullptr || !CoversPixels(*r) || f.place == SkinPlace::NotInPicture) continue;
    const bool relative = f.place == SkinPlace::RelativeToSkin;
    const int picture = relative || f.key == "skinrect" ? skinPicture : otherPicture;
    PictureLayout* layout = At(picture);
    if (layout == nullptr) continue;
    const gdi::Rect at = relative ? r->offsetBy(base.x, base.y) : *r;
    AddLines(*layout, at);
    if (relative) continue;  // inside the skin image: cut and painted with it
    const gdi::Rect scaled = scaling.ScaleRect(f.key, *r, f.place);
    const bool keyed = std::find(keyedKeys.begin(), keyedKeys.end(), f.key) != keyedKeys.end();
    const std::string_view group = f.sameSizeAs.empty() ? f.key : f.sameSizeAs;
    const auto inset = insets.find(group);
    std::vector<ZoneCut> cutsX, cutsY;
    if (inset != insets.end()) {
      inset->second.AddCuts(at.width(), scaled.width(), factor_, cutsX);
      inset->second.AddCuts(at.height(), scaled.height(), factor_, cutsY);
    }
    const bool skinLook = group == "skinrect";
    if (skinLook) {
      // A look of the skin image: its nine zones (and the parts inside it), by the image's mapping.
      for (int x : relativeX) cutsX.push_back({x, scaling.SkinAxisX().Map(x)});
      for (int y : relativeY) cutsY.push_back({y, scaling.SkinAxisY().Map(y)});
    } else if (f.sameSizeAs.empty() && !primaries.contains(f.key) && !keyed) {
      continue;  // a piece of its own: the grid's cell at its edges is its place
    }
    for (const ZoneCut& c : cutsX) {
      if (c.at1x > 0 && c.at1x < at.width()) layout->linesX.push_back(at.left + c.at1x);
    }
    for (const ZoneCut& c : cutsY) {
      if (c.at1x > 0 && c.at1x < at.height()) layout->linesY.push_back(at.top + c.at1x);
    }
    if (skinLook && picture == kFrame) continue;  // the frame picture is drawn whole, from its own cells
    LaidOutPiece piece;
    piece.piece.columns = ZoneSpans(at.left, at.right, scaled.left, scaled.right, std::move(cutsX));
    piece.piece.rows = ZoneSpans(at.top, at.bottom, scaled.top, scaled.bottom, std::move(cutsY));
    if (keyed) piece.keyAt = gdi::Point{at.left, at.bottom - 1};
    layout->pieces.push_back(std::move(piece));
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
