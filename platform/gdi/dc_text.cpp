// The text calls of DeviceContext: textOut, textExtent, textMetrics and drawText, drawing the
// glyphs of FontFace::layout onto the target as grey-scale coverage in the text colour.
//
// textOut puts the top-left of the text's cell at (x, y); in opaque mode the cell (measured
// width by cell height) is filled with the background colour first. drawText draws each line
// the same way; DT_VCENTER and DT_BOTTOM place single lines only (DT_SINGLELINE), as on the
// platform, and then the result is the distance from the rectangle's top to the bottom of the
// text, otherwise the height of the text. Without DT_NOCLIP the text is clipped to the
// rectangle as well as to the clip region. With DT_CALCRECT nothing is drawn: the rectangle's
// right becomes left + the widest line and its bottom top + the height of all lines (an empty
// text: no lines, height 0).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/text_format.h"
#include "platform/gdi/utf8.h"

namespace gdi {

namespace {

// Paints on the target within a clip region (target coordinates).
class TextPainter {
 public:
  TextPainter(Bitmap& target, const Region& clip) : target_(target), clip_(clip) {}

  void fill(const Rect& area, Color color) {
    const Pixel value = toPixel(color);
    clip_.forEachRectIn(area.intersection(target_.bounds()), [&](const Rect& r) {
      for (int y = r.top; y < r.bottom; ++y) std::fill(target_.row(y) + r.left, target_.row(y) + r.right, value);
    });
  }

  // Blends the glyph's coverage in color with its pen position at (penX, baselineY).
  void glyph(const GlyphImage& image, int penX, int baselineY, Color color) {
    if (image.width <= 0 || image.height <= 0) return;
    const Rect box = Rect::fromSize(penX + image.left, baselineY - image.top, image.width, image.height);
    const Pixel solid = toPixel(color);
    clip_.forEachRectIn(box.intersection(target_.bounds()), [&](const Rect& r) {
      for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* coverage =
            image.coverage.data() + std::size_t(y - box.top) * std::size_t(image.width) + std::size_t(r.left - box.left);
        blendRun(target_.row(y) + r.left, coverage, r.width(), solid);
      }
    });
  }

 private:
  // Mixes count pixels with solid by their coverage: no coverage leaves a pixel as it was, full
  // coverage gives solid. Glyph coverage is mostly empty or full, so those two skip the mix.
  static void blendRun(Pixel* row, const std::uint8_t* coverage, int count, Pixel solid) {
    for (int x = 0; x < count; ++x) {
      const std::uint32_t a = coverage[x];
      if (a == 0) continue;
      row[x] = a == 255 ? solid : blend(row[x], solid, a);
    }
  }

  // Each channel becomes (under * (255 - alpha) + over * alpha + 127) / 255, rounded to the
  // nearest value, with the unused byte cleared. Red and blue are worked out together in two
  // 16-bit lanes (no lane passes 65,407), the division by 255 as (n + 1 + (n >> 8)) >> 8,
  // which is exact for every n below 65,535.
  static Pixel blend(Pixel under, Pixel over, std::uint32_t alpha) {
    constexpr std::uint32_t kLanes = 0x00FF00FF;
    const std::uint32_t rest = 255 - alpha;
    const std::uint32_t rb = (under & kLanes) * rest + (over & kLanes) * alpha + 0x007F007F;
    const std::uint32_t g = ((under >> 8) & 0xFF) * rest + ((over >> 8) & 0xFF) * alpha + 0x7F;
    return (((rb + 0x00010001 + ((rb >> 8) & kLanes)) >> 8) & kLanes) | ((((g + 1 + (g >> 8)) >> 8) & 0xFF) << 8);
  }

  Bitmap& target_;
  const Region& clip_;
};

// Coordinates are kept within this range: far beyond any bitmap, yet adding a line width or
// a glyph offset to them cannot overflow.
constexpr std::int64_t kCoordinateLimit = std::int64_t(1) << 29;

int coordinate(std::int64_t value) { return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)); }

