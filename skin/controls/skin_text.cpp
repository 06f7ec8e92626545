/*
 * Single-line text helpers shared by skinned controls: measuring, clipped transparent drawing and
 * horizontal placement.
 */
#include "skin/controls/skin_text.h"

#include "platform/gdi/dc_scope.h"

namespace skin {

gdi::Size LineExtent(const gdi::DeviceContext& dc, std::string_view text) { return dc.textExtent(text); }

void DrawClippedLine(gdi::DeviceContext& dc, int x, int y, std::string_view text, const gdi::Rect& clip) {
  // Empty text or an empty clip draws nothing.
  if (text.empty() || clip.isEmpty()) return;
  gdi::ClipScope scope(dc);
  dc.intersectClipRect(clip);
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  dc.textOut(x, y, text);
}

int AlignedX(const gdi::Rect& r, int w, TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return r.right - w;
    // Centres by halves: r from 10 to 110 and w 30 give 10 + 50 - 15 = 45.
    case taCenter: return r.left + r.width() / 2 - w / 2;
    default: return r.left;
  }
}

}  // namespace skin
