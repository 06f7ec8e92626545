// The program's icon file: an image for each size Explorer and the task bar ask for, each
// where the directory says and of the size it says; the largest as PNG, the others as
// bitmaps with their masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/png_codec.h"
#include "tools/layoutgen/icon_art.h"

namespace {

std::uint32_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t(bytes.at(at)) | std::uint32_t(bytes.at(at + 1)) << 8;
}
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

struct Image {
  int size;
  std::span<const std::uint8_t> data;
};

// The images of an icon file by its directory; fails the test when the file is not one.
std::vector<Image> Images(const std::vector<std::uint8_t>& file) {
  std::vector<Image> images;
  EXPECT_EQ(Read16(file, 0), 0u);
  EXPECT_EQ(Read16(file, 2), 1u) << "an icon, not a cursor";
  const std::uint32_t count = Read16(file, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int size = file.at(entry) == 0 ? 256 : file.at(entry);
    EXPECT_EQ(file.at(entry + 1) == 0 ? 256 : file.at(entry + 1), size) << "square";
    const std::uint32_t length = Read32(file, entry + 8), offset = Read32(file, entry + 12);
    EXPECT_LE(std::size_t(offset) + length, file.size());
    if (std::size_t(offset) + length > file.size()) break;
    images.push_back({size, std::span<const std::uint8_t>(file).subspan(offset, length)});
  }
  return images;
}

TEST(LayoutgenIcon, TheProgramIconHoldsEverySizeExplorerShows) {
  const std::vector<std::uint8_t> file = layoutgen::iconFile(layoutgen::kProgramIconSizes);
  std::vector<int> sizes;
  for (const Image& image : Images(file)) {
    SCOPED_TRACE(image.size);
    sizes.push_back(image.size);
    const std::vector<std::uint8_t> data(image.data.begin(), image.data.end());
    if (image.size > 64) {
      const gdi::Bitmap picture = gdi::decodePng(image.data);
      EXPECT_EQ(picture.width(), image.size);
      EXPECT_EQ(picture.height(), image.size);
      continue;
    }
    // BITMAPINFOHEADER: its own size, the width, twice the height (picture and mask), 32 bits.
    EXPECT_EQ(Read32(data, 0), 40u);
    EXPECT_EQ(Read32(data, 4), std::uint32_t(image.size));
    EXPECT_EQ(Read32(data, 8), std::uint32_t(image.size) * 2);
    EXPECT_EQ(Read16(data, 14), 32u);
    const std::size_t maskRow = std::size_t((image.size + 31) / 32) * 4;
    EXPECT_EQ(data.size(), 40 + std::size_t(image.size) * image.size * 4 + maskRow * image.size);
  }
  EXPECT_EQ(sizes, (std::vector<int>{256, 48, 32, 24, 16}));
}

TEST(LayoutgenIcon, TheWindowIconKeepsItsTwoSmallImages) {
  std::vector<int> sizes;
  for (const Image& image : Images(layoutgen::iconFile())) sizes.push_back(image.size);
  EXPECT_EQ(sizes, (std::vector<int>{32, 16}));
}

}  // namespace
