// The skin data worn at a factor: the change is announced as a load is, the pictures made for
// a factor are kept, whole factors replicate the shipped skin exactly, and a stretched frame
// and its window region fit together without seams at fractional factors.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "skin/data/frame_bands.h"
#include "skin/data/mask_region.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_scaling.h"

namespace skin {
namespace {

class CountingForms : public SkinFormRegistry {
 public:
  std::vector<SkinFormHandle> Forms() const override { return {&form}; }
  void SendToForm(SkinFormHandle, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t) override {
    messages.push_back(msg);
    factors.push_back(reinterpret_cast<const TbsSkinData*>(wParam)->ScaleFactor());
  }
  int form = 0;
  std::vector<std::uint32_t> messages;
  std::vector<double> factors;
};

// A frame picture whose bands say where a seam would show. Its pieces (cut at the corner
// points, x 11 and 27 across the top and bottom bands, y 9 and 21 down the side bands) are told
// apart by their red: 0, 100, 200 for the three pieces of a band, 50 in the client; green and
// blue change from row to row in the top and bottom bands, from column to column in the side
// bands. Outside the window (the mask's white pixels, two-pixel notches at the corners) it is
// pure red 255.
constexpr gdi::Rect kClient{5, 6, 35, 25};
constexpr int kNotch = 2;
const gdi::Pixel kOutside = gdi::makePixel(255, 0, 0);

bool InNotch(int x, int y, int w, int h) {
  return (x < kNotch || x >= w - kNotch) && (y < kNotch || y >= h - kNotch);
}
int ZoneOf(int v, int a, int b) { return v < a ? 0 : v < b ? 1 : 2; }
std::uint8_t PieceRed(int zone) { return std::uint8_t(100 * zone); }

gdi::Bitmap BandedFrame(int w, int h) {
  gdi::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      gdi::Pixel p = gdi::makePixel(50, 200, 200);
      if (y < kClient.top || y >= kClient.bottom) {
        p = gdi::makePixel(PieceRed(ZoneOf(x, 11, 27)), std::uint8_t(20 * y % 256), std::uint8_t(255 - 7 * y));
      } else if (x < kClient.left || x >= kClient.right) {
        p = gdi::makePixel(PieceRed(ZoneOf(y, 9, 21)), std::uint8_t(255 - 9 * x), std::uint8_t(13 * x % 256));
      }
      b.setPixelAt(x, y, InNotch(x, y, w, h) ? kOutside : p);
    }
  }
  return b;
}

gdi::Bitmap NotchedMask(int w, int h) {
  gdi::Bitmap b(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (InNotch(x, y, w, h)) b.setPixelAt(x, y, 0xFFFFFF);
    }
  }
  return b;
}

// The control picture: three looks of 7 x 10 side by side, each flat in each of its nine zones
// (cut at 2 and 5 across, 2 and 8 down), every zone of every look its own colour.
gdi::Pixel ZoneColour(int look, int column, int row, std::uint8_t tint) {
  return gdi::makePixel(std::uint8_t(40 * look + 10), std::uint8_t(60 * column + 20 * row), tint);
}
gdi::Bitmap ZonedLooks(std::uint8_t tint) {
  gdi::Bitmap b(30, 10, 0);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 21; ++x) b.setPixelAt(x, y, ZoneColour(x / 7, ZoneOf(x % 7, 2, 5), ZoneOf(y, 2, 8), tint));
  }
  return b;
}

std::vector<std::uint8_t> BandedPackage(std::uint8_t tint = 0x30) {
  TbsSkinPackageWriter w;
  w.WriteInt32(3);
  w.WriteFlaggedBmp(BandedFrame(40, 30));
  w.WriteFlaggedBmp(gdi::Bitmap{});
  w.WriteFlaggedBmp(NotchedMask(40, 30));
  w.WriteInt32(1);
  w.WriteBmp(ZonedLooks(tint));
  w.WriteText(
      "[VERSION]\r\n[PICTURES]\r\npicture=f.bmp\r\nmask=m.bmp\r\nactivepicturescount=1\r\n0=c.bmp\r\n"
      "[FORMINFO]\r\nclientrect=5,6,35,25\r\nlefttoppoint=11,9\r\nrighttoppoint=27,9\r\nleftbottompoint=11,21\r\n"
      "rightbottompoint=27,21\r\n"
      "[SKINOBJECTS]\r\ncount=0\r\n[SKINCONTROLS]\r\ncount=1\r\n0=button:button\r\n"
      "[button]\r\npictureindex=0\r\nskinrect=0,0,7,10\r\nactiveskinrect=7,0,14,10\r\ndownskinrect=14,0,21,10\r\n"
      "lefttoppoint=2,2\r\nrighttoppoint=5,2\r\nleftbottompoint=2,8\r\nrightbottompoint=5,8\r\nclientrect=2,2,5,8\r\n"
      "fontheight=14\r\n");
  return w.TakeBytes();
}

