/*
 * Writes the four BMP files of a small test skin into a folder: an 8-bit 20 x 16 frame of one
 * colour, a 1-bit 20 x 16 mask filled with 0, and single-colour 40 x 30 and 10 x 10 pictures.
 */
#include "tests/support/small_skin_pictures.h"

#include "platform/gdi/bmp_codec.h"

namespace test_support {

void WriteSmallSkinPictures(const std::filesystem::path& folder) {
  gdi::Bitmap frame(20, 16, gdi::makePixel(10, 20, 30));
  frame.setBitsPerPixel(8);
  gdi::writeBmpFile(frame, folder / "frame.bmp");
  gdi::Bitmap mask(20, 16, 0);
  mask.setBitsPerPixel(1);
  gdi::writeBmpFile(mask, folder / "mask.bmp");
  gdi::writeBmpFile(gdi::Bitmap(40, 30, gdi::makePixel(1, 2, 3)), folder / "a.bmp");
  gdi::writeBmpFile(gdi::Bitmap(10, 10, gdi::makePixel(4, 5, 6)), folder / "b.bmp");
}

}  // namespace test_support
