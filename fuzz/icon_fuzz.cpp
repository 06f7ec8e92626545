// Feeds arbitrary bytes to the icon reader (and to a picture's Data, which also takes BMP and
// JPEG). Every failure must be EInvalidGraphic; nothing may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/classlib/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  try {
    classlib::TIcon icon;
    icon.LoadFromBytes(bytes);
    gdi::Bitmap mask;
    (void)icon.ImageForSize(16, &mask);
  } catch (const classlib::EInvalidGraphic&) {
  }
  try {
    classlib::TPicture picture;
    picture.SetData(bytes);
  } catch (const classlib::EInvalidGraphic&) {
  }
  return 0;
}