class SkinDataScale : public ::testing::Test {
 protected:
  void SetUp() override {
    data.SetFormRegistry(&forms);
    stored.StorePackage(BandedPackage());
  }
  CountingForms forms;
  TbsCompressedStoredSkin stored;
  TbsSkinData data;
};

TEST_F(SkinDataScale, ANewFactorRereadsTheSkinAndAnnouncesItAsALoadDoes) {
  data.LoadStoredSkin(stored);
  forms.messages.clear();
  forms.factors.clear();
  data.SetScaleFactor(1.5);
  EXPECT_EQ(forms.messages,
            (std::vector<std::uint32_t>{WM_SKINDATA_BEFORE_CHANGE, WM_SKINDATA_CHANGED, WM_SKINDATA_AFTER_CHANGE}));
  EXPECT_EQ(forms.factors, (std::vector<double>{1.5, 1.5, 1.5}));
  EXPECT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.ScaleFactor(), 1.5);
  EXPECT_EQ(data.Picture.size(), (gdi::Size{60, 45}));
  EXPECT_EQ(data.clientrect, (gdi::Rect{8, 9, 53, 38}));  // 7.5, 9, 52.5, 37.5
  EXPECT_EQ(data.SkinControls[0]->Fields()[0].value, SkinValue(0));  // pictureindex
  EXPECT_EQ(dynamic_cast<TbsDataSkinButtonControl&>(*data.SkinControls[0]).fontheight, 21);

  forms.messages.clear();
  data.SetScaleFactor(1.5);  // the factor worn: nothing happens
  data.SetScaleFactor(1.4);  // normalized to the factor worn
  EXPECT_TRUE(forms.messages.empty());

  data.SetScaleFactor(1);
  EXPECT_EQ(data.Picture, BandedFrame(40, 30));
  EXPECT_EQ(data.clientrect, kClient);
}

TEST_F(SkinDataScale, AFactorWornAgainReusesItsPicturesUntilAnotherSkinIsLoaded) {
  data.SetScaleFactor(2);  // nothing loaded yet: only remembered
  EXPECT_EQ(data.PictureScalingsMade(), 0);
  EXPECT_TRUE(data.SkinEmpty);
  data.LoadStoredSkin(stored);  // loads at the current factor
  EXPECT_EQ(data.Picture.size(), (gdi::Size{80, 60}));
  const gdi::Bitmap at2 = data.ActivePictures[0];
  data.SetScaleFactor(1.25);
  data.SetScaleFactor(2);
  data.SetScaleFactor(1.25);
  EXPECT_EQ(data.PictureScalingsMade(), 2);
  data.LoadStoredSkin(stored);  // the same stored skin again
  EXPECT_EQ(data.PictureScalingsMade(), 2);

  TbsCompressedStoredSkin other;
  other.StorePackage(BandedPackage(0x60));
  data.LoadStoredSkin(other);
  data.SetScaleFactor(2);
  EXPECT_EQ(data.PictureScalingsMade(), 4);
  EXPECT_NE(data.ActivePictures[0], at2);
  EXPECT_EQ(data.ActivePictures[0].pixelAt(0, 0), ZoneColour(0, 0, 0, 0x60));
}

// A skin taken off (high contrast) is announced as a change to no skin; while off, neither a new
// factor nor a stored skin loaded meanwhile puts it back on; put back on, the last stored skin
// loaded is worn at the factor of the moment.
TEST_F(SkinDataScale, ASkinTakenOffStaysOffUntilPutBackOn) {
  const std::vector<std::uint32_t> change{WM_SKINDATA_BEFORE_CHANGE, WM_SKINDATA_CHANGED, WM_SKINDATA_AFTER_CHANGE};
  data.LoadStoredSkin(stored);
  forms.messages.clear();
  data.SetSkinWorn(false);
  EXPECT_EQ(forms.messages, change);
  EXPECT_TRUE(data.SkinEmpty);
  EXPECT_TRUE(data.SkinControls.empty());

  forms.messages.clear();
  data.SetSkinWorn(false);  // off already: nothing happens
  data.SetScaleFactor(2);
  TbsCompressedStoredSkin other;
  other.StorePackage(BandedPackage(0x60));
  data.LoadStoredSkin(other);
  EXPECT_TRUE(forms.messages.empty());
  EXPECT_TRUE(data.SkinEmpty);

  data.SetSkinWorn(true);
  EXPECT_EQ(forms.messages, change);
  EXPECT_FALSE(data.SkinEmpty);
  EXPECT_EQ(data.Picture.size(), (gdi::Size{80, 60}));
  EXPECT_EQ(data.ActivePictures[0].pixelAt(0, 0), ZoneColour(0, 0, 0, 0x60));
}

