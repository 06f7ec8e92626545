// TCanvas: what a control paints with. It draws through a device context the control hands
// it for the duration of one paint (or of a GetDC), in the canvas's brush colour, pen colour
// and font; colours are TColor values, system colours included.
#pragma once

#include <string_view>

#include "platform/classlib/colors.h"
#include "platform/classlib/font.h"
#include "platform/gdi/color.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/geometry.h"

namespace classlib {

class TGraphic;

// The drawable colour of a TColor: system colours resolve to the current scheme, clNone and
// clDefault to black.
gdi::Color ColorToRGB(TColor color);

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device context drawn on (not owned); null while the canvas is not attached.
  gdi::DeviceContext* Handle() const { return dc_; }
  void SetHandle(gdi::DeviceContext* dc) { dc_ = dc; }
  bool HandleAllocated() const { return dc_ != nullptr; }

  TColor BrushColor = clWhite;
  TColor PenColor = clBlack;
  TFont& Font() { return font_; }

  void FillRect(const gdi::Rect& rect);
  void FrameRect(const gdi::Rect& rect);
  void Rectangle(const gdi::Rect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Text with a transparent background in the font's colour.
  void TextOut(int x, int y, std::string_view text);
  void TextRect(gdi::Rect rect, std::string_view text, unsigned format);
  gdi::Size TextExtent(std::string_view text) const;
  int TextWidth(std::string_view text) const { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) const { return TextExtent(text).cy; }
  // Draws a graphic at its natural size (transparent ones without their see-through pixels).
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const gdi::Rect& rect, const TGraphic& graphic);

 private:
  gdi::DeviceContext& Require() const;
  void SelectFont() const;

  gdi::DeviceContext* dc_ = nullptr;
  TFont font_;
};

}  // namespace classlib
