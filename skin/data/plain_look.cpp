/*
 * Gives the plain look's colours and draws its parts. Each part is a fill followed by a one-pixel
 * frame on the same rectangle. The high-contrast check is made on every call: hot and pressed
 * parts then keep the face fill and take a highlight frame, and a filled bar becomes a solid block
 * of the highlight colour.
 */
#include "skin/data/plain_look.h"

#include "platform/gdi/system_colors.h"

namespace skin::plain {

// Every colour is read from the platform at each call and never cached, so a change of colour
// scheme shows from the next paint.
gdi::Color FaceColor() { return gdi::sysColor(gdi::COLOR_BTNFACE); }
gdi::Color ShadowColor() { return gdi::sysColor(gdi::COLOR_BTNSHADOW); }
gdi::Color HighlightColor() { return gdi::sysColor(gdi::COLOR_BTNHIGHLIGHT); }
gdi::Color LightColor() { return gdi::sysColor(gdi::COLOR_3DLIGHT); }
gdi::Color DarkShadowColor() { return gdi::sysColor(gdi::COLOR_3DDKSHADOW); }
gdi::Color TextColor() { return gdi::sysColor(gdi::COLOR_BTNTEXT); }
gdi::Color DisabledTextColor() { return ShadowColor(); }
gdi::Color GrayTextColor() { return gdi::sysColor(gdi::COLOR_GRAYTEXT); }
gdi::Color WindowColor() { return gdi::sysColor(gdi::COLOR_WINDOW); }
gdi::Color WindowTextColor() { return gdi::sysColor(gdi::COLOR_WINDOWTEXT); }
gdi::Color SelectedTextColor() { return gdi::sysColor(gdi::COLOR_HIGHLIGHTTEXT); }
gdi::Color InfoColor() { return gdi::sysColor(gdi::COLOR_INFOBK); }
gdi::Color InfoTextColor() { return gdi::sysColor(gdi::COLOR_INFOTEXT); }

namespace {
void FillAndFrame(gdi::DeviceContext& dc, const Rect& r, gdi::Color fill, gdi::Color frame) {
  // The fill comes first so the frame stays on the rectangle's edge pixels.
  dc.fillRect(r, fill);
  dc.frameRect(r, frame);
}
// In high contrast only the system's colours are worn: a hot or pressed part keeps the face
// colour, so its text stays legible, and is framed in the highlight colour.
bool HighContrast() { return gdi::colorScheme() == gdi::ColorScheme::HighContrast; }
}  // namespace

void FillFace(gdi::DeviceContext& dc, const Rect& r) { dc.fillRect(r, FaceColor()); }

void DrawFace(gdi::DeviceContext& dc, const Rect& r) { FillAndFrame(dc, r, FaceColor(), ShadowColor()); }

void DrawHot(gdi::DeviceContext& dc, const Rect& r) {
  // Hot and pressed share this high-contrast branch, so in that scheme the two states look the
  // same.
  if (HighContrast()) return FillAndFrame(dc, r, FaceColor(), gdi::sysColor(gdi::COLOR_HIGHLIGHT));
  FillAndFrame(dc, r, kHotFill, kNavy);
}

void DrawPressed(gdi::DeviceContext& dc, const Rect& r, gdi::Color fill) {
  if (HighContrast()) return FillAndFrame(dc, r, FaceColor(), gdi::sysColor(gdi::COLOR_HIGHLIGHT));
  FillAndFrame(dc, r, fill, kNavy);
}

void DrawFilledBar(gdi::DeviceContext& dc, const Rect& r) {
  // In high contrast the bar is filled with no frame. Otherwise it is an ordinary pressed part
  // with kPressedFill.
  if (HighContrast()) return dc.fillRect(r, gdi::sysColor(gdi::COLOR_HIGHLIGHT));
  DrawPressed(dc, r);
}

gdi::Color FilledBarTextColor() {
  return HighContrast() ? gdi::sysColor(gdi::COLOR_HIGHLIGHTTEXT) : TextColor();
}

// A state value outside the three listed draws nothing.
void DrawPart(gdi::DeviceContext& dc, const Rect& r, PartState state) {
  switch (state) {
    case PartState::Normal: DrawFace(dc, r); break;
    case PartState::Hot: DrawHot(dc, r); break;
    case PartState::Pressed: DrawPressed(dc, r); break;
  }
}

}  // namespace skin::plain
