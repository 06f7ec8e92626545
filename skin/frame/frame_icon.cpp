// The form's small icon on the system-menu button (ShowIcon): made once from the form's icon at
// the small-icon size, drawn scaled to the button with the icon's see-through pixels left out.
#include "skin/frame/frame_icon.h"

#include <algorithm>

#include "platform/classlib/graphics.h"
#include "platform/gdi/dc.h"
#include "platform/user/api.h"
#include "skin/frame/skin_frame.h"

namespace skin {

gdi::Size SmallIconSize() {
  int cx = user::GetSystemMetrics(user::SM_CXSMICON), cy = user::GetSystemMetrics(user::SM_CYSMICON);
  if (cx <= 0 || cy <= 0) {
    cx = user::GetSystemMetrics(user::SM_CXSIZE);
    cy = user::GetSystemMetrics(user::SM_CYSIZE);
  }
  return {cx, cy};
}

bool TbsSkinFrame::HasSmallIcon() {
  if (!smallIconMade_) {
    smallIconMade_ = true;
    const auto* icon = dynamic_cast<const classlib::TIcon*>(ownerForm_->Icon().Graphic());
    if (icon != nullptr) smallIcon_ = icon->ImageForSize(SmallIconSize().cx, &smallIconMask_);
  }
  return !smallIcon_.empty();
}

void TbsSkinFrame::DrawSmallIcon(gdi::DeviceContext& dc, const gdi::Rect& r) {
  if (!HasSmallIcon() || r.width() < 1 || r.height() < 1) return;
  const int w = r.width(), h = r.height();
  const gdi::Rect whole{0, 0, smallIcon_.width(), smallIcon_.height()};
  gdi::Bitmap image(w, h, 0);
  gdi::DeviceContext(image).stretchBlt({0, 0, w, h}, smallIcon_, whole);
  gdi::Bitmap mask;
  const bool masked = smallIconMask_.width() == smallIcon_.width() && smallIconMask_.height() == smallIcon_.height();
  if (masked) {
    mask.reset(w, h);
    gdi::DeviceContext(mask).stretchBlt({0, 0, w, h}, smallIconMask_, whole);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!masked || mask.pixelAt(x, y) == 0) dc.setPixel(r.left + x, r.top + y, image.colorAt(x, y));
}

}  // namespace skin
