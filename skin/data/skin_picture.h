// A picture of a loaded skin, made when it is first used: decoded from its BMP file in the
// package, or scaled from the 1x picture to the factor the skin is worn at. Its size and depth
// are known from the start, so laying a skin out decodes nothing; a command that draws little
// of a skin decodes little of it.
//
// Copies share the picture: what one copy made, every copy has.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/gdi/bitmap.h"

namespace skin {

class SkinPicture {
 public:
  SkinPicture() = default;
  // A picture made already.
  SkinPicture(gdi::Bitmap made);  // NOLINT(google-explicit-constructor): a bitmap is a skin picture
  // A picture of this size and depth that make builds when it is first used; make must build
  // exactly this size.
  SkinPicture(gdi::Size size, int bitsPerPixel, std::function<gdi::Bitmap()> make);

  gdi::Size size() const { return state_ ? state_->size : gdi::Size{}; }
  int width() const { return size().cx; }
  int height() const { return size().cy; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  gdi::Rect bounds() const { return {0, 0, width(), height()}; }
  int bitsPerPixel() const { return state_ ? state_->bitsPerPixel : 24; }
  std::size_t PixelCount() const { return empty() ? 0 : std::size_t(width()) * std::size_t(height()); }
  // Whether the picture was made (or came made).
  bool IsMade() const { return state_ && state_->made.has_value(); }

  // The picture, made now when it was not yet.
  const gdi::Bitmap& Bitmap() const;
  operator const gdi::Bitmap&() const { return Bitmap(); }  // NOLINT(google-explicit-constructor)
  gdi::Pixel pixelAt(int x, int y) const { return Bitmap().pixelAt(x, y); }
  gdi::Color colorAt(int x, int y) const { return Bitmap().colorAt(x, y); }
  std::span<const gdi::Pixel> pixels() const { return Bitmap().pixels(); }
  // The same pixels (both pictures made for the comparison).
  friend bool operator==(const SkinPicture& a, const SkinPicture& b) { return a.Bitmap() == b.Bitmap(); }
  friend bool operator==(const SkinPicture& a, const gdi::Bitmap& b) { return a.Bitmap() == b; }

 private:
  struct State {
    gdi::Size size;
    int bitsPerPixel = 24;
    std::function<gdi::Bitmap()> make;
    std::optional<gdi::Bitmap> made;
  };
  std::shared_ptr<State> state_;
};

}  // namespace skin
