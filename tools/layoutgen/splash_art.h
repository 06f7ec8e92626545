// The splash picture: 640 x 368, a dusk-blue gradient with a stack of photo prints on the left
// and the program's name on the right.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace layoutgen {

inline constexpr int kSplashWidth = 640;
inline constexpr int kSplashHeight = 368;

gdi::Bitmap drawSplashPicture();

// A baseline colour JPEG of the picture with a JFIF header followed by an Exif segment.
std::vector<std::uint8_t> splashJpeg();

}  // namespace layoutgen
