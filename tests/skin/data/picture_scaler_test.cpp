// Scaling pictures piece by piece: whole factors replicate pixels exactly, fractional factors
// average within one piece only, the grid of a picture's pieces covers every device column
// once, transparent keys and masks stay clean.
#include <gtest/gtest.h>

#include <set>

#include "skin/data/picture_scaler.h"
#include "skin/data/skin_scaling.h"

namespace skin {
namespace {

// A picture where every pixel differs from its neighbours (so a wrong source pixel shows).
gdi::Bitmap Pattern(int w, int h) {
  gdi::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      b.setPixelAt(x, y, gdi::makePixel(std::uint8_t(x * 37 + y * 11), std::uint8_t(x * 5 + y * 71), std::uint8_t(x * y)));
    }
  }
  return b;
}

PicturePiece WholeGrid(const gdi::Bitmap& b, const std::vector<int>& linesX, const std::vector<int>& linesY, double f) {
  PicturePiece p;
  p.columns = GridSpans(b.width(), linesX, f);
  p.rows = GridSpans(b.height(), linesY, f);
  return p;
}

TEST(PictureScaler, WholeFactorsReplicateEveryPixelOfEveryPiece) {
  const gdi::Bitmap source = Pattern(13, 9);
  for (int factor : {2, 3}) {
    SCOPED_TRACE(factor);
    gdi::Bitmap target(13 * factor, 9 * factor, 0xABCDEF);
    ScalePiece(source, WholeGrid(source, {3, 4, 10}, {2, 7}, factor), target);
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        ASSERT_EQ(target.pixelAt(x, y), source.pixelAt(x / factor, y / factor)) << x << "," << y;
      }
    }
  }
}

// The seam rule: the cells between the pieces' lines, each put at its edges' rounded places,
// cover every device column exactly once, and each cell starts at round(line * F).
TEST(PictureScaler, GridCellsCoverEveryDeviceColumnOnce) {
  const struct {
    int length;
    std::vector<int> lines;
  } pictures[] = {
      {162, {5, 8, 34, 80, 151, 157}},   // the shipped frame's columns
      {14, {1, 2, 3, 4, 5, 6, 7, 13}},  // one-pixel pieces side by side
      {70, {14, 28, 42, 56}},           // state pictures of 14 pixels in a row
      {3, {1, 2}},
      {1, {}},
  };
  for (double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0}) {
    for (const auto& picture : pictures) {
      SCOPED_TRACE(testing::Message() << factor << " x " << picture.length);
      const std::vector<SpanMapping> spans = GridSpans(picture.length, picture.lines, factor);
      std::vector<int> covered(std::size_t(ScaleSkinCoordinate(picture.length, factor)), 0);
      for (const SpanMapping& s : spans) {
        EXPECT_EQ(s.to, ScaleSkinCoordinate(s.from, factor));
        EXPECT_GE(s.toEnd - s.to, s.fromEnd - s.from) << "a 1x pixel lost its device pixel";
        for (int x = s.to; x < s.toEnd; ++x) ++covered[std::size_t(x)];
      }
      for (std::size_t x = 0; x < covered.size(); ++x) EXPECT_EQ(covered[x], 1) << "device column " << x;
    }
  }
}

// Two flat pieces side by side: at every factor each device pixel is one colour or the other,
// never a blend, and the colours change exactly at the line's rounded place.
TEST(PictureScaler, FractionalFactorsNeverMixTwoPieces) {
  const gdi::Pixel a = gdi::makePixel(200, 20, 20), b = gdi::makePixel(20, 20, 200);
  gdi::Bitmap source(7, 5, a);
  for (int y = 0; y < 5; ++y) {
    for (int x = 3; x < 7; ++x) source.setPixelAt(x, y, b);
  }
  for (double factor : {1.25, 1.5, 1.75, 2.5}) {
    SCOPED_TRACE(factor);
    gdi::Bitmap target(ScaleSkinCoordinate(7, factor), ScaleSkinCoordinate(5, factor));
    ScalePiece(source, WholeGrid(source, {3}, {}, factor), target);
    const int seam = ScaleSkinCoordinate(3, factor);
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) ASSERT_EQ(target.pixelAt(x, y), x < seam ? a : b) << x << "," << y;
    }
  }
}

// Within a piece a fractional factor averages the replicated pixels under each device pixel:
// a 1x column pair black, white at 1.5 gives black, grey, white.
TEST(PictureScaler, FractionalFactorsAverageTheReplicatedPixels) {
  gdi::Bitmap source(2, 1, 0);
  source.setPixelAt(1, 0, 0xFFFFFF);
  gdi::Bitmap target(3, 1);
  PicturePiece piece;
  piece.columns = {{0, 2, 0, 3}};
  piece.rows = {{0, 1, 0, 1}};
  ScalePiece(source, piece, target);
  EXPECT_EQ(target.pixelAt(0, 0), 0u);
  EXPECT_EQ(target.pixelAt(1, 0), gdi::makePixel(128, 128, 128));
  EXPECT_EQ(target.pixelAt(2, 0), 0xFFFFFFu);
}

