#include "skin/data/raster_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/pixel_copy.h"

namespace skin::raster {

namespace {

// Fills target row columns [x0, x1) with the periodic row of piece columns, where column x
// shows piece column (x - origin) mod period. The first whole period is copied from the
// source, the rest doubles what is already in place.
void TileRow(gdi::Pixel* row, int x0, int x1, int origin, const gdi::Pixel* pieceRow, int period) {
  int offset = (x0 - origin) % period;
  if (offset < 0) offset += period;
  int x = x0;
  const int head = std::min(period - offset, x1 - x);
  gdi::copyPixels(row + x, pieceRow + offset, head);
  x += head;
  if (x >= x1) return;
  const int start = x;
  int filled = std::min(period, x1 - start);
  gdi::copyPixels(row + start, pieceRow, filled);
  while (start + filled < x1) {
    const int more = std::min(filled, x1 - start - filled);
    gdi::copyPixels(row + start + filled, row + start, more);
    filled += more;
  }
}

}  // namespace

void CopyPiece(gdi::Bitmap& target, int x, int y, const gdi::Bitmap& source, const gdi::Rect& piece) {
  // Clip the piece to its source, then the placed piece to the target.
  const gdi::Rect from = piece.intersection(source.bounds());
  if (from.isEmpty()) return;
  const gdi::Rect placed = from.offsetBy(x - piece.left, y - piece.top);
  const gdi::Rect to = placed.intersection(target.bounds());
  if (to.isEmpty()) return;
  const int sx = from.left + (to.left - placed.left);
  const int sy = from.top + (to.top - placed.top);
  gdi::copyBlockRows(target.row(to.top) + to.left, std::size_t(target.width()), source.row(sy) + sx,
                     std::size_t(source.width()), to.width(), to.height());
}

void TilePiece(gdi::Bitmap& target, const gdi::Rect& area, const gdi::Bitmap& source, const gdi::Rect& piece) {
  TilePieceWithin(target, area, area, source, piece);
}

void TilePieceWithin(gdi::Bitmap& target, const gdi::Rect& area, const gdi::Rect& within, const gdi::Bitmap& source,
                     const gdi::Rect& piece) {
  const int pw = piece.width();
  const int ph = piece.height();
  if (pw <= 0 || ph <= 0 || area.isEmpty()) return;
  const gdi::Rect visible = area.intersection(target.bounds()).intersection(within);
  if (visible.isEmpty()) return;
  if (source.bounds().intersection(piece) == piece) {
    // Rows repeat with the piece's height: once a whole period of rows is in place, the
    // following rows are copies of rows already drawn.
    const int period = std::min(ph, visible.height());
    int pieceRow = (visible.top - area.top) % ph;
    const int width = visible.width();
    const int column = (visible.left - area.left) % pw;
    if (column + width <= pw) {
      // The columns shown lie within one copy of the piece (a side band): the first period is
      // the piece's rows from pieceRow on, then from its first row, as two block copies.
      const int first = std::min(period, ph - pieceRow);
      gdi::copyBlockRows(target.row(visible.top) + visible.left, std::size_t(target.width()),
                         source.row(piece.top + pieceRow) + piece.left + column, std::size_t(source.width()), width,
                         first);
      gdi::copyBlockRows(target.row(visible.top + first) + visible.left, std::size_t(target.width()),
                         source.row(piece.top) + piece.left + column, std::size_t(source.width()), width,
                         period - first);
    } else {
      for (int y = visible.top; y < visible.top + period; ++y) {
        TileRow(target.row(y), visible.left, visible.right, area.left, source.row(piece.top + pieceRow) + piece.left,
                pw);
        if (++pieceRow == ph) pieceRow = 0;
      }
    }
    if (width == target.width()) {
      // Whole rows lie one after another: double the rows in place a block at a time.
      gdi::Pixel* start = target.row(visible.top);
      const std::size_t total = std::size_t(visible.height()) * std::size_t(width);
      std::size_t filled = std::size_t(period) * std::size_t(width);
      while (filled < total) {
        const std::size_t more = std::min(filled, total - filled);
        std::memcpy(start + filled, start, more * sizeof(gdi::Pixel));
        filled += more;
      }
      return;
    }
    for (int y = visible.top + period; y < visible.bottom; ++y) {
      gdi::copyPixels(target.row(y) + visible.left, target.row(y - ph) + visible.left, width);
    }
    return;
  }
  // A piece reaching outside its picture: copy tile by tile so the missing parts stay untouched.
  for (int ty = area.top; ty < area.bottom; ty += ph) {
    for (int tx = area.left; tx < area.right; tx += pw) {
      const gdi::Rect shown = gdi::Rect{tx, ty, tx + pw, ty + ph}.intersection(area).intersection(within);
      if (shown.isEmpty()) continue;
      const gdi::Rect part{piece.left + (shown.left - tx), piece.top + (shown.top - ty),
                           piece.left + (shown.right - tx), piece.top + (shown.bottom - ty)};
      CopyPiece(target, shown.left, shown.top, source, part);
    }
  }
}

void StretchPiece(gdi::Bitmap& target, const gdi::Rect& area, const gdi::Bitmap& source, const gdi::Rect& piece) {
  const int pw = piece.width();
  const int ph = piece.height();
  const int aw = area.width();
  const int ah = area.height();
  if (pw <= 0 || ph <= 0 || aw <= 0 || ah <= 0) return;
  const gdi::Rect visible = area.intersection(target.bounds());
  if (visible.isEmpty()) return;
  std::vector<int> columns(std::size_t(visible.width()));
  for (int x = visible.left; x < visible.right; ++x) {
    columns[std::size_t(x - visible.left)] =
        piece.left + int(std::int64_t(x - area.left) * pw / aw);
  }
  for (int y = visible.top; y < visible.bottom; ++y) {
    const int sy = piece.top + int(std::int64_t(y - area.top) * ph / ah);
    if (sy < 0 || sy >= source.height()) continue;
    const gdi::Pixel* from = source.row(sy);
    gdi::Pixel* to = target.row(y);
    for (int x = visible.left; x < visible.right; ++x) {
      const int sx = columns[std::size_t(x - visible.left)];
      if (sx >= 0 && sx < source.width()) to[x] = from[sx];
    }
  }
}

}  // namespace skin::raster
