// Where a record's pieces lie and how they are scaled: end pieces that a painter copies while it
// stretches the middle (a menu item's offsets) are scaled on their own, at the lengths the
// scaled record gives, in every look of the item.
#include <gtest/gtest.h>

#include "skin/data/skin_object_records.h"
#include "skin/data/skin_picture_scaling.h"
#include "skin/data/skin_piece_layout.h"

namespace skin {
namespace {

const gdi::Pixel kLeftEnd = gdi::makePixel(200, 0, 0), kRightEnd = gdi::makePixel(0, 0, 200);

// Two looks of 21 x 6 side by side: a 3-pixel left end, a 5-pixel right end and a middle that
// changes from column to column (so a blend with an end shows).
gdi::Bitmap MenuItemLooks() {
  gdi::Bitmap b(42, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 42; ++x) {
      const int u = x % 21;
      b.setPixelAt(x, y, u < 3 ? kLeftEnd : u >= 16 ? kRightEnd : gdi::makePixel(0, std::uint8_t(100 + 10 * u), 0));
    }
  }
  return b;
}

TEST(SkinPieceLayout, EndPiecesOfEveryLookScaleOnTheirOwnToTheRecordsLengths) {
  for (double factor : {1.25, 1.5, 1.75, 2.5}) {
    SCOPED_TRACE(factor);
    auto item = CreateSkinObjectRecord("menuitem", "item");
    item->ReadFromDescription(TbsSkinDescription(
        "[item]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,21,6\r\nactiveskinrect=21,0,42,6\r\n"
        "itemleftoffset=3\r\nitemrightoffset=5\r\n"));
    SkinPieceLayouts layouts(factor, 1);
    layouts.AddObject(item->Fields(), true, 0);
    layouts.Finish();
    const gdi::Bitmap scaled = ScaleSkinPicture(MenuItemLooks(), {}, *layouts.FurtherLayout(0), factor);
    item->ScaleBy(factor);
    const auto& m = dynamic_cast<const TbsDataSkinMenuItem&>(*item);
    for (const gdi::Rect& look : {m.skinrect, m.activeskinrect}) {
      ASSERT_EQ(look.width(), m.skinrect.width());
      for (int y = look.top; y < look.bottom; ++y) {
        for (int x = look.left; x < look.right; ++x) {
          const int u = x - look.left;
          const gdi::Pixel p = scaled.pixelAt(x, y);
          if (u < m.itemleftoffset) {
            ASSERT_EQ(p, kLeftEnd) << x << "," << y;
          } else if (u >= look.width() - m.itemrightoffset) {
            ASSERT_EQ(p, kRightEnd) << x << "," << y;
          } else {
            ASSERT_TRUE(gdi::pixelRed(p) == 0 && gdi::pixelBlue(p) == 0) << "an end mixed into the middle at " << x;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace skin
