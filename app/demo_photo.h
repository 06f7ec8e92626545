// The pictures of the demo photo service: deterministic JPEGs, a colour gradient chosen by a
// seed with a number drawn on it in large blocks, so that each photo can be told apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace app {

inline constexpr int kDemoPhotoWidth = 320;
inline constexpr int kDemoPhotoHeight = 240;

// The picture for number (drawn in decimal; 0 to 99999 fit) on a gradient picked by seed.
gdi::Bitmap drawDemoPhoto(std::string_view seed, int number, int width = kDemoPhotoWidth,
                          int height = kDemoPhotoHeight);

// The same picture as JPEG bytes. When size exceeds the natural size by at least 4 bytes (one
// segment header), comment segments after the start marker pad the file to exactly size bytes.
std::vector<std::uint8_t> makeDemoPhotoJpeg(std::string_view seed, int number, std::size_t size = 0);

}  // namespace app
