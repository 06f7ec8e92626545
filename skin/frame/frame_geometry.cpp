/*
 * Implements the layout and hit-test functions by offsetting the skin's picture coordinates. The
 * offset is the difference between the window size and the frame picture size. The
 * client-rectangle and minimum-size functions use the same skin values, or the unskinned frame's
 * fixed 3-pixel border and DPI-scaled caption. Both hit tests check the frame's state before its
 * geometry. The skinned test decides it is at an edge by probing borderwidth pixels away from the
 * point, and only then picks a corner or side.
 */
#include "skin/frame/frame_geometry.h"

#include <algorithm>

#include "skin/data/skin_data.h"

namespace skin {

namespace {

using gdi::Point;
using gdi::Rect;

// Inverted rectangles count as empty too.
bool IsNull(const Rect& r) { return r.width() < 1 || r.height() < 1; }
Point Moved(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

FrameSkinInfo FrameSkinInfoOf(const TbsSkinData& skin) {
  FrameSkinInfo info;
  info.pictureWidth = skin.Picture.width();
  info.pictureHeight = skin.Picture.height();
  info.lefttoppoint = skin.lefttoppoint;
  info.righttoppoint = skin.righttoppoint;
  info.leftbottompoint = skin.leftbottompoint;
  info.rightbottompoint = skin.rightbottompoint;
  info.clientrect = skin.clientrect;
  info.maskrectarea = skin.maskrectarea;
  info.hittestlefttoppoint = skin.hittestlefttoppoint;
  info.hittestrighttoppoint = skin.hittestrighttoppoint;
  info.hittestleftbottompoint = skin.hittestleftbottompoint;
  info.hittestrightbottompoint = skin.hittestrightbottompoint;
  info.buttonsrect = skin.buttonsrect;
  info.captionrect = skin.captionrect;
  info.buttonsoffset = skin.buttonsoffset;
  info.buttonsinleft = skin.buttonsinleft;
  info.borderwidth = skin.borderwidth;
  return info;
}

FrameGeometry CalcFrameGeometry(const FrameSkinInfo& skin, int width, int height) {
  // dx and dy are negative when the window is smaller than the picture. A 200x150 picture in a
  // 500x400 window gives 300 and 250, moving a right-top point (180,10) to (480,10).
  const int dx = width - skin.pictureWidth;
  const int dy = height - skin.pictureHeight;
  FrameGeometry g;
  g.width = width;
  g.height = height;
  g.leftTop = skin.lefttoppoint;
  g.rightTop = Moved(skin.righttoppoint, dx, 0);
  g.leftBottom = Moved(skin.leftbottompoint, 0, dy);
  g.rightBottom = Moved(skin.rightbottompoint, dx, dy);
  g.clientRect = {skin.clientrect.left, skin.clientrect.top, skin.clientrect.right + dx, skin.clientrect.bottom + dy};
  g.captionRect = skin.captionrect;
  if (!IsNull(g.captionRect)) g.captionRect.right += dx;
  g.buttonsRect = skin.buttonsrect;
  // Picture 200 wide: a button row starting at 150 moves with the right edge, while one at 20
  // stays put.
  if (!IsNull(g.buttonsRect) && g.buttonsRect.left > skin.pictureWidth / 2) g.buttonsRect = g.buttonsRect.offsetBy(dx, 0);
  g.buttonsInLeft = skin.buttonsinleft;
  g.buttonsOffset = skin.buttonsoffset;
  g.hitLeftTop = skin.hittestlefttoppoint;
  g.hitRightTop = Moved(skin.hittestrighttoppoint, dx, 0);
  g.hitLeftBottom = Moved(skin.hittestleftbottompoint, 0, dy);
  g.hitRightBottom = Moved(skin.hittestrightbottompoint, dx, dy);
  g.maskRectArea = {skin.maskrectarea.left, skin.maskrectarea.top, skin.maskrectarea.right + dx,
                    skin.maskrectarea.bottom + dy};
  return g;
}

namespace {

// An inverted rectangle collapses to zero width or height at its left or top.
Rect Clamped(Rect r) {
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

}  // namespace

// Clientrect {4,22,196,146} of a 200x150 picture and proposed {0,0,500,400} give {4,22,496,396}.
Rect SkinnedClientRect(const FrameSkinInfo& skin, Rect proposed) {
  proposed.left += skin.clientrect.left;
  proposed.top += skin.clientrect.top;
  proposed.right -= skin.pictureWidth - skin.clientrect.right;
  proposed.bottom -= skin.pictureHeight - skin.clientrect.bottom;
  return Clamped(proposed);
}

Rect DefaultClientRect(Rect proposed, bool toolWindow, int dpi) {
  proposed.left += 3;
  // At 96 DPI a normal window's caption is 19, so the client starts 22 down.
  proposed.top += DefaultCaptionHeight(toolWindow, dpi) + 3;
  proposed.right -= 3;
  proposed.bottom -= 3;
  return Clamped(proposed);
}

int MinFrameWidth(const FrameSkinInfo& skin, const FrameSizeRules& rules) {
  // Unskinned frames fall back to 120 without a MinWidth. Skinned frames are never narrower than
  // the picture, and a minimized frame ignores MinWidth. Rolling up does not affect the width.
  if (!rules.skinned) return rules.minWidth > 0 ? rules.minWidth : 120;
  if (rules.minWidth > skin.pictureWidth && !rules.minimized) return rules.minWidth;
  return skin.pictureWidth;
}

int MinFrameHeight(const FrameSkinInfo& skin, const FrameSizeRules& rules) {
  // The skinned minimum is the picture's non-client height: a 150-high picture with a 124-high
  // client rectangle gives 26. The unskinned minimum is the caption plus 3 above and below.
  const int own = rules.skinned ? skin.pictureHeight - skin.clientrect.height() : DefaultCaptionHeight(rules.toolWindow, rules.dpi) + 6;
  if (rules.minHeight > own && !rules.rolledUp && !rules.minimized) return rules.minHeight;
  return own;
}

namespace {

bool InAny(std::span<const Rect> rects, Point p) {
  return std::any_of(rects.begin(), rects.end(), [p](const Rect& r) { return r.contains(p); });
}

// The answer away from the sizing borders: client area, caption, or the frame's objects.
int PlainAnswer(const Rect& client, Point p, const FrameHitState& state) {
  // Client is tested first, so a caption rectangle overlapping the client area still answers
  // client.
  if (client.contains(p)) return kHtClient;
  if (InAny(state.captionRects, p)) return kHtCaption;
  return kHtObject;
}

}  // namespace

int SkinHitTest(const FrameSkinInfo& skin, const FrameGeometry& g, const FrameShapeTest& shapeTest, Point p,
                const FrameHitState& state) {
  const bool inCaption = InAny(state.captionRects, p);
  // Rolled-up or minimized frames never size and have no client area.
  if (state.rolledUpOrMinimized) return inCaption ? kHtCaption : kHtObject;
  // A lit object outside caption and client gets the click instead of a sizing border, except
  // during a size or move.
  if (state.hotObject && !inCaption && !g.clientRect.contains(p) && !state.inSizeMove) return kHtObject;
  const int plain = PlainAnswer(g.clientRect, p, state);
  if (state.maximized || !state.sizeable) return plain;

  const int b = skin.borderwidth;
  const Point probes[] = {{p.x - b, p.y}, {p.x, p.y - b}, {p.x + b, p.y}, {p.x, p.y + b}};
  const Rect whole{0, 0, g.width, g.height};
  bool nearEdge = false;
  // Without a mask, the point is near the edge when any probe leaves the window. With a mask,
  // points inside maskRectArea are taken as interior and not probed. A borderwidth of 0 makes
  // every probe the point itself.
  if (!shapeTest) {
    nearEdge = std::any_of(std::begin(probes), std::end(probes), [&](Point q) { return !whole.contains(q); });
  } else if (!g.maskRectArea.contains(p)) {
    nearEdge = std::any_of(std::begin(probes), std::end(probes), [&](Point q) { return !shapeTest(q); });
  }
  if (!nearEdge) return plain;

  const Point lt = g.hitLeftTop, rt = g.hitRightTop, lb = g.hitLeftBottom, rb = g.hitRightBottom;
  const Rect& cr = g.clientRect;
  // Corners are tested before sides, in this order, so overlapping corner areas resolve to the
  // earlier one.
  if (p.x <= lt.x && p.y <= lt.y) return kHtTopLeft;
  if (p.x >= rt.x && p.y <= rt.y) return kHtTopRight;
  if (p.x <= lb.x && p.y >= lb.y) return kHtBottomLeft;
  if (p.x >= rb.x && p.y >= rb.y) return kHtBottomRight;
  // Side bands run between the hit-test points and between the client rectangle and the window's
  // edges. A near-edge point outside all of them keeps the plain answer.
  if (Rect{lt.x, 0, rt.x, cr.top}.contains(p)) return kHtTop;
  if (Rect{lb.x, cr.bottom, rb.x, whole.bottom}.contains(p)) return kHtBottom;
  if (Rect{0, lt.y, cr.left, lb.y}.contains(p)) return kHtLeft;
  if (Rect{cr.right, rt.y, whole.right, rb.y}.contains(p)) return kHtRight;
  return plain;
}

int DefaultHitTest(int width, int height, int captionHeight, const Rect& defaultCaption, Point p,
                   const FrameHitState& state) {
  // Sizing borders exist only for a sizeable frame that is neither maximized, rolled up nor
  // minimized. A lit object outranks the borders but not the caption or client tests below.
  if (!state.maximized && !state.rolledUpOrMinimized && state.sizeable) {
    if (state.hotObject) return kHtObject;
    const int w = width, h = height;
    // The border is 3 pixels wide (0..2 from each edge), and corners are tested before sides.
    if (p.x <= 2 && p.y <= 2) return kHtTopLeft;
    if (p.x >= w - 2 && p.y <= 2) return kHtTopRight;
    if (p.x <= 2 && p.y >= h - 2) return kHtBottomLeft;
    if (p.x >= w - 2 && p.y >= h - 2) return kHtBottomRight;
    if (p.x <= 2) return kHtLeft;
    if (p.y <= 2) return kHtTop;
    if (p.x >= w - 2) return kHtRight;
    if (p.y >= h - 2) return kHtBottom;
  }
  if (defaultCaption.contains(p)) return kHtCaption;
  // The client area sits 3 pixels in from each side and below the caption.
  if (Rect{3, captionHeight + 3, width - 3, height - 3}.contains(p)) return kHtClient;
  return kHtObject;
}

}  // namespace skin
