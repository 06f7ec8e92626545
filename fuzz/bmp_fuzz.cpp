// Feeds arbitrary bytes to the BMP reader: it must either read a picture or throw BmpError.
// Pictures read are written back and read again, which must give the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/bmp_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Run-length pictures can claim many pixels from a few bytes; keep each run quick.
  const gdi::BmpLimits limits{std::size_t(1) << 22};
  gdi::BmpReadResult result;
  try {
    result = gdi::readBmp(std::span(data, size), limits);
  } catch (const gdi::BmpError&) {
    return 0;
  }
  if (result.byteLength > size || result.bitmap.empty()) std::abort();
  // A picture that was read always fits the depth it is written at (a file's colour table
  // never holds more colours than its depth addresses), so writing must not fail either.
  try {
    const gdi::Bitmap back = gdi::readBmp(gdi::writeBmp(result.bitmap), limits).bitmap;
    if (!(back == result.bitmap)) std::abort();
  } catch (const gdi::BmpError&) {
    std::abort();
  }
  return 0;
}
