#include "skin/data/frame_bands.h"

#include <algorithm>

#include "skin/data/raster_blit.h"

namespace skin {

namespace {

Rect InPicture(const Rect& sr, int left, int top, int right, int bottom) {
  return Rect{sr.left + left, sr.top + top, sr.left + right, sr.top + bottom};
}

void Middle(gdi::Bitmap& band, const Rect& area, const gdi::Bitmap& picture, const Rect& piece, bool stretch) {
  if (piece.width() <= 0 || piece.height() <= 0) return;
  if (stretch) {
    raster::StretchPiece(band, area, picture, piece);
  } else {
    raster::TilePiece(band, area, picture, piece);
  }
}

// The part of a top or bottom band's area the middle piece still shows once the corner pieces
// are copied over it (the left one at column 0, the right one at rightX). With both corners
// wholly inside the picture and reaching the band's right edge, that is the columns between
// them; otherwise the whole area.
Rect UncoveredColumns(const Rect& area, const gdi::Bitmap& picture, const Rect& leftCorner, const Rect& rightCorner,
                      int rightX, int bandWidth) {
  const auto inside = [&picture](const Rect& r) {
    return r.width() >= 0 && r.height() >= 0 && r.left >= 0 && r.top >= 0 && r.right <= picture.width() &&
           r.bottom <= picture.height();
  };
  if (!inside(leftCorner) || !inside(rightCorner) || rightX + rightCorner.width() < bandWidth) return area;
  const int left = leftCorner.width();
  return Rect{left, area.top, std::max(left, rightX), area.bottom};
}

// Tiles (or stretches) the middle piece of a top or bottom band, then copies its corners over it.
void CrossBand(gdi::Bitmap& band, const Rect& area, const gdi::Bitmap& picture, const Rect& piece, bool stretch,
               const Rect& leftCorner, const Rect& rightCorner, int rightX) {
  if (stretch) {
    Middle(band, area, picture, piece, true);
  } else {
    raster::TilePieceWithin(band, area,
                            UncoveredColumns(area, picture, leftCorner, rightCorner, rightX, band.width()), picture,
                            piece);
  }
  raster::CopyPiece(band, 0, 0, picture, leftCorner);
  raster::CopyPiece(band, rightX, 0, picture, rightCorner);
}

// The ends of a side band: rows top ... topEnd of the picture to the band's first rows, rows
// bottomStart ... bottom to its last rows, each only when it has rows.
void SideEnds(gdi::Bitmap& band, const gdi::Bitmap& picture, const Rect& sr, int left, int right, int top,
              int topEnd, int bottomStart, int bottom) {
  if (topEnd > top) raster::CopyPiece(band, 0, 0, picture, InPicture(sr, left, top, right, topEnd));
  if (bottom > bottomStart) {
    raster::CopyPiece(band, 0, band.height() - (bottom - bottomStart), picture,
                      InPicture(sr, left, bottomStart, right, bottom));
  }
}

// Sizes a band for building in the memory it has. Its old pixels stay only when the band's
// middle piece is tiled, whole, from inside the picture: tiling then writes every pixel of the
// band. Otherwise (a stretched middle, a piece reaching outside the picture) parts may be left
// unwritten, and those must be zero, as in a new band.
void PrepareBand(gdi::Bitmap& band, int width, int height, const gdi::Bitmap& picture, const Rect& piece,
                 bool stretch) {
  const bool tiledWhole = !stretch && !piece.isEmpty() && picture.bounds().intersection(piece) == piece;
  if (tiledWhole) {
    band.reshape(width, height);
  } else {
    band.reset(width, height);
  }
}

}  // namespace

FrameBands BuildFrameBands(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n,
                           StretchFlags stretch) {
  FrameBands bands;
  BuildFrameBands(g, picture, n, stretch, bands);
  return bands;
}

void BuildFrameBands(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n, StretchFlags stretch,
                     FrameBands& bands) {
  const Rect& sr = g.sr;
  const int sw = sr.width();
  const int sh = sr.height();
  const int w = n.width;
  const int h = n.height;
  const int topHeight = n.cl.top;
  const int bottomHeight = h - n.cl.bottom;

  if (w > 0 && topHeight > 0 && g.rt.x > g.lt.x) {
    const Rect piece = InPicture(sr, g.lt.x, 0, g.rt.x, topHeight);
    PrepareBand(bands.top, w, topHeight, picture, piece, stretch.top);
    CrossBand(bands.top, stretch.top ? Rect{n.lt.x, 0, n.rt.x, topHeight} : Rect{0, 0, w, topHeight}, picture, piece,
              stretch.top, InPicture(sr, 0, 0, g.lt.x, topHeight), InPicture(sr, g.rt.x, 0, sw, topHeight), n.rt.x);
  } else {
    bands.top.reset(0, 0);
  }

  if (w > 0 && bottomHeight > 0 && g.rb.x > g.lb.x) {
    const int top = sh - bottomHeight;  // the picture's last rows
    const Rect piece = InPicture(sr, g.lb.x, top, g.rb.x, sh);
    PrepareBand(bands.bottom, w, bottomHeight, picture, piece, stretch.bottom);
    CrossBand(bands.bottom, stretch.bottom ? Rect{n.lb.x, 0, n.rb.x, bottomHeight} : Rect{0, 0, w, bottomHeight},
              picture, piece, stretch.bottom, InPicture(sr, 0, top, g.lb.x, sh), InPicture(sr, g.rb.x, top, sw, sh),
              n.rb.x);
  } else {
    bands.bottom.reset(0, 0);
  }

  const int sideHeight = h - std::max(topHeight, 0) - std::max(bottomHeight, 0);
  const int leftWidth = n.cl.left;
  if (leftWidth > 0 && sideHeight > 0 && g.lb.y > g.lt.y) {
    const Rect piece = InPicture(sr, 0, g.lt.y, leftWidth, g.lb.y);
    PrepareBand(bands.left, leftWidth, sideHeight, picture, piece, stretch.left);
    const Rect area = stretch.left ? Rect{0, g.lt.y - g.cl.top, leftWidth, sideHeight + g.lb.y - g.cl.bottom}
                                   : Rect{0, 0, leftWidth, sideHeight};
    Middle(bands.left, area, picture, piece, stretch.left);
    SideEnds(bands.left, picture, sr, 0, leftWidth, g.cl.top, g.lt.y, g.lb.y, g.cl.bottom);
  } else {
    bands.left.reset(0, 0);
  }

  const int rightWidth = w - n.cl.right;
  if (rightWidth >= 1 && sideHeight >= 1 && g.rb.y > g.rt.y) {
    const Rect piece = InPicture(sr, g.cl.right, g.rt.y, sw, g.rb.y);
    PrepareBand(bands.right, rightWidth, sideHeight, picture, piece, stretch.right);
    const Rect area = stretch.right ? Rect{0, g.rt.y - g.cl.top, rightWidth, sideHeight + g.rb.y - g.cl.bottom}
                                    : Rect{0, 0, rightWidth, sideHeight};
    Middle(bands.right, area, picture, piece, stretch.right);
    SideEnds(bands.right, picture, sr, g.cl.right, sw, g.cl.top, g.rt.y, g.rb.y, g.cl.bottom);
  } else {
    bands.right.reset(0, 0);
  }
}

FrameBands BuildMaskBands(const SkinGeometry& g, const TargetGeometry& n, const gdi::Bitmap& mask) {
  FrameBands bands;
  const Rect whole = mask.bounds();
  const int mw = mask.width();
  const int mh = mask.height();
  const int w = n.width;
  const Rect& cl = g.cl;

  const int topHeight = cl.top;
  if (w >= 1 && topHeight >= 1) {
    bands.top.reset(w, topHeight);
    Middle(bands.top, {n.lt.x, 0, n.rt.x, topHeight}, mask, InPicture(whole, g.lt.x, 0, g.rt.x, topHeight), false);
    raster::CopyPiece(bands.top, 0, 0, mask, InPicture(whole, 0, 0, g.lt.x, topHeight));
    raster::CopyPiece(bands.top, n.rt.x, 0, mask, InPicture(whole, g.rt.x, 0, mw, topHeight));
  }

  const int bottomHeight = mh - cl.bottom;
  if (w >= 1 && bottomHeight >= 1) {
    bands.bottom.reset(w, bottomHeight);
    Middle(bands.bottom, {n.lb.x, 0, n.rb.x, bottomHeight}, mask, InPicture(whole, g.lb.x, cl.bottom, g.rb.x, mh),
           false);
    raster::CopyPiece(bands.bottom, 0, 0, mask, InPicture(whole, 0, cl.bottom, g.lb.x, mh));
    raster::CopyPiece(bands.bottom, n.rb.x, 0, mask, InPicture(whole, g.rb.x, cl.bottom, mw, mh));
  }

  const int sideHeight = n.cl.height();
  const int leftWidth = cl.left;
  if (leftWidth >= 1 && sideHeight >= 1) {
    bands.left.reset(leftWidth, sideHeight);
    Middle(bands.left, {0, 0, leftWidth, sideHeight}, mask, InPicture(whole, 0, g.lt.y, leftWidth, g.lb.y), false);
    SideEnds(bands.left, mask, whole, 0, leftWidth, cl.top, g.lt.y, g.lb.y, cl.bottom);
  }

  const int rightWidth = mw - cl.right;
  if (rightWidth >= 1 && sideHeight >= 1) {
    bands.right.reset(rightWidth, sideHeight);
    Middle(bands.right, {0, 0, rightWidth, sideHeight}, mask, InPicture(whole, cl.right, g.rt.y, mw, g.rb.y),
           false);
    SideEnds(bands.right, mask, whole, cl.right, mw, cl.top, g.rt.y, g.rb.y, cl.bottom);
  }
  return bands;
}

}  // namespace skin
