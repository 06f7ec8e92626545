/*
 * Tests that the graphic classes read and write their byte forms: a bitmap through BMP bytes, a
 * JPEG kept byte for byte, an icon file with a masked 24-bit image and a PNG image, and a picture
 * that chooses its graphic class from the data's first bytes. Sample builds gradient bitmaps that
 * the expectations compare against. SampleIcon assembles an icon file by hand with the
 * little-endian writers Put16 and Put32. The last test passes JPEG bytes as hex through the layout
 * reader to show that a Picture.Data value arrives as binary data.
 */
#include "platform/classlib/graphics.h"

#include <gtest/gtest.h>

#include "platform/classlib/layout_reader.h"
#include "platform/gdi/jpeg_codec.h"
#include "platform/gdi/png_codec.h"
#include "tests/platform/classlib/test_classes.h"

namespace classlib {
namespace {

// Red grows by 40 per column and green by 90 per row, wrapping through the uint8_t casts; for
// example x 7 gives red 280 - 256 = 24.
gdi::Bitmap Sample(int width, int height) {
  gdi::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.setPixelAt(x, y, gdi::makePixel(std::uint8_t(40 * x), std::uint8_t(90 * y), 200));
  }
  return bitmap;
}

// Low byte first, as the icon and DIB headers store it; for example 0x0102 appends 02 then 01.
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
// Same little-endian order over four bytes, lowest byte first.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// An icon file with a 4 x 2 24-bit image (with an AND mask whose left column is see-through)
// and an 8 x 8 PNG image.
std::vector<std::uint8_t> SampleIcon() {
  std::vector<std::uint8_t> dib;
  Put32(dib, 40);
  Put32(dib, 4);
  Put32(dib, 4);  // twice the height: colour rows and mask rows
  Put16(dib, 1);
  Put16(dib, 24);
  // The six zeroed header fields bring the header to 4+4+4+2+2+24 = 40 bytes, matching the size
  // written first.
  for (int i = 0; i < 6; ++i) Put32(dib, 0);
  gdi::Bitmap colours = Sample(4, 2);
  // Each row is 4 pixels × 3 bytes = 12 bytes, already a multiple of 4, so no row padding is
  // written.
  for (int y = 1; y >= 0; --y) {  // bottom-up
    for (int x = 0; x < 4; ++x) {
      gdi::Pixel p = colours.pixelAt(x, y);
      dib.push_back(gdi::pixelBlue(p));
      dib.push_back(gdi::pixelGreen(p));
      dib.push_back(gdi::pixelRed(p));
    }
  }
  // One mask bit per pixel: the 4 pixels fit in one byte, padded to a 4-byte row. Little-endian
  // 0x80 puts that bit in the row's first byte, so only x 0 is masked in both rows.
  for (int y = 0; y < 2; ++y) Put32(dib, 0x80);  // mask rows: bit 7 of the first byte = x 0
  std::vector<std::uint8_t> png = gdi::encodePng(Sample(8, 8));

  std::vector<std::uint8_t> file;
  // Directory header: a reserved 0, type 1 for an icon, and 2 entries.
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 2);
  // The images start after the 6-byte header and two 16-byte entries, at byte 38.
  const std::uint32_t first = 6 + 2 * 16;
  // The DIB entry points at byte 38 and the PNG entry straight after the DIB's bytes, so the
  // images lie back to back in entry order.
  for (auto [w, bits, size, offset] : {std::tuple{4, 24, dib.size(), first},
                                       std::tuple{8, 32, png.size(), first + std::uint32_t(dib.size())}}) {
    file.push_back(std::uint8_t(w));
    // Height byte: 2 for the 4-wide DIB and 8 for the 8 × 8 PNG; the colour count and reserved
    // bytes that follow are 0.
    file.push_back(std::uint8_t(w == 4 ? 2 : 8));
    file.push_back(0);
    file.push_back(0);
    Put16(file, 1);
    Put16(file, std::uint16_t(bits));
    Put32(file, std::uint32_t(size));
    Put32(file, offset);
  }
  file.insert(file.end(), dib.begin(), dib.end());
  file.insert(file.end(), png.begin(), png.end());
  return file;
}

// The bitmap is saved to BMP bytes and loaded back; the first saved byte is the 'B' of the BMP
// signature.
TEST(GraphicsTest, BitmapGoesThroughBmpBytes) {
  TBitmap bitmap;
  bitmap.Canvas() = Sample(3, 2);
  std::vector<std::uint8_t> bytes = bitmap.SaveToBytes();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 'B');
  TBitmap copy;
  copy.LoadFromBytes(bytes);
  EXPECT_EQ(copy.Picture(), Sample(3, 2));
  EXPECT_EQ(copy.TransparentColor(), TColor(Sample(3, 2).colorAt(0, 1)));  // bottom-left
  // A colour set explicitly replaces the default that was taken from the pixels.
  copy.SetTransparentColor(clFuchsia);
  EXPECT_EQ(copy.TransparentColor(), clFuchsia);
  // The bytes start with the BM signature, but at four bytes they are too short to load, so
  // EInvalidGraphic is thrown.
  EXPECT_THROW(copy.LoadFromBytes(std::vector<std::uint8_t>{'B', 'M', 1, 2}), EInvalidGraphic);
}

