// Copying runs and blocks of pixels that do not overlap. Short runs (the rows of a window
// frame's narrow side bands) are copied in place: a library call for a few pixels costs more
// than the copy itself.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/gdi/color.h"

namespace gdi {

inline void copyPixels(Pixel* to, const Pixel* from, int count) {
  if (count > 16) {
    std::memcpy(to, from, std::size_t(count) * sizeof(Pixel));
    return;
  }
  int i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(to + i, from + i, 4 * sizeof(Pixel));
  if (i + 2 <= count) {
    std::memcpy(to + i, from + i, 2 * sizeof(Pixel));
    i += 2;
  }
  if (i < count) to[i] = from[i];
}

// Copies a block of rows pixels by width between bitmaps (rows strideTo and strideFrom pixels
// apart) that do not overlap. Narrow blocks are copied pixel by pixel in place, row after row.
inline void copyBlockRows(Pixel* to, std::size_t strideTo, const Pixel* from, std::size_t strideFrom, int width,
                          int rows) {
  if (width <= 8) {
    for (int y = 0; y < rows; ++y, to += strideTo, from += strideFrom) {
      for (int x = 0; x < width; ++x) to[x] = from[x];
    }
    return;
  }
  for (int y = 0; y < rows; ++y, to += strideTo, from += strideFrom) {
    std::memcpy(to, from, std::size_t(width) * sizeof(Pixel));
  }
}

}  // namespace gdi
