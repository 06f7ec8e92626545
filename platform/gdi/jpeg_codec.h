// JPEG decoding and encoding on libjpeg. Every libjpeg failure becomes a JpegError; nothing
// here ever ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace gdi {

class JpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JpegLimits {
  // The largest picture the decoder agrees to build; a few bytes of header can claim a huge one.
  std::size_t maxPixels = Bitmap::kMaxPixels;
  // Progressive files with endless scans take unbounded time; more scans than this are refused.
  int maxScans = 1000;
};

// Decodes a baseline or progressive JPEG (grey, YCbCr, RGB, CMYK or YCCK) into a 24-bit bitmap.
// Data that ends early decodes as far as it goes, as libjpeg does; a file that is not a JPEG,
// or that libjpeg cannot decode, throws JpegError.
Bitmap decodeJpeg(std::span<const std::uint8_t> data, const JpegLimits& limits = {});
Bitmap readJpegFile(const std::filesystem::path& path, const JpegLimits& limits = {});

struct JpegEncodeOptions {
  int quality = 90;          // 1 (smallest) to 100 (best)
  bool progressive = false;  // several scans, coarse to fine, instead of one baseline scan
  bool grayscale = false;    // one grey channel (the pixels' luma) instead of colour
};

// Encodes the bitmap as a JPEG; the first form makes a baseline colour JPEG.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality = 90);
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, const JpegEncodeOptions& options);
void writeJpegFile(const Bitmap& bitmap, const std::filesystem::path& path, int quality = 90);

}  // namespace gdi
