/*
 * Draws a progress gauge from a gauge record: the record's image, then a bar cut from its progress
 * image and sized by GaugeFilledRect to the filled fraction. The plain look draws a face with a
 * filled bar inset by one pixel.
 */
#include "skin/look/gauge_look.h"

#include <algorithm>
#include <cmath>

#include "skin/data/plain_look.h"
#include "skin/data/raster_images.h"

namespace skin {

Rect GaugeFilledRect(const Rect& area, double fraction, bool vertical) {
  // NaN counts as 0, and any fraction is limited to 0..1. For example, a width of 100 with 0.333
  // fills 33 pixels.
  const double f = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
  if (vertical) {
    const int filled = int(std::lround(area.height() * f));
    // Vertical gauges fill upward from the bottom.
    return {area.left, area.bottom - filled, area.right, area.bottom};
  }
  const int filled = int(std::lround(area.width() * f));
  return {area.left, area.top, area.left + filled, area.bottom};
}

void DrawGaugeLook(gdi::DeviceContext& dc, const TbsDataSkinGaugeControl& record,
                   const RecordPicture& picture, const Rect&, LookState, double fraction) {
  DrawRecordPicture(dc, picture, record.skinrect);
  if (picture.picture == nullptr || IsEmptyRect(record.progressrect)) return;
  // The progress area is mapped through the picture into the context's coordinates.
  const Rect bar = GaugeFilledRect(picture.Map(record.progressarea), fraction, record.vertical);
  // A fraction that rounds to no pixels draws no bar.
  if (bar.width() < 1 || bar.height() < 1) return;
  gdi::Bitmap strip;
  if (record.vertical) {
    CutVertical(record.beginoffset, record.endoffset, strip, bar.height(), record.progressrect,
                *picture.picture);
  } else {
    CutHorizontal(record.beginoffset, record.endoffset, strip, bar.width(), record.progressrect,
                  *picture.picture);
  }
  dc.stretchBlt(bar, strip, {0, 0, strip.width(), strip.height()});
}

Rect PlainGaugeBar(const Rect& rect, double fraction, bool vertical) {
  // Inset one pixel for the face's edge; an empty result means no bar is drawn.
  const Rect inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  const Rect bar = GaugeFilledRect(inside, fraction, vertical);
  return bar.width() >= 1 && bar.height() >= 1 ? bar : Rect{};
}

void DrawGaugeLook(gdi::DeviceContext& dc, const Rect& rect, LookState, double fraction, bool vertical) {
  plain::DrawFace(dc, rect);
  const Rect bar = PlainGaugeBar(rect, fraction, vertical);
  if (!bar.isEmpty()) plain::DrawFilledBar(dc, bar);
}

}  // namespace skin
