// Reading and writing Windows BMP files.
//
// The reader takes the common variants: 1, 4, 8, 16, 24 and 32 bits per pixel; RLE4 and RLE8;
// bit-field masks at 16 and 32 bits; bottom-up and top-down rows; the 12-byte core header and
// the 40-byte info header with its longer successors (52, 56, 108 and 124 bytes). It fails
// with BmpError on anything it cannot read safely.
//
// The writer makes 1-, 8- and 24-bit files with the 40-byte info header and bottom-up rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace gdi {

class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BmpLimits {
  // The largest picture the reader agrees to build. Run-length coded pictures can claim far
  // more pixels than their data holds, so callers facing untrusted input may lower this.
  std::size_t maxPixels = Bitmap::kMaxPixels;
};

struct BmpReadResult {
  Bitmap bitmap;
  // How many bytes of the input the BMP file took: its file-size field.
  std::size_t byteLength = 0;
};

// What the file and info headers say of a picture.
struct BmpHeader {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  bool runLength = false;
  // The file-size field: the file's length.
  std::size_t fileSize = 0;
  std::size_t pixels() const { return std::size_t(width) * std::size_t(height); }
};

// Reads the 14-byte file header and the info header from the first bytes of a BMP file (head
// may end right after them) and checks the size against limits, reading and allocating
// nothing more. Throws BmpError as readBmp would for those headers.
BmpHeader readBmpHeader(std::span<const std::uint8_t> head, const BmpLimits& limits = {});

// The most bytes a BMP file with this header can hold with use: headers, the largest colour
// table, and the pixel rows at their longest (run-length data: a run per pixel), with room
// for what writers put after the rows. A file-size field beyond it is no picture's.
std::size_t largestBmpFileSize(const BmpHeader& header);

// Reads the whole file from the start of data as readBmp does, with the same checks and
// errors, without building the picture: a check that costs one row of memory.
BmpHeader checkBmp(std::span<const std::uint8_t> data, const BmpLimits& limits = {});

// Reads one BMP file from the start of data. Bytes after the file's own length are not
// looked at, so several BMP files can be read one after another from a single buffer.
//
// The file-size field is taken as the exact length of the file, because a caller that reads
// BMP files back to back has nothing else to find where the next one begins. A field larger
// than the data available, or too small to hold the headers, the colour table and the pixel
// data, makes the file invalid (BmpError); a reader that guessed would silently read into, or
// leave behind, bytes of whatever follows.
BmpReadResult readBmp(std::span<const std::uint8_t> data, const BmpLimits& limits = {});

// The bytes of a BMP file on disk, up to its file-size field's length, for readBmp. Only a
// regular file is read; it is opened without waiting (a pipe fails at once), its headers are
// checked against limits before more is read, and no more is read than largestBmpFileSize
// allows. Throws BmpError naming the file.
std::vector<std::uint8_t> readBmpFileBytes(const std::filesystem::path& path, const BmpLimits& limits = {});

// Reads a BMP file from disk (readBmpFileBytes, then readBmp). Bytes after the file-size
// field's length are ignored.
Bitmap readBmpFile(const std::filesystem::path& path, const BmpLimits& limits = {});

// Writes the bitmap as a BMP file of 1, 8 or 24 bits per pixel. At 1 and 8 bits the bitmap's
// own palette is kept, in its order, when every pixel is one of its colours and it has no more
// entries than the depth allows; otherwise a palette of the colours in use is built in the order
// they first appear. Throws BmpError for an empty bitmap, another depth, or more colours than
// the depth can hold.
std::vector<std::uint8_t> writeBmp(const Bitmap& bitmap, int bitsPerPixel);

// Writes the bitmap at the depth it came with, so a picture read from a file goes back at its
// depth: 1 and 8 stay; 4 is written at 8 bits (the palette still fits, and the writer has no
// 4-bit form); 16, 24 and 32 are written at 24 bits (a bitmap holds no alpha, and every 16-bit
// colour is exact at 24 bits).
std::vector<std::uint8_t> writeBmp(const Bitmap& bitmap);

// Depth that writeBmp(bitmap) uses for a picture that came with the given depth.
int bmpWriteDepthFor(int originalBitsPerPixel);

void writeBmpFile(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace gdi
