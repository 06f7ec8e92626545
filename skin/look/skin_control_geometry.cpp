/*
 * Puts the stretch rules into code. A record's corner points pick a mode. CalcSkinGeometry moves
 * those points and the client rectangle by the difference between the control's size and
 * skinrect's. MapSkinRect moves a record rectangle the same way. Both use dw = width - SkinWidth
 * and dh = height - SkinHeight: points right of or below the stretched middle move by that
 * difference, and points left of or above it stay where they are.
 */
#include "skin/look/skin_control_geometry.h"

namespace skin {

TbsStretchMode DetectStretchMode(const ControlSkinGeometry& g) {
  if (IsEmptyRect(g.skinRect)) return smNone;
  // Corners are tested first, so a record with both rightBottom coordinates non-zero is smCorners
  // whatever rightTop and leftBottom hold; the later tests need only one non-zero coordinate.
  if (g.rightBottom.x != 0 && g.rightBottom.y != 0) return smCorners;
  if (g.rightTop.x != 0 || g.rightTop.y != 0) return smHorizontal;
  if (g.leftBottom.x != 0 || g.leftBottom.y != 0) return smVertical;
  return smFixed;
}

void CalcSkinGeometry(TbsStretchMode mode, const ControlSkinGeometry& g, int& width, int& height,
                      ControlCurrentGeometry& current) {
  // dw and dh come from the requested size, before a mode overwrites width or height. Example:
  // skinrect 100 wide and requested width 160 give dw 60, so in smHorizontal a rightTop.x of 90
  // becomes 150.
  const int dw = width - g.SkinWidth();
  const int dh = height - g.SkinHeight();
  const Rect& cl = g.clientRect;
  switch (mode) {
    case smCorners:
      current.leftTop = g.leftTop;
      current.rightTop = {g.rightTop.x + dw, g.rightTop.y};
      current.leftBottom = {g.leftBottom.x, g.leftBottom.y + dh};
      current.rightBottom = {g.rightBottom.x + dw, g.rightBottom.y + dh};
      current.clientRect = {cl.left, cl.top, cl.right + dw, cl.bottom + dh};
      break;
    case smHorizontal:
      height = g.SkinHeight();
      current.leftTop = g.leftTop;
      current.rightTop = {g.rightTop.x + dw, g.rightTop.y};
      current.clientRect = {cl.left, cl.top, cl.right + dw, cl.bottom};
      break;
    case smVertical:
      width = g.SkinWidth();
      current.leftTop = g.leftTop;
      current.leftBottom = {g.leftBottom.x, g.leftBottom.y + dh};
      current.clientRect = {cl.left, cl.top, cl.right, cl.bottom + dh};
      break;
    case smFixed:
      // smFixed sets only clientRect; the corner points in current keep whatever they held.
      width = g.SkinWidth();
      height = g.SkinHeight();
      current.clientRect = cl;
      break;
    case smNone:
      break;
  }
}

namespace {

// Both corners inside by the platform's test (right and bottom edges outside).
bool Within(const Rect& r, const Rect& area) {
  return RectInsideRect(r, area);
}

}  // namespace

Rect MapSkinRect(TbsStretchMode mode, const ControlSkinGeometry& g, const Rect& r, int width, int height) {
  const int sw = g.SkinWidth(), sh = g.SkinHeight();
  const int dw = width - sw, dh = height - sh;
  const Point topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  switch (mode) {
    case smCorners: {
      const Rect lt{0, 0, g.leftTop.x, g.leftTop.y};
      const Rect rt{g.rightTop.x, 0, sw, g.rightTop.y};
      const Rect lb{0, g.leftBottom.y, g.leftBottom.x, sh};
      const Rect rb{g.rightBottom.x, g.rightBottom.y, sw, sh};
      // A rectangle wholly inside one corner area moves with that corner: with dw 60, one inside
      // the right-top area shifts 60 to the right.
      if (Within(r, lt)) return r;
      if (Within(r, rt)) return r.offsetBy(dw, 0);
      if (Within(r, lb)) return r.offsetBy(0, dh);
      if (Within(r, rb)) return r.offsetBy(dw, dh);
      // Otherwise the rectangle spans areas, so the corner area holding its top-left point and the
      // one holding its bottom-right point decide which way it grows.
      const bool tlInLt = PointInsideRect(lt, topLeft), tlInLb = PointInsideRect(lb, topLeft);
      const bool tlInRt = PointInsideRect(rt, topLeft);
      const bool brInRb = PointInsideRect(rb, bottomRight), brInRt = PointInsideRect(rt, bottomRight);
      const bool brInLb = PointInsideRect(lb, bottomRight);
      // The pairs are checked in this order and the first match wins; from the left-top area to
      // the right-bottom area, the rectangle grows by both dw and dh.
      if (tlInLt && brInRb) return {r.left, r.top, r.right + dw, r.bottom + dh};
      if (tlInLt && brInRt) return {r.left, r.top, r.right + dw, r.bottom};
      if (tlInLb && brInRb) return {r.left, r.top + dh, r.right + dw, r.bottom + dh};
      if (tlInLt && brInLb) return {r.left, r.top, r.right, r.bottom + dh};
      if (tlInRt && brInRb) return {r.left + dw, r.top, r.right + dw, r.bottom + dh};
      // A rectangle whose corners match none of the pairs is returned unmoved.
      return r;
    }
    case smHorizontal:
      // Example with leftTop.x 10, rightTop.x 90 and dw 60: {5,0,95,20} spans the middle and
      // becomes {5,0,155,20}; {92,0,98,20} starts right of it and becomes {152,0,158,20}.
      if (r.left <= g.leftTop.x && r.right >= g.rightTop.x) return {r.left, r.top, r.right + dw, r.bottom};
      if (g.rightTop.x <= r.left && g.rightTop.x < r.right) return r.offsetBy(dw, 0);
      return r;
    case smVertical:
      // These are the same rules down the picture, using leftTop.y, leftBottom.y and dh.
      if (r.top <= g.leftTop.y && r.bottom >= g.leftBottom.y) return {r.left, r.top, r.right, r.bottom + dh};
      if (g.leftBottom.y <= r.top && g.leftBottom.y < r.bottom) return r.offsetBy(0, dh);
      return r;
    default:
      return r;
  }
}

}  // namespace skin
