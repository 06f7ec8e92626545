// Feeds arbitrary bytes to the JPEG decoder: it must either decode a picture or throw JpegError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gdi::JpegLimits limits;
  limits.maxPixels = std::size_t(1) << 22;  // a few header bytes can claim a huge picture
  limits.maxScans = 100;
  try {
    const gdi::Bitmap bitmap = gdi::decodeJpeg(std::span(data, size), limits);
    if (bitmap.empty()) std::abort();
  } catch (const gdi::JpegError&) {
  }
  return 0;
}
