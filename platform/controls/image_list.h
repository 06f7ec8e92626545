// A list of equally sized small pictures that list views and headers draw next to their
// texts (LVM_SETIMAGELIST, HDM_SETIMAGELIST take its address; the caller keeps it alive).
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/user/types.h"

namespace controls {

struct ImageList {
  int width = 16;
  int height = 16;
  std::vector<gdi::Bitmap> images;
  // Pixels of this colour are left out when drawing (the pictures' background).
  std::optional<gdi::Color> transparentColor;

  int count() const { return int(images.size()); }
  bool has(int index) const { return index >= 0 && index < count(); }
  // Draws picture index with its top-left corner at (x, y); nothing for a bad index.
  void draw(gdi::DeviceContext& dc, int index, int x, int y) const;
};

using HIMAGELIST = const ImageList*;

inline constexpr user::UINT LVM_GETIMAGELIST = 0x1002;
inline constexpr user::UINT LVM_SETIMAGELIST = 0x1003;
inline constexpr user::WPARAM LVSIL_NORMAL = 0;
inline constexpr user::WPARAM LVSIL_SMALL = 1;
inline constexpr user::UINT HDM_SETIMAGELIST = 0x1208;
inline constexpr user::UINT HDM_GETIMAGELIST = 0x1209;

}  // namespace controls
