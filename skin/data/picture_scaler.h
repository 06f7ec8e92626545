// Scaling skin pictures piece by piece: every output pixel of a piece is the area average of
// the source pixels of that piece under it, and of no other piece's. That is the same as
// replicating the piece to the next whole factor and reducing it once with a box filter: a
// whole factor comes out as exact pixel replication, a fractional one as the box average of
// the replicated pixels. Pure functions on bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"

namespace skin {

// One span of a piece along one axis: source pixels [from, fromEnd) become target pixels
// [to, toEnd).
struct SpanMapping {
  int from = 0, fromEnd = 0;
  int to = 0, toEnd = 0;
  friend bool operator==(const SpanMapping&, const SpanMapping&) = default;
};

// How the pixels under one target pixel are reduced.
enum class PieceFilter {
  Colour,       // the area average
  KeyedColour,  // around a transparent key colour: the key exactly where it covers at least
                // half the pixel, else the average of the pixels that are not the key
  Mask,         // black (inside) where black covers at least half the pixel, else white
};

// A piece: the spans of its zones along x and along y (each zone is scaled on its own, so no
// average mixes two zones), and its filter.
struct PicturePiece {
  std::vector<SpanMapping> columns;
  std::vector<SpanMapping> rows;
  PieceFilter filter = PieceFilter::Colour;
  gdi::Pixel key = 0;  // compared without the top byte
};

// Writes the piece's target pixels from source. Spans reaching outside either bitmap are cut
// to it (in proportion, so the rest of the span keeps its mapping). With skip (one byte per
// target pixel, row by row), the pixels whose byte is not 0 are left as they are.
void ScalePiece(const gdi::Bitmap& source, const PicturePiece& piece, gdi::Bitmap& target,
                const std::vector<std::uint8_t>* skip = nullptr);

// The spans cut further at every line strictly inside one of them (source coordinates), each
// new cut landing in proportion within its span: a piece whose zones are laid out by its own
// record then averages no pixels across a line another record's piece meets at.
std::vector<SpanMapping> SplitSpansAtLines(const std::vector<SpanMapping>& spans, std::vector<int> lines);

// The spans that cut [0, length) at the given lines (any order, repeats and lines outside
// ignored), each mapped to [round(a * factor), round(b * factor)) times sourceFactor on the
// source side: the grid of a whole picture whose pieces meet at those lines.
std::vector<SpanMapping> GridSpans(int length, std::vector<int> lines, double factor, int sourceFactor = 1);

}  // namespace skin
