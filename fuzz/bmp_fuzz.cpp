// Feeds arbitrary bytes to the BMP reader: it must either read a picture or throw BmpError, and
// the check that builds no picture must say the same.
// Pictures read are written back and read again, which must give the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/bmp_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Run-length pictures can claim many pixels from a few bytes; keep each run quick.
  const gdi::BmpLimits limits{std::size_t(1) << 22};
  // The check that builds no picture agrees with the reader: it fails exactly when the reader
  // fails, and gives the same size and length.
  bool checked = false;
  gdi::BmpHeader header;
  try {
    header = gdi::checkBmp(std::span(data, size), limits);
    checked = true;
  } catch (const gdi::BmpError&) {
  }
  gdi::BmpReadResult result;
  try {
    result = gdi::readBmp(std::span(data, size), limits);
  } catch (const gdi::BmpError&) {
    if (checked) std::abort();
    return 0;
  }
  if (!checked || header.fileSize != result.byteLength || !(gdi::Size{header.width, header.height} == result.bitmap.size())) {
    std::abort();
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
