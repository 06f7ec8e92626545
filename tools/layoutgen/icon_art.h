// The window icon: a photo print with a sunset over hills, as a Windows icon file holding a
// 32 x 32 and a 16 x 16 image (32 bits per pixel with an AND mask for the rounded corners).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace layoutgen {

// The picture at size x size; pixels outside the rounded shape are left black and reported
// through inside (true = part of the icon).
gdi::Bitmap drawIconImage(int size, std::vector<bool>& inside);

std::vector<std::uint8_t> iconFile();

}  // namespace layoutgen
