/*
 * Fills the table of row start pointers at construction and after each copy assignment.
 */
#include "skin/data/fbitmap.h"

namespace skin {

void TbsFBitmap::BuildRows() {
  rows_.resize(std::size_t(Height()));
  for (int y = 0; y < Height(); ++y) rows_[std::size_t(y)] = RowPointer(y);
}

TbsFBitmap& TbsFBitmap::operator=(const TbsFBitmap& other) {
  if (this != &other) {
    TbsBitmap24::operator=(other);
    // The base copy can change the height and the buffer, so the old pointers no longer match.
    BuildRows();
  }
  return *this;
}

}  // namespace skin