// Reducing from larger art: 3x art of a 1x picture reduced to 2x is the box average of the 3x
// pixels (here flat 3x3 blocks, so the 2x result is the 1x pixels replicated).
TEST(PictureScaler, LargerArtReducesIntoThePiece) {
  const gdi::Bitmap at1x = Pattern(4, 3);
  gdi::Bitmap at3x(12, 9);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 12; ++x) at3x.setPixelAt(x, y, at1x.pixelAt(x / 3, y / 3));
  }
  gdi::Bitmap target(8, 6);
  PicturePiece piece;
  piece.columns = {{0, 3, 0, 2}, {3, 12, 2, 8}};
  piece.rows = {{0, 9, 0, 6}};
  ScalePiece(at3x, piece, target);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(target.pixelAt(x, y), at1x.pixelAt(x / 2, y / 2)) << x << "," << y;
  }
}

// A piece drawn around a transparent key: every device pixel is exactly the key or has no key
// in it. Key magenta and green only, so any mixed pixel would show red or blue.
TEST(PictureScaler, TransparentKeysStayExactOrUnmixed) {
  const gdi::Pixel key = gdi::makePixel(255, 0, 255), green = gdi::makePixel(0, 255, 0);
  gdi::Bitmap source(9, 9, key);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      if ((x + 2 * y) % 3 == 0 || (x > 2 && x < 6)) source.setPixelAt(x, y, green);
    }
  }
  for (double factor : {1.25, 1.5, 1.75, 2.5}) {
    SCOPED_TRACE(factor);
    const int size = ScaleSkinCoordinate(9, factor);
    gdi::Bitmap target(size, size);
    PicturePiece piece;
    piece.columns = piece.rows = {{0, 9, 0, size}};
    piece.filter = PieceFilter::KeyedColour;
    piece.key = key;
    ScalePiece(source, piece, target);
    std::set<gdi::Pixel> seen;
    for (gdi::Pixel p : target.pixels()) seen.insert(p);
    EXPECT_EQ(seen, (std::set<gdi::Pixel>{key, green}));
  }
}

// An average of other colours that comes out as the key itself is moved off the key.
TEST(PictureScaler, AnAverageEqualToTheKeyIsNotTransparent) {
  const gdi::Pixel key = gdi::makePixel(100, 100, 100);
  gdi::Bitmap source(2, 1, gdi::makePixel(50, 50, 50));
  source.setPixelAt(1, 0, gdi::makePixel(150, 150, 150));
  gdi::Bitmap target(1, 1);
  PicturePiece piece;
  piece.columns = {{0, 2, 0, 1}};
  piece.rows = {{0, 1, 0, 1}};
  piece.filter = PieceFilter::KeyedColour;
  piece.key = key;
  ScalePiece(source, piece, target);
  EXPECT_NE(target.pixelAt(0, 0), key);
}

// A mask stays black and white, black where black covers at least half of the device pixel:
// a black rectangle comes out as the rectangle with its edges rounded.
TEST(PictureScaler, MasksStayTwoValuedAndFollowTheRoundedEdges) {
  gdi::Bitmap mask(11, 8, 0xFFFFFF);
  const gdi::Rect inside{2, 1, 9, 7};
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) mask.setPixelAt(x, y, 0);
  }
  mask.setPixelAt(5, 0, 0x808080);  // any colour but black is outside
  for (double factor : {1.25, 1.5, 1.75, 2.0, 2.5}) {
    SCOPED_TRACE(factor);
    gdi::Bitmap target(ScaleSkinCoordinate(11, factor), ScaleSkinCoordinate(8, factor));
    PicturePiece piece = WholeGrid(mask, {2, 4, 9}, {1, 3, 7}, factor);
    piece.filter = PieceFilter::Mask;
    ScalePiece(mask, piece, target);
    const gdi::Rect scaled = ScaleSkinEdges(inside, factor);
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        ASSERT_EQ(target.pixelAt(x, y), scaled.contains({x, y}) ? 0u : 0xFFFFFFu) << x << "," << y;
      }
    }
  }
}

// A piece laid out by its own record is cut again where another record's pieces meet inside
// it, each cut landing in proportion; lines on or outside its spans change nothing.
TEST(PictureScaler, SpansAreCutAgainAtOtherPiecesLines) {
  const std::vector<SpanMapping> spans{{0, 10, 0, 15}, {10, 12, 15, 17}};
  EXPECT_EQ(SplitSpansAtLines(spans, {7, 3, 10, 12, -1, 20}),
            (std::vector<SpanMapping>{{0, 3, 0, 5}, {3, 7, 5, 11}, {7, 10, 11, 15}, {10, 12, 15, 17}}));
  EXPECT_EQ(SplitSpansAtLines(spans, {}), spans);
}

}  // namespace
}  // namespace skin
