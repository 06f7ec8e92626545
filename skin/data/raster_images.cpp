/*
 * Builds skin images at a requested size from one picture: three-part cuts along one axis, the
 * nine-zone build, and its open-right variant. Each builder first resets the target to the
 * requested size, clamped at 0. It then copies end pieces unscaled through Copy and fills the
 * stretches between them through Fill; both go through the raster blit routines, which clip to the
 * picture and the target. Source pieces are picture rectangles built by InPicture from offsets
 * inside sr. Target places come from the TargetGeometry, whose right and bottom parts moved with
 * the size difference.
 */
#include "skin/data/raster_images.h"

#include <algorithm>

#include "skin/data/raster_blit.h"

namespace skin {

namespace {

// A rectangle given relative to sr's top-left corner, in picture coordinates.
Rect InPicture(const Rect& sr, int left, int top, int right, int bottom) {
  return Rect{sr.left + left, sr.top + top, sr.left + right, sr.top + bottom};
}

// Both blit routines clip the area to the target, so an area partly outside the target draws only
// its inside part.
void Fill(gdi::Bitmap& target, const Rect& area, const gdi::Bitmap& picture, const Rect& piece, bool stretch) {
  if (piece.width() <= 0 || piece.height() <= 0) return;  // a middle of length 0 is skipped
  if (stretch) {
    raster::StretchPiece(target, area, picture, piece);
  } else {
    raster::TilePiece(target, area, picture, piece);
  }
}

// Only the top-left corner of to is used. The copy's size comes from from, and CopyPiece clips it
// to the picture and the target, so the right and bottom edges of to never cut the copy.
void Copy(gdi::Bitmap& target, const Rect& to, const gdi::Bitmap& picture, const Rect& from) {
  raster::CopyPiece(target, to.left, to.top, picture, from);
}

}  // namespace

// Example: sr is 40 wide, leftWidth 10, rightWidth 12, width 100. Target columns 0..10 come from
// sr's 0..10, and columns 88..100 from sr's 28..40. Columns 10..88 are tiled with the 18 columns
// 10..28. The right end is drawn last, so where a narrow target makes it overlap the left end, the
// right end shows.
void CutHorizontal(int leftWidth, int rightWidth, gdi::Bitmap& target, int width, const Rect& sr,
                   const gdi::Bitmap& picture) {
  const int w = std::max(width, 0);
  const int h = std::max(sr.height(), 0);
  target.reset(w, h);
  Copy(target, {0, 0, leftWidth, h}, picture, InPicture(sr, 0, 0, leftWidth, h));
  Fill(target, {leftWidth, 0, w - rightWidth, h}, picture,
       InPicture(sr, leftWidth, 0, sr.width() - rightWidth, h), false);
  Copy(target, {w - rightWidth, 0, w, h}, picture, InPicture(sr, sr.width() - rightWidth, 0, sr.width(), h));
}

// rightWidth only trims the middle piece. No right end is drawn, and the tiling runs on to column
// w.
void CutHorizontalOpenRight(int leftWidth, int rightWidth, gdi::Bitmap& target, int width, const Rect& sr,
                            const gdi::Bitmap& picture) {
  const int w = std::max(width, 0);
  const int h = std::max(sr.height(), 0);
  target.reset(w, h);
  Copy(target, {0, 0, leftWidth, h}, picture, InPicture(sr, 0, 0, leftWidth, h));
  Fill(target, {leftWidth, 0, w, h}, picture, InPicture(sr, leftWidth, 0, sr.width() - rightWidth, h), false);
}

void CutVertical(int topHeight, int bottomHeight, gdi::Bitmap& target, int height, const Rect& sr,
                 const gdi::Bitmap& picture) {
  const int w = std::max(sr.width(), 0);
  const int h = std::max(height, 0);
  target.reset(w, h);
  Copy(target, {0, 0, w, topHeight}, picture, InPicture(sr, 0, 0, w, topHeight));
  Fill(target, {0, topHeight, w, h - bottomHeight}, picture,
       InPicture(sr, 0, topHeight, w, sr.height() - bottomHeight), false);
  Copy(target, {0, h - bottomHeight, w, h}, picture,
       InPicture(sr, 0, sr.height() - bottomHeight, w, sr.height()));
}

// The top corners belong to the top band's end pieces. The bottom-left corner belongs to the left
// band's lower end, and the bottom-right corner to the bottom band's right end. Example: sr is 100
// wide, lt.x 20, rt.x 80, and the target is 300 wide, so n.rt.x is 280. The top middle then spans
// target columns 20..280, tiled or stretched from picture columns 20..80.
void BuildSkinImage(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n, gdi::Bitmap& target,
                    StretchFlags stretch, bool fillClient) {
  const int w = std::max(n.width, 0);
  const int h = std::max(n.height, 0);
  target.reset(w, h);
  // reset has already given the target its size when this returns, so the caller gets a target of
  // the requested size even when nothing is drawn.
  if (g.rb.x == g.lt.x || g.rb.y == g.lt.y || picture.empty()) return;
  const Rect& sr = g.sr;
  const int sw = sr.width();
  const int sh = sr.height();
  const Rect& cl = g.cl;
  const Rect& ncl = n.cl;

  // The band middles.
  Fill(target, {n.lt.x, 0, n.rt.x, ncl.top}, picture, InPicture(sr, g.lt.x, 0, g.rt.x, cl.top), stretch.top);
  Fill(target, {n.lb.x, ncl.bottom, n.rb.x, h}, picture, InPicture(sr, g.lb.x, cl.bottom, g.rb.x, sh),
       stretch.bottom);
  Fill(target, {0, n.lt.y, ncl.left, n.lb.y}, picture, InPicture(sr, 0, g.lt.y, cl.left, g.lb.y), stretch.left);
  Fill(target, {ncl.right, n.rt.y, w, n.rb.y}, picture, InPicture(sr, cl.right, g.rt.y, sw, g.rb.y),
       stretch.right);

  // The eight end pieces, unscaled.
  Copy(target, {0, 0, n.lt.x, ncl.top}, picture, InPicture(sr, 0, 0, g.lt.x, cl.top));
  Copy(target, {0, ncl.top, ncl.left, n.lt.y}, picture, InPicture(sr, 0, cl.top, cl.left, g.lt.y));
  Copy(target, {n.rt.x, 0, w, ncl.top}, picture, InPicture(sr, g.rt.x, 0, sw, cl.top));
  Copy(target, {ncl.right, ncl.top, w, n.rt.y}, picture, InPicture(sr, cl.right, cl.top, sw, g.rt.y));
  Copy(target, {0, n.lb.y, ncl.left, h}, picture, InPicture(sr, 0, g.lb.y, cl.left, sh));
  Copy(target, {ncl.left, ncl.bottom, n.lb.x, h}, picture, InPicture(sr, cl.left, cl.bottom, g.lb.x, sh));
  Copy(target, {n.rb.x, ncl.bottom, w, h}, picture, InPicture(sr, g.rb.x, cl.bottom, sw, sh));
  Copy(target, {ncl.right, n.rb.y, w, ncl.bottom}, picture, InPicture(sr, cl.right, g.rb.y, sw, cl.bottom));

  // The client area is tiled whatever the stretch flags say.
  if (fillClient) Fill(target, ncl, picture, InPicture(sr, cl.left, cl.top, cl.right, cl.bottom), false);
}

void BuildSkinImageTiled(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n,
                         gdi::Bitmap& target, bool fillClient) {
  // A default StretchFlags has every flag false, so all four band middles are tiled.
  BuildSkinImage(g, picture, n, target, StretchFlags{}, fillClient);
}

void BuildSkinImageOpenRight(const SkinGeometry& g, const gdi::Bitmap& picture, const TargetGeometry& n,
                             gdi::Bitmap& target, bool fillClient) {
  const int w = std::max(n.width, 0);
  const int h = std::max(n.height, 0);
  target.reset(w, h);
  if (g.rb.x == g.lt.x || g.rb.y == g.lt.y || picture.empty()) return;
  const Rect& sr = g.sr;
  const int sh = sr.height();
  const Rect& cl = g.cl;
  const Rect& ncl = n.cl;

  // Top and bottom middles run on to the right edge, each tiled at its own piece width.
  Fill(target, {n.lt.x, 0, w, ncl.top}, picture, InPicture(sr, g.lt.x, 0, g.rt.x, cl.top), false);
  // The bottom middle's picture piece runs from lb.x to rb.x while its area runs to w. With lt.x
  // 20, rt.x 80, lb.x 10 and rb.x 90, the top repeats every 60 columns and the bottom every 80.
  Fill(target, {n.lb.x, ncl.bottom, w, h}, picture, InPicture(sr, g.lb.x, cl.bottom, g.rb.x, sh), false);
  Fill(target, {0, n.lt.y, ncl.left, n.lb.y}, picture, InPicture(sr, 0, g.lt.y, cl.left, g.lb.y), false);

  Copy(target, {0, 0, n.lt.x, ncl.top}, picture, InPicture(sr, 0, 0, g.lt.x, cl.top));
  Copy(target, {0, ncl.top, ncl.left, n.lt.y}, picture, InPicture(sr, 0, cl.top, cl.left, g.lt.y));
  Copy(target, {0, n.lb.y, ncl.left, h}, picture, InPicture(sr, 0, g.lb.y, cl.left, sh));
  Copy(target, {ncl.left, ncl.bottom, n.lb.x, h}, picture, InPicture(sr, cl.left, cl.bottom, g.lb.x, sh));

  // Like the bands, the client fill ignores the client's right edge in the target and runs to w.
  if (fillClient) {
    Fill(target, {ncl.left, ncl.top, w, ncl.bottom}, picture, InPicture(sr, cl.left, cl.top, cl.right, cl.bottom),
         false);
  }
}

}  // namespace skin
