/*
 * Applies magnetic edges. SnapToArea is the pure rule. SnapToEdges feeds it the work area of the
 * form's monitor and MagneticSize. MovingRect receives the proposed rectangle of a move and
 * rewrites it in place with the snapped position and the form's current size.
 */
#include "skin/frame/frame_snapping.h"

#include "platform/classlib/form.h"
#include "platform/user/api.h"
#include "skin/data/platform_helpers.h"
#include "skin/frame/frame_internals.h"
#include "skin/frame/skin_frame.h"

namespace skin {

namespace {

bool WithinBand(int edge, int value, int magneticSize) {
  // Both ends are exclusive. Example: with edge 0 and magneticSize 10, values from -9 to 9 snap,
  // while -10 and 10 do not.
  return edge - magneticSize < value && value < edge + magneticSize;
}

}  // namespace

gdi::Point SnapToArea(const gdi::Rect& area, int magneticSize, gdi::Point topLeft, gdi::Size size) {
  gdi::Point p = topLeft;
  if (WithinBand(area.left, p.x, magneticSize)) p.x = area.left;
  if (WithinBand(area.top, p.y, magneticSize)) p.y = area.top;
  if (WithinBand(area.right, p.x + size.cx, magneticSize)) p.x = area.right - size.cx;
  if (WithinBand(area.bottom, p.y + size.cy, magneticSize)) p.y = area.bottom - size.cy;
  return p;
}

gdi::Point TbsSkinFrame::SnapToEdges(gdi::Point topLeft, gdi::Size size) const {
  const gdi::Rect area = skin::GetMonitorArea(ownerForm_->WindowHandle(), true);
  return SnapToArea(area, MagneticSize, topLeft, size);
}

void TbsSkinFrame::MovingRect(gdi::Rect& proposed) const {
  const user::HWND h = ownerForm_->WindowHandle();
  // Either the frame's own state or the window's zoomed flag counts as maximized. The proposed
  // rectangle is replaced by the current window rectangle, so the window does not move.
  if (FrameState() == TbsFrameState::Maximized || (h && user::IsZoomed(h))) {
    // A maximized window stays where it is, magnetic or not.
    if (h) proposed = user::GetWindowRect(h);
    return;
  }
  if (!Magnetic) return;
  const gdi::Size size{ownerForm_->Width(), ownerForm_->Height()};
  const gdi::Point p = SnapToEdges(proposed.topLeft(), size);
  proposed = gdi::Rect{p.x, p.y, p.x + size.cx, p.y + size.cy};
}

}  // namespace skin
