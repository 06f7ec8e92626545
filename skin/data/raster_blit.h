// Block copies between bitmaps for the skin image builders: a piece copied unscaled, tiled
// over an area, or stretched into one (nearest pixel). Parts of a piece outside its source
// bitmap, and parts of an area outside the target, are skipped.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/geometry.h"

namespace skin::raster {

// Copies piece (source pixels) to target with its top-left corner at x, y.
void CopyPiece(gdi::Bitmap& target, int x, int y, const gdi::Bitmap& source, const gdi::Rect& piece);
// Copies of piece side by side and row under row from area's top-left corner, the last
// column and row of copies cut at area's right and bottom edges. A piece without pixels
// draws nothing.
void TilePiece(gdi::Bitmap& target, const gdi::Rect& area, const gdi::Bitmap& source, const gdi::Rect& piece);
// TilePiece drawing only the part of area inside within: the copies keep their places, so the
// pixels drawn are exactly those TilePiece draws there.
void TilePieceWithin(gdi::Bitmap& target, const gdi::Rect& area, const gdi::Rect& within, const gdi::Bitmap& source,
                     const gdi::Rect& piece);
// Stretches piece to cover area by the platform's nearest-pixel rule: target pixel i of the
// area takes source pixel i * piece size / area size.
void StretchPiece(gdi::Bitmap& target, const gdi::Rect& area, const gdi::Bitmap& source, const gdi::Rect& piece);

}  // namespace skin::raster