// Draws one laid-out line with its cell's top-left at (x, y) in target coordinates.
void paintLine(TextPainter& painter, const FontFace& face, const FontSpec& fontSpec, const LineLayout& layout,
               const std::vector<std::size_t>& underlined, int x, int y, Color textColor,
               std::optional<Color> background) {
  const TextMetrics& tm = face.metrics();
  if (background) painter.fill(Rect::fromSize(x, y, layout.width, tm.height), *background);
  const int baseline = y + tm.ascent;
  for (const PlacedGlyph& g : layout.glyphs) painter.glyph(*g.image, x + g.x, baseline, textColor);
  const CellLine underline = face.underline();
  if (fontSpec.underline) painter.fill(Rect::fromSize(x, y + underline.top, layout.width, underline.thickness), textColor);
  if (fontSpec.strikeOut) {
    const CellLine strike = face.strikeOut();
    painter.fill(Rect::fromSize(x, y + strike.top, layout.width, strike.thickness), textColor);
  }
  for (std::size_t index : underlined) {
    if (index >= layout.glyphs.size()) continue;
    const PlacedGlyph& g = layout.glyphs[index];
    painter.fill(Rect::fromSize(x + g.x, y + underline.top, g.image->advance, underline.thickness), textColor);
  }
}

}  // namespace

void DeviceContext::textOut(int x, int y, std::string_view utf8) { textOut(x, y, layoutText(utf8)); }

LineLayout DeviceContext::layoutText(std::string_view utf8) const { return font_.face().layout(decodeUtf8(utf8)); }

void DeviceContext::textOut(int x, int y, const LineLayout& line) {
  TextPainter painter(*target_, clip_);
  std::optional<Color> background;
  if (backgroundMode_ == BackgroundMode::Opaque) background = backgroundColor_;
  paintLine(painter, font_.face(), font_.fontSpec(), line, {}, coordinate(std::int64_t(x) + origin_.x),
            coordinate(std::int64_t(y) + origin_.y), textColor_, background);
}

Size DeviceContext::textExtent(std::string_view utf8) const { return font_.measure(utf8); }

TextMetrics DeviceContext::textMetrics() const { return font_.metrics(); }

int DeviceContext::drawText(std::string_view utf8, Rect& rect, unsigned format) {
  // Positions are worked out in 64 bits: rectangles can come from skin files.
  const Rect box{coordinate(rect.left), coordinate(rect.top), coordinate(rect.right), coordinate(rect.bottom)};
  const FontFace& face = font_.face();
  const FormattedText text = formatText(face, decodeUtf8(utf8), box.width(), format);
  const int height = text.height();
  if (format & DT_CALCRECT) {
    rect.right = coordinate(std::int64_t(rect.left) + text.width);
    rect.bottom = coordinate(std::int64_t(rect.top) + height);
    return height;
  }

  std::int64_t top = box.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = box.top + (std::int64_t(box.height()) - height) / 2;
    } else if (format & DT_BOTTOM) {
      top = std::int64_t(box.bottom) - height;
    }
  }

  Region limited;
  if (!(format & DT_NOCLIP)) {
    const Rect onTarget{coordinate(std::int64_t(box.left) + origin_.x), coordinate(std::int64_t(box.top) + origin_.y),
                        coordinate(std::int64_t(box.right) + origin_.x),
                        coordinate(std::int64_t(box.bottom) + origin_.y)};
    limited = clip_ & Region(onTarget);
  }
  TextPainter painter(*target_, (format & DT_NOCLIP) ? clip_ : limited);
  std::optional<Color> background;
  if (backgroundMode_ == BackgroundMode::Opaque) background = backgroundColor_;

  std::int64_t y = top + origin_.y;
  for (const FormattedLine& line : text.lines) {
    if (y >= target_->height()) break;
    if (y + text.lineHeight > 0) {
      std::int64_t x = box.left;
      if (format & DT_CENTER) {
        x = box.left + (std::int64_t(box.width()) - line.width) / 2;
      } else if (format & DT_RIGHT) {
        x = std::int64_t(box.right) - line.width;
      }
      paintLine(painter, face, font_.fontSpec(), line.layout, line.underlined, coordinate(x + origin_.x), coordinate(y),
                textColor_, background);
    }
    y += text.lineHeight;
  }
  // Centred and bottom-aligned text reports where its last line ends, from the top.
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) {
    return coordinate(top - box.top + height);
  }
  return height;
}

}  // namespace gdi
