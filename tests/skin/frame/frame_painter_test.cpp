// The skinned non-client paint onto a plain bitmap: the bands land around the client rectangle,
// the client area keeps its pixels (also when a band drawn by the objects step reaches into
// it), the context's clip comes back as it was, and painting again in the bands of the last
// paint gives the same pixels.
#include "skin/frame/frame_painter.h"

#include <gtest/gtest.h>

#include "skin/data/skin_data.h"
#include "skin/frame/frame_geometry.h"
#include "tests/skin/frame/frame_test_skin.h"

namespace frame_test {
namespace {

TEST(PaintSkinnedFrame, BandsGoAroundTheClientAreaWhichKeepsItsPixels) {
  skin::TbsSkinData data;
  FillTestSkin(data, false, false);
  const int w = 400, h = 300;
  const skin::FrameGeometry geometry = skin::CalcFrameGeometry(skin::FrameSkinInfoOf(data), w, h);
  const gdi::Rect client = geometry.clientRect;
  ASSERT_EQ(client, (gdi::Rect{5, 24, 395, 295}));
  const gdi::Pixel marker = 0x00123456;
  struct Case {
    const char* name;
    int widenLeft;  // columns added to the left band by the objects step
  } cases[] = {{"bands as built", 0}, {"left band reaching into the client area", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skin::FrameBands bands;  // kept between the two paints, as a frame keeps its own
    gdi::Bitmap first;
    for (int paint = 0; paint < 2; ++paint) {
      gdi::Bitmap window(w, h, marker);
      gdi::DeviceContext dc(window);
      skin::FrameBands drawn;
      skin::PaintSkinnedFrame(dc, bands, data, geometry, true, [&](skin::FrameBands& b) {
        if (c.widenLeft > 0) {
          gdi::Bitmap wide(b.left.width() + c.widenLeft, b.left.height(), 0x00ABCDEF);
          gdi::DeviceContext(wide).bitBlt(0, 0, b.left.width(), b.left.height(), b.left, 0, 0);
          b.left = wide;
        }
        drawn = b;
      });
      EXPECT_EQ(dc.clipRegion(), gdi::Region(window.bounds()));
      // The bands copied in order onto their places, the client area left as it was.
      gdi::Bitmap expected(w, h, marker);
      {
        gdi::DeviceContext e(expected);
        const int top = drawn.top.height();
        e.bitBlt(0, 0, drawn.top.width(), top, drawn.top, 0, 0);
        e.bitBlt(0, top, drawn.left.width(), drawn.left.height(), drawn.left, 0, 0);
        e.bitBlt(w - drawn.right.width(), top, drawn.right.width(), drawn.right.height(), drawn.right, 0, 0);
        e.bitBlt(0, h - drawn.bottom.height(), drawn.bottom.width(), drawn.bottom.height(), drawn.bottom, 0, 0);
        e.fillRect(client, gdi::toColor(marker));
      }
      EXPECT_TRUE(window == expected) << "paint " << paint;
      EXPECT_EQ(window.pixelAt(2, 100), FramePixel(2, 26 + 76 % 105)) << "left band";
      EXPECT_EQ(window.pixelAt(client.left + 3, 100), marker) << "client area";
      if (paint == 0) first = window;
      EXPECT_TRUE(window == first) << "paint " << paint << " in the last paint's bands";
    }
  }
}

}  // namespace
}  // namespace frame_test
