/*
 * Computes every frame object's window rectangle for one window size, without touching a window,
 * picture or object. Each slot first gets a rectangle: own-picture objects keep their current one,
 * and frame-picture objects take their image moved or stretched with the corner part holding it.
 * dx and dy are how far the frame's bottom-right point moved from the picture's. Visible
 * own-picture caption buttons are then packed along the button row in a fixed command order, and
 * the caption and system-menu button are fitted around them.
 */
#include "skin/frame/frame_object_layout.h"

#include <array>

#include "skin/data/raster_geometry.h"

namespace skin {

namespace {

using gdi::Rect;

// The order in which standard buttons go from the row's starting edge; for each command only the
// first visible own-picture slot is taken.
constexpr std::array<TbsSkinCommand, 5> kRowCommands{cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray};

// An image of the frame picture placed for the window: moved or stretched with the corner
// parts it lies in (dx, dy: how far the right-bottom point moved).
Rect Anchored(Rect r, const FrameSkinInfo& s, int dx, int dy) {
  // The four corner parts of the frame picture, split at the skin's corner points; e.g. a 200-wide
  // picture with righttoppoint.x 150 gives rt spanning x 150 to 200.
  const int w = s.pictureWidth, h = s.pictureHeight;
  const Rect lt{0, 0, s.lefttoppoint.x, s.lefttoppoint.y};
  const Rect rt{s.righttoppoint.x, 0, w, s.righttoppoint.y};
  const Rect lb{0, s.leftbottompoint.y, s.leftbottompoint.x, h};
  const Rect rb{s.rightbottompoint.x, s.rightbottompoint.y, w, h};
  const gdi::Point tl = r.topLeft(), br = r.bottomRight();
  // Whole-part cases are tested first, so an image lying wholly in one corner part only moves;
  // only the spanning cases below stretch.
  if (RectInsideRect(r, lt)) return r;
  if (RectInsideRect(r, rt)) return r.offsetBy(dx, 0);
  if (RectInsideRect(r, lb)) return r.offsetBy(0, dy);
  if (RectInsideRect(r, rb)) return r.offsetBy(dx, dy);
  // Worked example: picture 200x300, rb from (150,250), r {10,5,190,290}, dx 40, dy 30: tl is in
  // lt and br in rb, giving {10,5,230,320}.
  if (lt.contains(tl) && rb.contains(br)) return {r.left, r.top, r.right + dx, r.bottom + dy};
  if (lt.contains(tl) && rt.contains(br)) return {r.left, r.top, r.right + dx, r.bottom};
  if (lb.contains(tl) && rb.contains(br)) return {r.left, r.top + dy, r.right + dx, r.bottom + dy};
  if (lt.contains(tl) && lb.contains(br)) return {r.left, r.top, r.right, r.bottom + dy};
  if (rt.contains(tl) && rb.contains(br)) return {r.left + dx, r.top, r.right + dx, r.bottom + dy};
  return r;
}

bool InRow(const FrameObjectSlot& o, TbsSkinCommand command) {
  // Only slots passing this test are packed into the row; hidden or frame-picture buttons keep
  // their anchored rectangles.
  return o.command == command && o.visible && o.ownPicture;
}

// The first slot with the property, or -1.
template <class Test>
int FirstOf(std::span<const FrameObjectSlot> objects, Test test) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (test(objects[i])) return int(i);
  }
  return -1;
}

}  // namespace

std::vector<Rect> FrameObjectRects(const FrameSkinInfo& skin, const FrameGeometry& geometry,
                                   std::span<const FrameObjectSlot> objects, std::optional<gdi::Size> sysMenuIcon) {
  std::vector<Rect> rects;
  rects.reserve(objects.size());
  // E.g. a picture rightbottompoint.x of 150 and a window rightBottom.x of 250 give dx 100.
  const int dx = geometry.rightBottom.x - skin.rightbottompoint.x;
  const int dy = geometry.rightBottom.y - skin.rightbottompoint.y;
  for (const FrameObjectSlot& o : objects) {
    rects.push_back(o.ownPicture ? o.objectRect : Anchored(o.skinRect, skin, dx, dy));
  }

  const bool buttonsRow = !IsEmptyRect(geometry.buttonsRect);
  // With neither a button row nor a caption rectangle there is nowhere to pack buttons, so the
  // anchored rectangles are the result.
  if (!buttonsRow && IsEmptyRect(geometry.captionRect)) return rects;
  const Rect row = buttonsRow ? geometry.buttonsRect : geometry.captionRect;
  const int y = row.top;
  const int offset = geometry.buttonsOffset;
  const int caption = FirstOf(objects, [](const FrameObjectSlot& o) { return o.caption; });
  std::vector<int> order;
  for (TbsSkinCommand command : kRowCommands) {
    const int i = FirstOf(objects, [command](const FrameObjectSlot& o) { return InRow(o, command); });
    if (i != -1) order.push_back(i);
  }
  // All custom buttons follow the standard ones, in slot order.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (InRow(objects[i], cmDefault)) order.push_back(int(i));
  }
  const int sysMenu = FirstOf(objects, [](const FrameObjectSlot& o) { return InRow(o, cmSysMenu); });
  gdi::Size sysMenuSize;
  if (sysMenu != -1) {
    const Rect& image = objects[std::size_t(sysMenu)].skinRect;
    // Without an icon size the system-menu button keeps its image's size.
    sysMenuSize = sysMenuIcon.value_or(gdi::Size{image.width(), image.height()});
  }

  if (!geometry.buttonsInLeft) {
    int x = row.right;
    for (int i : order) {
      const Rect& image = objects[std::size_t(i)].skinRect;
      // Each button's right edge is x, then x moves left past the button and the gap; e.g.
      // row.right 300, widths 20, offset 2: close 280..300, maximize 258..278.
      rects[std::size_t(i)] = {x - image.width(), y, x, y + image.height()};
      x -= image.width() + offset;
    }
    // After the loop x lies one offset left of the last button, so adding the offset back ends the
    // caption exactly at that button's left edge.
    if (!buttonsRow && caption != -1) rects[std::size_t(caption)].right = x + offset;
    if (sysMenu != -1) {
      const Rect& c = geometry.captionRect;
      const auto [bw, bh] = sysMenuSize;
      // Centres the button vertically in the caption; e.g. caption height 24 and icon height 16
      // give top = c.top + 4.
      const int top = c.top + c.height() / 2 - bh / 2;
      rects[std::size_t(sysMenu)] = {c.left, top, c.left + bw, top + bh};
      if (caption != -1) rects[std::size_t(caption)].left = c.left + bw;
    }
  } else {
    int x = row.left;
    for (int i : order) {
      const Rect& image = objects[std::size_t(i)].skinRect;
      rects[std::size_t(i)] = {x, y, x + image.width(), y + image.height()};
      x += image.width() + offset;
    }
    // With a button row of its own on the left, the system-menu button and the caption keep their
    // anchored rectangles.
    if (!buttonsRow) {
      if (sysMenu != -1) {
        const auto [bw, bh] = sysMenuSize;
        rects[std::size_t(sysMenu)] = {x, y, x + bw, y + bh};
        x += bw + offset;
      }
      // x already carries a trailing offset, so the caption starts two offsets after the last
      // placed item.
      if (caption != -1) rects[std::size_t(caption)].left = x + offset;
    }
  }
  return rects;
}

}  // namespace skin
