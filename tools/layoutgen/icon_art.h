// The window icon: a photo print with a sunset over hills, as a Windows icon file of images
// of the sizes asked for (up to 64 pixels: 32 bits per pixel with an AND mask for the rounded
// corners; larger: PNG with transparency).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace layoutgen {

// The picture at size x size; pixels outside the rounded shape are left black and reported
// through inside (true = part of the icon).
gdi::Bitmap drawIconImage(int size, std::vector<bool>& inside);

// The window's icon (the stored layout's): what a window's caption and the task bar show.
inline constexpr int kWindowIconSizes[] = {32, 16};
// The programs' file icon (Explorer's views, from small list to extra large tiles).
inline constexpr int kProgramIconSizes[] = {256, 48, 32, 24, 16};

std::vector<std::uint8_t> iconFile(std::span<const int> sizes = kWindowIconSizes);

}  // namespace layoutgen
