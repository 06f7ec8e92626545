// The pictures of a small skin for tests that build skins from a description: a 20 x 16 frame
// picture (8 bits) with its mask (1 bit, all inside), "a.bmp" (40 x 30) and "b.bmp" (10 x 10),
// written as frame.bmp, mask.bmp, a.bmp and b.bmp into a folder.
#pragma once

#include <filesystem>

namespace test_support {

void WriteSmallSkinPictures(const std::filesystem::path& folder);

}  // namespace test_support
