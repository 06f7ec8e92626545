/*
 * Implements TCanvas drawing on a gdi::DeviceContext that the canvas borrows and does not own.
 * Every drawing call goes through Require, which throws when no context is attached. Colours pass
 * through ColorToRGB before they reach the context. Text calls first copy the canvas font and its
 * colour into the context with SelectFont.
 */
#include "platform/classlib/canvas.h"

#include "platform/classlib/exceptions.h"
#include "platform/classlib/graphics.h"
#include "platform/gdi/system_colors.h"

namespace classlib {

gdi::Color ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return gdi::sysColor(SystemColorIndex(color));
  if (color == clNone || color == clDefault) return 0;
  // Any other colour keeps only its low 24 bits; for example 0x12345678 becomes 0x345678.
  return gdi::Color(std::uint32_t(color) & 0xFFFFFFu);
}

gdi::DeviceContext& TCanvas::Require() const {
  if (dc_ == nullptr) throw Exception("Canvas does not allow drawing");
  return *dc_;
}

void TCanvas::SelectFont() const {
  gdi::DeviceContext& dc = Require();
  const gdi::FontSpec fontSpec = font_.LogicalFont();
  // A new font object is built only when the context's current font has a different spec, while
  // the text colour is set on every call.
  if (!(dc.font().fontSpec() == fontSpec)) dc.setFont(gdi::Font(fontSpec));
  dc.setTextColor(ColorToRGB(font_.Color()));
}

void TCanvas::FillRect(const gdi::Rect& rect) { Require().fillRect(rect, ColorToRGB(BrushColor)); }

void TCanvas::FrameRect(const gdi::Rect& rect) { Require().frameRect(rect, ColorToRGB(PenColor)); }

void TCanvas::Rectangle(const gdi::Rect& rect) {
  gdi::DeviceContext& dc = Require();
  dc.setPen(gdi::Pen{ColorToRGB(PenColor), 1, gdi::PenStyle::Solid});
  dc.setBrush(gdi::Brush{ColorToRGB(BrushColor), gdi::BrushStyle::Solid});
  dc.rectangle(rect);
}

void TCanvas::MoveTo(int x, int y) { Require().moveTo(x, y); }

void TCanvas::LineTo(int x, int y) {
  gdi::DeviceContext& dc = Require();
  dc.setPen(gdi::Pen{ColorToRGB(PenColor), 1, gdi::PenStyle::Solid});
  dc.lineTo(x, y);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  SelectFont();
  // SelectFont has already thrown if dc_ is null, so dereferencing it here is reached only with a
  // context attached.
  dc_->setBackgroundMode(gdi::BackgroundMode::Transparent);
  dc_->textOut(x, y, text);
}

void TCanvas::TextRect(gdi::Rect rect, std::string_view text, unsigned format) {
  SelectFont();
  dc_->setBackgroundMode(gdi::BackgroundMode::Transparent);
  dc_->drawText(text, rect, format);
}

gdi::Size TCanvas::TextExtent(std::string_view text) const {
  // Without a device context, the size comes from a font built from the canvas font, so a detached
  // canvas can still measure text.
  if (dc_ == nullptr) return gdi::Font(font_.LogicalFont()).measure(text);
  SelectFont();
  return dc_->textExtent(text);
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  StretchDraw(gdi::Rect::fromSize(x, y, graphic.Width(), graphic.Height()), graphic);
}

void TCanvas::StretchDraw(const gdi::Rect& rect, const TGraphic& graphic) {
  gdi::DeviceContext& dc = Require();
  // Require runs before the empty check, so a detached canvas throws even when the graphic is
  // empty.
  if (graphic.Empty()) return;
  const gdi::Bitmap& picture = graphic.Picture();
  if (graphic.Transparent()) {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
      dc.transparentBlt(rect, picture, picture.bounds(), ColorToRGB(bitmap->TransparentColor()));
      return;
    }
    if (const auto* icon = dynamic_cast<const TIcon*>(&graphic); icon != nullptr && !icon->Mask().empty()) {
      // Only the pixels the mask leaves opaque are drawn (natural size; icons are not stretched).
      const gdi::Bitmap& mask = icon->Mask();
      // Pixels are copied one by one, clipped to the smaller of the picture and the target. A
      // pixel is skipped only when it lies inside the mask and the mask is nonzero there.
      for (int py = 0; py < picture.height() && py < rect.height(); ++py) {
        for (int px = 0; px < picture.width() && px < rect.width(); ++px) {
          if (mask.contains(px, py) && mask.pixelAt(px, py) != 0) continue;
          dc.setPixel(rect.left + px, rect.top + py, picture.colorAt(px, py));
        }
      }
      return;
    }
  }
  // Transparent graphics that are neither a bitmap nor a masked icon fall through to these opaque
  // copies. A target of the same size gets a plain copy, and any other size a stretch.
  if (rect.width() == picture.width() && rect.height() == picture.height()) {
    dc.bitBlt(rect.left, rect.top, rect.width(), rect.height(), picture, 0, 0);
  } else {
    dc.stretchBlt(rect, picture, picture.bounds());
  }
}

}  // namespace classlib