// The frame's bands for a window stretched from the scaled skin: across the top band and down
// the side bands each piece keeps its red from its first device pixel to its last, with the
// piece borders at the target's corner points, and each piece is one colour along its band (a
// gap, a doubled line or a blend of two pieces would break either). The mask fits the frame:
// pure outside colour is outside the window region, a pixel with no outside colour in it
// (red exactly a piece's) inside.
TEST_F(SkinDataScale, StretchedFramesHaveNoSeamsAndTheMaskFitsThem) {
  for (double factor : {1.25, 1.5, 1.75, 2.5}) {
    data.SetScaleFactor(factor);
    data.LoadStoredSkin(stored);
    const gdi::Bitmap& picture = data.Picture;
    const SkinGeometry g{picture.bounds(), data.lefttoppoint, data.righttoppoint, data.leftbottompoint,
                         data.rightbottompoint, data.clientrect};
    const int notch = ScaleSkinCoordinate(kNotch, factor) + 1;  // rows and columns near the notches
    for (gdi::Size size : {picture.size(), gdi::Size{picture.width() + 17, picture.height() + 9},
                           gdi::Size{picture.width() + 61, picture.height() + 40}}) {
      SCOPED_TRACE(testing::Message() << factor << ": " << size.cx << " x " << size.cy);
      const TargetGeometry n = TargetGeometryFor(g, size.cx, size.cy);
      const FrameBands bands = BuildFrameBands(g, picture, n, StretchFlags{});
      ASSERT_EQ(bands.top.width(), size.cx);
      for (int y = notch; y < bands.top.height(); ++y) {
        for (int x = 0; x < size.cx; ++x) {
          const int zone = ZoneOf(x, n.lt.x, n.rt.x);
          ASSERT_EQ(gdi::pixelRed(bands.top.pixelAt(x, y)), PieceRed(zone)) << x << "," << y;
          const int first = zone == 0 ? 0 : zone == 1 ? n.lt.x : n.rt.x;
          ASSERT_EQ(bands.top.pixelAt(x, y), bands.top.pixelAt(first, y)) << x << "," << y;
        }
      }
      for (const gdi::Bitmap* side : {&bands.left, &bands.right}) {
        const int a = n.lt.y - n.cl.top, b = n.lb.y - n.cl.top;
        ASSERT_EQ(side->height(), n.cl.height());
        for (int x = 0; x < side->width(); ++x) {
          for (int y = 0; y < side->height(); ++y) {
            const int zone = ZoneOf(y, a, b);
            ASSERT_EQ(gdi::pixelRed(side->pixelAt(x, y)), PieceRed(zone)) << x << "," << y;
            const int first = zone == 0 ? 0 : zone == 1 ? a : b;
            ASSERT_EQ(side->pixelAt(x, y), side->pixelAt(x, first)) << x << "," << y;
          }
        }
      }
    }
    std::set<gdi::Pixel> maskValues(data.Mask.pixels().begin(), data.Mask.pixels().end());
    EXPECT_EQ(maskValues, (std::set<gdi::Pixel>{0, 0xFFFFFF}));
    const std::optional<gdi::Region> region =
        BuildSkinRegion(g, TargetGeometryFor(g, picture.width(), picture.height()), data.Mask);
    ASSERT_TRUE(region);
    int outside = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const gdi::Pixel p = picture.pixelAt(x, y) & 0xFFFFFF;
        const std::uint8_t red = gdi::pixelRed(p);
        if (p == kOutside) {
          ++outside;
          EXPECT_FALSE(region->contains(x, y)) << factor << ": " << x << "," << y;
        } else if (red == 0 || red == 50 || red == 100 || red == 200) {
          EXPECT_TRUE(region->contains(x, y)) << factor << ": " << x << "," << y;
        }
      }
    }
    EXPECT_GE(outside, 4 * kNotch * kNotch);
  }
}

// The looks of a control image at 1.5: each the group's size at its own place, each cut into
// its nine zones by the image's mapping, every zone flat (a zone scaled together with its
// neighbour would show a blend at their border).
TEST_F(SkinDataScale, ControlLooksShareOneSizeAndKeepTheirZones) {
  data.SetScaleFactor(1.5);
  data.LoadStoredSkin(stored);
  const auto& b = dynamic_cast<const TbsDataSkinButtonControl&>(*data.SkinControls[0]);
  // 7 pixels at 0, 7, 14: edges 0, 11 (10.5), 21, 32 (31.5): the smallest is 10.
  EXPECT_EQ(b.skinrect, (gdi::Rect{0, 0, 10, 15}));
  EXPECT_EQ(b.activeskinrect, (gdi::Rect{11, 0, 21, 15}));
  EXPECT_EQ(b.downskinrect, (gdi::Rect{21, 0, 31, 15}));
  // round(2 * 10 / 7) = 3, round(5 * 10 / 7) = 7; down the image round(p * 1.5): 3, 12.
  EXPECT_EQ(b.lefttoppoint, (gdi::Point{3, 3}));
  EXPECT_EQ(b.rightbottompoint, (gdi::Point{7, 12}));
  const gdi::Rect looks[] = {b.skinrect, b.activeskinrect, b.downskinrect};
  for (int look = 0; look < 3; ++look) {
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 10; ++x) {
        ASSERT_EQ(data.ActivePictures[0].pixelAt(looks[look].left + x, y),
                  ZoneColour(look, ZoneOf(x, 3, 7), ZoneOf(y, 3, 12), 0x30))
            << look << ": " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace skin