TEST(GraphicsTest, JpegKeepsItsBytesAndDecodes) {
  std::vector<std::uint8_t> jpeg = gdi::encodeJpeg(Sample(16, 8));
  TJPEGImage image;
  image.LoadFromBytes(jpeg);
  EXPECT_EQ(image.Width(), 16);
  EXPECT_EQ(image.Height(), 8);
  // SaveToBytes returns exactly the loaded bytes and does not re-encode the decoded image.
  EXPECT_EQ(image.SaveToBytes(), jpeg);
  // Only the first four bytes are kept, which is not enough to decode.
  std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + 4);
  EXPECT_THROW(image.LoadFromBytes(truncated), EInvalidGraphic);
  EXPECT_EQ(image.Width(), 16);  // a failed load leaves the picture as it was
}

TEST(GraphicsTest, IconListsItsImagesAndDecodesWithMask) {
  std::vector<std::uint8_t> bytes = SampleIcon();
  TIcon icon;
  icon.LoadFromBytes(bytes);
  // Entries keep file order: the DIB first, then the PNG.
  ASSERT_EQ(icon.Entries().size(), 2u);
  EXPECT_FALSE(icon.Entries()[0].png);
  EXPECT_TRUE(icon.Entries()[1].png);
  EXPECT_EQ(icon.Width(), 8);  // the largest image is the picture
  EXPECT_EQ(icon.Picture(), Sample(8, 8));
  gdi::Bitmap mask;
  // ImageForSize(4) selects the 4-wide DIB. The mask holds 1 where the AND mask bit is set, so
  // column 0 is 1 in both rows and column 1 is 0.
  gdi::Bitmap small = icon.ImageForSize(4, &mask);
  EXPECT_EQ(small, Sample(4, 2));
  ASSERT_EQ(mask.width(), 4);
  EXPECT_EQ(mask.pixelAt(0, 0), 1u);
  EXPECT_EQ(mask.pixelAt(1, 0), 0u);
  EXPECT_EQ(mask.pixelAt(0, 1), 1u);
  // Saving rebuilds the identical file from the loaded entries.
  EXPECT_EQ(icon.SaveToBytes(), bytes);

  std::vector<std::uint8_t> outside = bytes;
  // The first entry begins at byte 6 and its offset field sits at byte 12 of the entry; 0xF0
  // replaces the low byte of 38.
  outside[6 + 12] = 0xF0;  // first image's offset beyond the file
  EXPECT_THROW(TIcon().LoadFromBytes(outside), EInvalidGraphic);
  // 40 bytes hold the 38-byte directory and only 2 bytes of the first image.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 40);
  EXPECT_THROW(TIcon().LoadFromBytes(cut), EInvalidGraphic);
}

TEST(GraphicsTest, PictureDataPicksTheKindBySignature) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  picture.SetData(gdi::encodeJpeg(Sample(5, 5)));
  EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
  picture.SetData(SampleIcon());
  EXPECT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);
  TBitmap bitmap;
  bitmap.Canvas() = Sample(2, 2);
  picture.SetData(bitmap.SaveToBytes());
  EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 2);
  // Bytes with no known signature throw and do not change the picture or raise OnChange.
  EXPECT_THROW(picture.SetData(std::vector<std::uint8_t>{'G', 'I', 'F', '8'}), EInvalidGraphic);
  // Empty data clears the graphic instead of failing.
  picture.SetData({});
  EXPECT_EQ(picture.Graphic(), nullptr);
  // Three successful loads plus the clearing make 4; the failed GIF load does not count.
  EXPECT_EQ(changes, 4);
}

TEST(GraphicsTest, LayoutStoresAPictureAsBinaryData) {
  classlib_test::RegisterTestClasses();
  std::vector<std::uint8_t> jpeg = gdi::encodeJpeg(Sample(640, 368));
  std::string text = "object Frm_LOGO: TTestForm\n  object Image1: TTestWidget\n    Picture.Data = {";
  // Each byte becomes two uppercase hex digits, high nibble first; for example 0xD8 becomes "D8".
  // A line break after every 32 bytes shows that a binary value may span lines.
  static const char* kHex = "0123456789ABCDEF";
  for (std::size_t i = 0; i < jpeg.size(); ++i) {
    text += kHex[jpeg[i] >> 4];
    text += kHex[jpeg[i] & 15];
    if (i % 32 == 31) text += "\n      ";
  }
  text += "}\n  end\nend\n";
  classlib_test::TTestForm form(nullptr);
  LayoutReader::ReadInto(form, text);
  auto* image = dynamic_cast<classlib_test::TTestWidget*>(form.FindComponent("Image1"));
  ASSERT_NE(image, nullptr);
  EXPECT_NE(dynamic_cast<TJPEGImage*>(image->picture.Graphic()), nullptr);
  EXPECT_EQ(image->picture.Width(), 640);
  EXPECT_EQ(image->picture.Height(), 368);
  EXPECT_EQ(image->picture.Data(), jpeg);
}

}  // namespace
}  // namespace classlib
