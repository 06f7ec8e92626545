/*
 * Scales a 1x skin picture to a device factor in two passes over one target. The first pass paints
 * the grid of cells between the layout's lines, skipping pixels a laid-out piece will cover. The
 * second pass paints each piece on its own. Both passes read from native art of factor k when it
 * fits, with source spans multiplied by k.
 */
#include "skin/data/skin_picture_scaling.h"

#include <algorithm>

#include "skin/data/skin_scaling.h"

namespace skin {

int SourceFactorFor(const gdi::Bitmap& at1x, const NativePictureArt& native, double factor) {
  for (const auto& [k, art] : native) {
    // native is a std::map, so factors come in ascending order and the first match is the
    // smallest. At factor 1.5, with exact 2x and 3x art, k is 2.
    if (k >= factor && art.width() == at1x.width() * k && art.height() == at1x.height() * k) return k;
  }
  return 1;
}

gdi::Bitmap ScaleSkinPicture(const gdi::Bitmap& at1x, const NativePictureArt& native, const PictureLayout& layout,
                             double factor) {
  if (at1x.empty()) return {};
  const int k = SourceFactorFor(at1x, native, factor);
  const gdi::Bitmap& source = k == 1 ? at1x : native.at(k);
  gdi::Bitmap target(ScaleSkinCoordinate(at1x.width(), factor), ScaleSkinCoordinate(at1x.height(), factor));
  const PieceFilter plain = layout.mask ? PieceFilter::Mask : PieceFilter::Colour;

  // The grid first, but not where a piece is painted on its own afterwards.
  std::vector<std::uint8_t> painted(target.pixels().size(), 0);
  // Each piece's target rectangle is marked, clipped to the target, so the grid pass leaves those
  // pixels to the piece.
  for (const LaidOutPiece& laid : layout.pieces) {
    const auto& columns = laid.piece.columns;
    const auto& rows = laid.piece.rows;
    if (columns.empty() || rows.empty()) continue;
    const gdi::Rect place = gdi::Rect{columns.front().to, rows.front().to, columns.back().toEnd, rows.back().toEnd}
                                .intersection(target.bounds());
    for (int y = place.top; y < place.bottom; ++y) {
      std::fill_n(painted.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(target.width()) + std::size_t(place.left)),
                  place.width(), std::uint8_t(1));
    }
  }
  PicturePiece grid;
  grid.columns = GridSpans(at1x.width(), layout.linesX, factor, k);
  grid.rows = GridSpans(at1x.height(), layout.linesY, factor, k);
  grid.filter = plain;
  ScalePiece(source, grid, target, &painted);

  for (const LaidOutPiece& laid : layout.pieces) {
    PicturePiece piece = laid.piece;
    // Cut also where another record's pieces meet inside this one.
    piece.columns = SplitSpansAtLines(piece.columns, layout.linesX);
    piece.rows = SplitSpansAtLines(piece.rows, layout.linesY);
    for (auto* spans : {&piece.columns, &piece.rows}) {
      for (SpanMapping& s : *spans) {
        // Piece spans are kept in 1x source coordinates; multiplying by k moves them onto the
        // native art. For example, 10..20 becomes 20..40 at k = 2.
        s.from *= k;
        s.fromEnd *= k;
      }
    }
    piece.filter = plain;
    // A colour key is used only for a colour picture whose key point lies inside the 1x picture;
    // otherwise the piece keeps the plain filter.
    if (laid.keyAt && !layout.mask && at1x.contains(laid.keyAt->x, laid.keyAt->y)) {
      piece.filter = PieceFilter::KeyedColour;
      piece.key = at1x.pixelAt(laid.keyAt->x, laid.keyAt->y);
    }
    ScalePiece(source, piece, target);
  }
  return target;
}

}  // namespace skin
