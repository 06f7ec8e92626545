// Device contexts: drawing onto a bitmap through an origin and a clip region, with the
// current pen, brush, font, text colour and background mode. Coordinates passed to the
// drawing calls are logical; logical (0, 0) is the target pixel at origin(). Every call
// draws only inside the clip region.
#pragma once

#include <span>
#include <string_view>
#include <optional>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/color.h"
#include "platform/gdi/font.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/region.h"

namespace gdi {

struct LineLayout;  // font_face.h

enum class PenStyle { Solid, None };
enum class BrushStyle { Solid, Clear };
enum class BackgroundMode { Transparent, Opaque };

struct Pen {
  Color color = 0;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  Color color = 0xFFFFFF;
  BrushStyle style = BrushStyle::Solid;
};

// DrawText format flags (the platform's values).
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

class DeviceContext {
 public:
  // Draws on the whole of the target.
  explicit DeviceContext(Bitmap& target);
  // Draws on the target with logical (0, 0) at origin, limited to visible (target coordinates):
  // a window's device context, whose visible part the windowing layer computes.
  DeviceContext(Bitmap& target, Point origin, const Region& visible);

  Bitmap& target() { return *target_; }
  const Bitmap& target() const { return *target_; }
  Point origin() const { return origin_; }
  // The target when this context draws on all of it as it is (logical (0, 0) at its top-left
  // corner, nothing clipped away, some pixels to draw), else null: a caller that covers the
  // whole target can build its pixels there in place instead of in a picture of its own that
  // it then copies.
  Bitmap* wholeTarget();
  // Moves logical (0, 0); the clip stays on the same target pixels.
  void setOrigin(Point origin);

  // Clipping in logical coordinates. The clip never reaches beyond the base visible region.
  void intersectClipRect(const Rect& rect);
  void excludeClipRect(const Rect& rect);
  // Replaces the clip by region (logical coordinates) within the visible region;
  // std::nullopt restores the whole visible region.
  void selectClipRegion(const std::optional<Region>& region);
  // The current clip in logical coordinates.
  Region clipRegion() const;
  Rect clipBox() const;

  const Pen& pen() const { return pen_; }
  void setPen(const Pen& pen) { pen_ = pen; }
  const Brush& brush() const { return brush_; }
  void setBrush(const Brush& brush) { brush_ = brush; }
  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  Color textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }
  BackgroundMode backgroundMode() const { return backgroundMode_; }
  void setBackgroundMode(BackgroundMode m) { backgroundMode_ = m; }

  // Copies: source rectangles in source pixel coordinates, clipped to the source bitmap.
  // The source may be the target itself, overlapping or not: the result is that of copying
  // through a separate buffer.
  void bitBlt(int x, int y, int width, int height, const Bitmap& source, int sourceX, int sourceY);
  // From another context: sourceX, sourceY are its logical coordinates (its origin applies).
  void bitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX, int sourceY);
  // Nearest-pixel stretch of sourceRect onto dest (the classic colour-on-colour mode):
  // destination offset i takes source offset floor(i * source length / destination length).
  // A rectangle given right to left (or bottom to top) mirrors the picture along that axis;
  // source pixels outside the source bitmap are not drawn.
  void stretchBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect);
  // Like stretchBlt, leaving the pixels of colour key out.
  void transparentBlt(const Rect& dest, const Bitmap& source, const Rect& sourceRect, Color key);

  void fillRect(const Rect& rect, Color color);
  void fillRect(const Rect& rect);  // with the current brush; a clear brush draws nothing
  void fillRegion(const Region& region, Color color);
  void frameRect(const Rect& rect, Color color);
  // Outline in the pen, inside filled with the brush; right and bottom edges excluded.
  // A wider pen's outline lies inside the rectangle; without a pen the brush fills all of it.
  // Either corner order is accepted.
  void rectangle(const Rect& rect);
  // The ellipse touching the four sides of rect (right and bottom edges excluded), outline
  // in the pen and inside in the brush.
  void ellipse(const Rect& rect);
  void moveTo(int x, int y) { current_ = {x, y}; }
  Point currentPosition() const { return current_; }
  // A line from the current position to (x, y), leaving out the end point; the end point
  // becomes the current position. A pen wider than 1 draws a square of its width centred on
  // every point of the line.
  void lineTo(int x, int y);
  // Lines through the points, each leaving out its end point (so the last point is not
  // drawn); the current position is neither used nor changed.
  void polyline(std::span<const Point> points);

  Color pixel(int x, int y) const;  // CLR_INVALID (0xFFFFFFFF) outside the clip
  void setPixel(int x, int y, Color color);

  // Text in the current font, colour and background mode (dc_text.cpp). Text is UTF-8;
  // malformed bytes show as U+FFFD. Control characters take no room.
  // textOut puts the top-left of the text's cell at (x, y); in opaque mode the cell
  // (textExtent wide, cell height high) is first filled with the background colour.
  void textOut(int x, int y, std::string_view utf8);
  // One line of text laid out in the current font, to be measured (its width; the cell height
  // is textMetrics().height) and drawn as often as needed without laying it out again.
  LineLayout layoutText(std::string_view utf8) const;
  // Draws a line layoutText gave as textOut draws its text; the font it was laid out in must
  // still be the current one.
  void textOut(int x, int y, const LineLayout& line);
  // The advance width and cell height: exactly the room textOut moves across.
  Size textExtent(std::string_view utf8) const;
  TextMetrics textMetrics() const;
  // Lays out and draws text in rect by the DT_ flags; returns the height of the text, or with
  // DT_VCENTER / DT_BOTTOM the distance from rect's top to the text's bottom. "&x" underlines
  // x and "&&" shows "&" unless DT_NOPREFIX. DT_VCENTER and DT_BOTTOM apply to DT_SINGLELINE
  // text only. Without DT_NOCLIP drawing is clipped to rect. With DT_CALCRECT it only
  // measures and sets rect's right (left + widest line) and bottom (top + height).
  int drawText(std::string_view utf8, Rect& rect, unsigned format);

 private:
  // Helpers in target coordinates; each draws only inside the clip.
  void fillTarget(const Rect& area, Pixel value);
  void penDot(int x, int y, Pixel value);
  void drawLine(Point from, Point to);
  void copyBlock(const Rect& area, const Bitmap& source, int sourceX, int sourceY);
  void stretchCopy(const Rect& dest, const Bitmap& source, const Rect& sourceRect, const Pixel* key);

  Bitmap* target_;
  Point origin_;
  Region visible_;  // target coordinates
  Region clip_;     // target coordinates, always within visible_
  Pen pen_;
  Brush brush_;
  Font font_;
  Color textColor_ = 0;
  Color backgroundColor_ = 0xFFFFFF;
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  Point current_;
};

inline constexpr Color CLR_INVALID = 0xFFFFFFFF;

}  // namespace gdi
