// TbsFBitmap: a 24-bit copy of a bitmap (TbsBitmap24) with a table of row start pointers, for
// direct pixel access row by row (row 0 is the top row).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "skin/data/bitmap24.h"

namespace skin {

class TbsFBitmap : public TbsBitmap24 {
 public:
  explicit TbsFBitmap(const gdi::Bitmap& source) : TbsBitmap24(source) { BuildRows(); }

  std::span<std::uint8_t* const> Rows() { return rows_; }

  TbsFBitmap(const TbsFBitmap& other) : TbsBitmap24(other) { BuildRows(); }
  TbsFBitmap& operator=(const TbsFBitmap& other);
  // Moving keeps the row pointers valid: the buffer moves with them.
  TbsFBitmap(TbsFBitmap&&) noexcept = default;
  TbsFBitmap& operator=(TbsFBitmap&&) noexcept = default;

 private:
  void BuildRows();
  std::vector<std::uint8_t*> rows_;  // into the buffer
};

}  // namespace skin
