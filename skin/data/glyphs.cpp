/*
 * Draws small fixed glyphs on a device context from one-pixel lines, polylines and rectangles.
 * Each glyph function opens a PenScope first, so the canvas's pen and brush are restored when it
 * returns. DrawStripGlyph cuts one frame out of an image strip and blits it with a colour key
 * taken from that frame. FitTextWithEllipsis shortens text by whole UTF-8 characters, measuring
 * each try in the canvas's current font.
 */
#include "skin/data/glyphs.h"

#include "platform/gdi/bevel.h"

#include <array>

namespace skin {

namespace {

// Sets a one-pixel pen (and optionally a brush) for one glyph and puts the old ones back.
class PenScope {
 public:
  // The old pen and brush are saved before the new ones are set. The brush is Clear style, so
  // rectangle() draws outlines only unless a glyph changes the brush.
  PenScope(gdi::DeviceContext& canvas, gdi::Color colour) : canvas_(canvas), pen_(canvas.pen()), brush_(canvas.brush()) {
    canvas.setPen(gdi::Pen{colour, 1, gdi::PenStyle::Solid});
    canvas.setBrush(gdi::Brush{colour, gdi::BrushStyle::Clear});
  }
  ~PenScope() {
    canvas_.setPen(pen_);
    canvas_.setBrush(brush_);
  }
  // Copying is deleted so the saved pen and brush are put back exactly once.
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  gdi::DeviceContext& canvas_;
  gdi::Pen pen_;
  gdi::Brush brush_;
};

void Line(gdi::DeviceContext& canvas, int x1, int y1, int x2, int y2) {
  canvas.moveTo(x1, y1);
  canvas.lineTo(x2, y2);
}

// The length in bytes of the text without its last UTF-8 character.
std::size_t WithoutLastCharacter(std::string_view text) {
  std::size_t end = text.size();
  if (end == 0) return 0;
  --end;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

void DrawStripGlyph(gdi::DeviceContext& canvas, int x, int y, int frame, int frameCount, const gdi::Bitmap& strip) {
  if (strip.empty() || frameCount < 1 || frame < 1 || frame > frameCount) return;
  // Integer division leaves any spare columns at the strip's right unused: a strip 50 wide with 4
  // frames gives frames 12 wide, and columns 48 and 49 are never drawn.
  const int width = strip.width() / frameCount;
  if (width < 1) return;
  const Rect piece{(frame - 1) * width, 0, frame * width, strip.height()};
  // The key is the bottom-left pixel of this frame, not of the whole strip, so each frame can
  // carry its own transparent colour.
  const gdi::Color key = strip.colorAt(piece.left, piece.bottom - 1);
  canvas.transparentBlt(Rect{x, y, x + width, y + strip.height()}, strip, piece, key);
}

std::string FitTextWithEllipsis(const gdi::DeviceContext& canvas, std::string_view text, int width) {
  if (canvas.textExtent(text).cx <= width) return std::string(text);
  std::string shortened(text);
  // Removes one character per pass and measures the rest with "..." appended. If even a single
  // character does not fit, the loop empties the string and "..." alone is returned.
  while (!shortened.empty()) {
    shortened.resize(WithoutLastCharacter(shortened));
    if (canvas.textExtent(shortened + "...").cx <= width) break;
  }
  return shortened + "...";
}

void DrawArrowGlyph(gdi::DeviceContext& canvas, const Rect& rect, gdi::Color colour, int direction) {
  PenScope scope(canvas, colour);
  const int cx = rect.left + rect.width() / 2;
  const int cy = rect.top + rect.height() / 2;
  switch (direction) {
    case kArrowLeft:
      // Column i runs from row cy - i up to, but not including, row cy + i + 1, so it is 2i + 1
      // pixels high. This gives a one-pixel tip at cx - 2 and a 7-pixel base at cx + 1. The right
      // arrow mirrors this, with its base at cx - 1 and its tip at cx + 2.
      for (int i = 0; i <= 3; ++i) Line(canvas, cx - 2 + i, cy - i, cx - 2 + i, cy + i + 1);
      break;
    case kArrowRight:
      for (int n = 3; n >= 0; --n) Line(canvas, cx + 2 - n, cy - n, cx + 2 - n, cy + n + 1);
      break;
    case kArrowUp:
      // The up and down arrows repeat the same four lines turned to run horizontally.
      for (int i = 0; i <= 3; ++i) Line(canvas, cx - i, cy - 2 + i, cx + i + 1, cy - 2 + i);
      break;
    case kArrowDown:
      for (int n = 3; n >= 0; --n) Line(canvas, cx - n, cy + 2 - n, cx + n + 1, cy + 2 - n);
      break;
    default:
      break;
  }
}

void DrawCheckGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  // Three copies of the tick are drawn, each one pixel higher than the last, giving a stroke three
  // pixels thick. Each tick goes down from (x, y+5) to (x+2, y+7), then up to (x+7, y+2).
  for (int i = 0; i <= 2; ++i) {
    const std::array<gdi::Point, 3> points{{{x, y + 5 - i}, {x + 2, y + 7 - i}, {x + 7, y + 2 - i}}};
    canvas.polyline(points);
  }
}

void DrawBevelFrame(gdi::DeviceContext& canvas, const Rect& rect, gdi::Color topColour, gdi::Color bottomColour) {
  gdi::drawBevelFrame(canvas, rect, topColour, bottomColour);
}

void DrawCloseGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  Line(canvas, x + 1, y + 1, x + 9, y + 9);
  Line(canvas, x + 9, y + 1, x + 1, y + 9);
  // These two lines run parallel to the diagonals, one pixel right of the first and one pixel left
  // of the second, making each stroke two pixels wide.
  Line(canvas, x + 2, y + 1, x + 10, y + 9);
  Line(canvas, x + 8, y + 1, x, y + 9);
}

void DrawSysMenuGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  canvas.rectangle(Rect{x + 1, y + 3, x + 9, y + 6});
}

void DrawMinimizeGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  Line(canvas, x + 1, y + 8, x + 9, y + 8);
  Line(canvas, x + 1, y + 9, x + 9, y + 9);
}

void DrawMaximizeGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  canvas.rectangle(Rect{x, y, x + 11, y + 10});
  // The second rectangle overlaps the top of the first, giving the title bar two rows.
  canvas.rectangle(Rect{x, y, x + 11, y + 2});
}

void DrawRestoreGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  canvas.rectangle(Rect{x + 2, y, x + 10, y + 6});
  canvas.rectangle(Rect{x + 2, y, x + 10, y + 2});
  canvas.rectangle(Rect{x, y + 4, x + 7, y + 10});
  canvas.rectangle(Rect{x, y + 4, x + 7, y + 6});
}

void DrawRollDownGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  // Row i spans x+5-i to x+5+i, so the rows widen as they go up and the triangle points down.
  // DrawRollUpGlyph's rows narrow as they go up, so its triangle points up.
  for (int i = 0; i <= 4; ++i) Line(canvas, x + 5 - i, y + 6 - i, x + 5 + i, y + 6 - i);
}

void DrawRollUpGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  for (int i = 0; i <= 4; ++i) Line(canvas, x + 1 + i, y + 6 - i, x + 9 - i, y + 6 - i);
}

void DrawTrayGlyph(gdi::DeviceContext& canvas, int x, int y, gdi::Color colour) {
  PenScope scope(canvas, colour);
  // A solid brush fills the square. The scope still restores the caller's brush afterwards.
  canvas.setBrush(gdi::Brush{colour, gdi::BrushStyle::Solid});
  canvas.rectangle(Rect{x + 2, y + 2, x + 7, y + 7});
}

}  // namespace skin
