/*
 * Tests for the DeviceContext that draws onto a Bitmap: lines, rectangles, ellipses, clipping and
 * origin, and block, stretched and transparent copies. Each test makes a bitmap, wraps it in a
 * context (sometimes with a window origin and a visible region), sets pen, brush or clip, draws,
 * and then checks the pixels. render turns a bitmap into text rows so it can be compared with a
 * picture() of the same rows. drawnPixels lists every pixel that is not paper. numbered gives each
 * pixel its own value, so a copied pixel can be traced back to where it came from. The Lines and
 * Rectangles suites run tables of cases, and each case name becomes the test name.
 */
#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace gdi {
namespace {

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kGreen = rgb(0, 255, 0);
// Paper is a Pixel because bitmaps are filled and read as Pixels, while the inks are Colors given
// to pens and brushes and passed through toPixel when comparing.
constexpr Pixel kPaper = makePixel(255, 255, 255);

// Pictures written as text rows: '.' white paper, 'R' red, 'B' blue, 'G' green.
std::string render(const Bitmap& bitmap) {
  // Any pixel that is not in the legend renders as '?', so an unexpected colour still shows up in
  // a failing picture.
  const std::map<Pixel, char> legend = {
      {kPaper, '.'}, {toPixel(kRed), 'R'}, {toPixel(kBlue), 'B'}, {toPixel(kGreen), 'G'}};
  std::string out;
  // Rows go top to bottom and each ends with a newline, the same layout picture() builds, so equal
  // drawings compare as equal strings.
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      auto it = legend.find(bitmap.pixelAt(x, y));
      out += it == legend.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

std::string picture(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* row : rows) out += std::string(row) + '\n';
  return out;
}

// Scans y in the outer loop and x in the inner one, so points come out in row-major order, the
// order in which LineCase lists its expected pixels.
std::vector<Point> drawnPixels(const Bitmap& bitmap) {
  std::vector<Point> points;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (bitmap.pixelAt(x, y) != kPaper) points.push_back({x, y});
  return points;
}

// A bitmap whose every pixel is different, to tell copied pixels apart.
Bitmap numbered(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setPixelAt(x, y, Pixel(1000 * y + x + 1));
  return b;
}

// ---- lines ----------------------------------------------------------------------------------

struct LineCase {
  // Also used as the gtest test name once its spaces are turned into underscores.
  const char* name;
  Point from;
  Point to;
  std::vector<Point> pixels;  // in row-major order
};

// Makes gtest print only the case name for a failing parameter instead of dumping the struct's
// bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class Lines : public testing::TestWithParam<LineCase> {};

// The line covers its start point but not its end point, so a reversed line covers a different
// set: "right" (2,3)->(6,3) draws x 2..5, while "left" (6,3)->(2,3) draws x 3..6.
TEST_P(Lines, LeaveOutTheEndPoint) {
  const LineCase& c = GetParam();
  Bitmap bitmap(12, 12, kPaper);
  DeviceContext dc(bitmap);
  dc.setPen({kRed, 1, PenStyle::Solid});
  dc.moveTo(c.from.x, c.from.y);
  dc.lineTo(c.to.x, c.to.y);
  EXPECT_EQ(drawnPixels(bitmap), c.pixels);
  // The current position moves to the end point even though that pixel is not drawn, and even for
  // the zero-length case.
  EXPECT_EQ(dc.currentPosition(), c.to);
}

// "shallow" (0,0)->(5,2) steps down a row at x 2 and at x 4; "steep upwards" (3,6)->(2,1) keeps
// (3,6) and drops (2,1), so its list starts at row 2; "beyond the bitmap" keeps only x 10 and 11
// of a 12-wide bitmap, with no error for the rest.
INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    testing::ValuesIn(std::vector<LineCase>{
        {"right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"left", {6, 3}, {2, 3}, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"down", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        {"up", {4, 4}, {4, 1}, {{4, 2}, {4, 3}, {4, 4}}},
        {"single step", {5, 5}, {6, 5}, {{5, 5}}},
        {"zero length", {5, 5}, {5, 5}, {}},
        {"diagonal down right", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"diagonal up left", {5, 5}, {1, 1}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"diagonal down left", {9, 1}, {1, 9}, {{9, 1}, {8, 2}, {7, 3}, {6, 4}, {5, 5}, {4, 6}, {3, 7}, {2, 8}}},
        {"shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"steep", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {"steep upwards", {3, 6}, {2, 1}, {{2, 2}, {2, 3}, {3, 4}, {3, 5}, {3, 6}}},
        {"beyond the bitmap", {10, 10}, {14, 10}, {{10, 10}, {11, 10}}},
    }),
    [](const testing::TestParamInfo<LineCase>& param) {
      // gtest parameter names may only hold letters, digits and underscores, hence the
      // replacement.
      std::string name = param.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(DeviceContextLines, PolylineOfABevelClosesTheFrame) {
  // A raised bevel around (1, 1, 7, 5): light top-left, dark bottom-right, with right and
  // bottom pulled in by one as the frame helpers do.
  Bitmap bitmap(8, 6, kPaper);
  DeviceContext dc(bitmap);
  // Set before the polylines so that the final check can show polyline neither reads nor moves the
  // current position.
  dc.moveTo(7, 7);
  // Only the colour is given, and the picture shows the other pen fields drawing one pixel wide.
  dc.setPen({kGreen});
  // Each segment leaves out its own end, so this stroke paints x 1 on rows 2..4 and row 1 from x 1
  // to x 5, stopping short of (6, 1).
  const std::vector<Point> top = {{1, 4}, {1, 1}, {6, 1}};
  dc.polyline(top);
  dc.setPen({kBlue});
  // Starts at (6, 1), where the green stroke stopped, so that corner is blue; it ends at x 0,
  // which is left out, so its last pixel (1, 4) paints over the green stroke's first pixel.
  const std::vector<Point> bottom = {{6, 1}, {6, 4}, {0, 4}};
  dc.polyline(bottom);
  EXPECT_EQ(render(bitmap), picture({"........",
                                     ".GGGGGB.",
                                     ".G....B.",
                                     ".G....B.",
                                     ".BBBBBB.",
                                     "........"}));
  EXPECT_EQ(dc.currentPosition(), (Point{7, 7}));  // polyline leaves it alone
}

TEST(DeviceContextLines, NoPenDrawsNothingButMoves) {
  Bitmap bitmap(6, 6, kPaper);
  DeviceContext dc(bitmap);
  // With style None nothing is drawn, but lineTo still moves the position to its end.
  dc.setPen({kRed, 1, PenStyle::None});
  dc.lineTo(5, 5);
  EXPECT_TRUE(drawnPixels(bitmap).empty());
  EXPECT_EQ(dc.currentPosition(), (Point{5, 5}));
}

TEST(DeviceContextLines, WidePenDrawsSquaresAlongTheLine) {
  Bitmap bitmap(8, 5, kPaper);
  DeviceContext dc(bitmap);
  // Each point drawn, x 2..5 on row 2, stamps a 2 by 2 square that reaches one pixel left and one
  // up, so the result covers columns 1..5 on rows 1 and 2.
  dc.setPen({kRed, 2});
  dc.moveTo(2, 2);
  dc.lineTo(6, 2);
  EXPECT_EQ(render(bitmap), picture({"........",
                                     ".RRRRR..",
                                     ".RRRRR..",
                                     "........",
                                     "........"}));
}

// ---- rectangles and ellipses ------------------------------------------------------------------

struct ShapeCase {
  const char* name;
  Pen pen;
  Brush brush;
  Rect rect;
  std::string expected;
};

// Prints only the case name for a failing parameter.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Rectangles : public testing::TestWithParam<ShapeCase> {};

TEST_P(Rectangles, OutlineAndFill) {
  const ShapeCase& c = GetParam();
  Bitmap bitmap(8, 6, kPaper);
  DeviceContext dc(bitmap);
  dc.setPen(c.pen);
  dc.setBrush(c.brush);
  dc.rectangle(c.rect);
  EXPECT_EQ(render(bitmap), c.expected);
}

// "corners_given_the_other_way" shows that swapped corners are normalised. "wide_pen_inside" keeps
// its 2-pixel outline inside (0,0)-(7,6), with right and bottom excluded, leaving blue only at x
// 2..4, y 2..3. "two_pixels_wide" leaves no interior. "tray_glyph_square" reaches past the 6-row
// bitmap and is cut off.
INSTANTIATE_TEST_SUITE_P(
    Table, Rectangles,
    testing::ValuesIn(std::vector<ShapeCase>{
        {"pen_and_brush", {kRed}, {kBlue}, {1, 1, 7, 5},
         picture({"........", ".RRRRRR.", ".RBBBBR.", ".RBBBBR.", ".RRRRRR.", "........"})},
        {"corners_given_the_other_way", {kRed}, {kBlue}, {7, 5, 1, 1},
         picture({"........", ".RRRRRR.", ".RBBBBR.", ".RBBBBR.", ".RRRRRR.", "........"})},
        {"clear_brush", {kRed}, {kBlue, BrushStyle::Clear}, {1, 1, 7, 5},
         picture({"........", ".RRRRRR.", ".R....R.", ".R....R.", ".RRRRRR.", "........"})},
        {"no_pen", {kRed, 1, PenStyle::None}, {kBlue}, {1, 1, 7, 5},
         picture({"........", ".BBBBBB.", ".BBBBBB.", ".BBBBBB.", ".BBBBBB.", "........"})},
        {"wide_pen_inside", {kRed, 2}, {kBlue}, {0, 0, 7, 6},
         picture({"RRRRRRR.", "RRRRRRR.", "RRBBBRR.", "RRBBBRR.", "RRRRRRR.", "RRRRRRR."})},
        {"two_pixels_wide", {kRed}, {kBlue}, {3, 1, 5, 4},
         picture({"........", "...RR...", "...RR...", "...RR...", "........", "........"})},
        {"tray_glyph_square", {kGreen}, {kGreen}, {2, 2, 7, 7},
         picture({"........", "........", "..GGGGG.", "..GGGGG.", "..GGGGG.", "..GGGGG."})},
    }),
    [](const testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

TEST(DeviceContextShapes, FillAndFrameExcludeRightAndBottomEdges) {
  Bitmap bitmap(6, 5, kPaper);
  DeviceContext dc(bitmap);
  // Blue covers (1,1)-(2,2); the red frame drawn next covers x 2..5, y 2..4 and overwrites the
  // blue at (2,2).
  dc.fillRect({1, 1, 3, 3}, kBlue);
  dc.frameRect({2, 2, 6, 5}, kRed);
  dc.fillRect({5, 0, 4, 2}, kGreen);  // inverted: nothing
  dc.setBrush({kGreen, BrushStyle::Clear});
  dc.fillRect({0, 0, 6, 5});  // clear brush: nothing
  EXPECT_EQ(render(bitmap), picture({"......",
                                     ".BB...",
                                     ".BRRRR",
                                     "..R..R",
                                     "..RRRR"}));
  // With a solid brush again, the same brush-only call now fills, so the clear style was what
  // stopped the earlier call.
  dc.setBrush({kGreen});
  dc.fillRect({0, 0, 1, 1});
  EXPECT_EQ(bitmap.pixelAt(0, 0), toPixel(kGreen));
}

TEST(DeviceContextShapes, SmallCircleHasARingAndAFilledMiddle) {
  Bitmap bitmap(6, 6, kPaper);
  DeviceContext dc(bitmap);
  dc.setPen({kRed});
  dc.setBrush({kBlue});
  // A 4 by 4 box gives an 8-pixel ring of pen and a 2 by 2 brush middle.
  dc.ellipse({1, 1, 5, 5});
  EXPECT_EQ(render(bitmap), picture({"......",
                                     "..RR..",
                                     ".RBBR.",
                                     ".RBBR.",
                                     "..RR..",
                                     "......"}));
}

TEST(DeviceContextShapes, EllipseStaysInsideItsRectangleAndIsSymmetric) {
  // The last two boxes are one pixel wide and two pixels high, so the checks also cover degenerate
  // thin ellipses.
  for (const Rect r : {Rect{2, 3, 19, 12}, Rect{1, 1, 22, 22}, Rect{4, 4, 5, 14}, Rect{0, 0, 23, 2}}) {
    Bitmap bitmap(24, 24, kPaper);
    DeviceContext dc(bitmap);
    dc.setPen({kRed});
    dc.setBrush({kBlue});
    dc.ellipse(r);
    SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    bool touchesLeft = false, touchesRight = false, touchesTop = false, touchesBottom = false;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const Pixel p = bitmap.pixelAt(x, y);
        if (p == kPaper) continue;
        ASSERT_TRUE(r.contains({x, y})) << x << "," << y;
        // Mirror column inside the box: left + right - 1 - x, e.g. for 2..19, x 2 maps to 18, the
        // last column inside.
        ASSERT_EQ(p, bitmap.pixelAt(r.left + r.right - 1 - x, y)) << x << "," << y;
        ASSERT_EQ(p, bitmap.pixelAt(x, r.top + r.bottom - 1 - y)) << x << "," << y;
        touchesLeft |= x == r.left;
        touchesRight |= x == r.right - 1;
        touchesTop |= y == r.top;
        touchesBottom |= y == r.bottom - 1;
        // The brush never touches the outside: its four neighbours are all in the ellipse.
        if (p == toPixel(kBlue)) {
          for (Point n : {Point{x - 1, y}, Point{x + 1, y}, Point{x, y - 1}, Point{x, y + 1}})
            ASSERT_NE(bitmap.pixelAt(n.x, n.y), kPaper) << x << "," << y;
        }
      }
    }
    // The outline must reach all four edges of the box, not merely stay inside it.
    EXPECT_TRUE(touchesLeft && touchesRight && touchesTop && touchesBottom);
  }
}

TEST(DeviceContextShapes, EllipseWithoutPenOrBrush) {
  Bitmap withBrushOnly(10, 10, kPaper);
  DeviceContext a(withBrushOnly);
  a.setPen({kRed, 1, PenStyle::None});
  a.setBrush({kBlue});
  a.ellipse({0, 0, 10, 10});
  Bitmap withPenOnly(10, 10, kPaper);
  DeviceContext b(withPenOnly);
  b.setPen({kRed});
  b.setBrush({kBlue, BrushStyle::Clear});
  b.ellipse({0, 0, 10, 10});
  // The brush-only ellipse covers exactly the pixels the pen-only one encloses.
  for (int y = 0; y < 10; ++y) {
    // -1 means the row has no outline, so no x counts as enclosed and the brush must not touch
    // that row.
    int outlineLeft = -1, outlineRight = -1;
    for (int x = 0; x < 10; ++x) {
      EXPECT_NE(withBrushOnly.pixelAt(x, y), toPixel(kRed));
      EXPECT_NE(withPenOnly.pixelAt(x, y), toPixel(kBlue));
      if (withPenOnly.pixelAt(x, y) == toPixel(kRed)) {
        if (outlineLeft < 0) outlineLeft = x;
        outlineRight = x;
      }
    }
    for (int x = 0; x < 10; ++x) {
      // Enclosed includes the outline columns themselves, so without a pen the brush fills out to
      // where the pen would have drawn.
      const bool enclosed = outlineLeft >= 0 && x >= outlineLeft && x <= outlineRight;
      EXPECT_EQ(withBrushOnly.pixelAt(x, y) == toPixel(kBlue), enclosed) << x << "," << y;
    }
  }
}

// ---- clipping and origin ----------------------------------------------------------------------

TEST(DeviceContextClip, IntersectExcludeSelectAndRestore) {
  Bitmap bitmap(8, 6, kPaper);
  DeviceContext dc(bitmap);
  EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 8, 6}));
  dc.intersectClipRect({1, 1, 7, 5});
  dc.excludeClipRect({3, 2, 5, 4});
  dc.fillRect({0, 0, 8, 6}, kRed);
  EXPECT_EQ(render(bitmap), picture({"........",
                                     ".RRRRRR.",
                                     ".RR..RR.",
                                     ".RR..RR.",
                                     ".RRRRRR.",
                                     "........"}));
  // Reads are clipped too: (3, 2) holds paper but lies in the excluded hole, so it reads as
  // CLR_INVALID.
  EXPECT_EQ(dc.pixel(3, 2), CLR_INVALID);
  EXPECT_EQ(dc.pixel(1, 1), kRed);
  dc.setPixel(0, 0, kBlue);  // outside the clip: ignored
  EXPECT_EQ(bitmap.pixelAt(0, 0), kPaper);

  // Selecting replaces the clip rather than intersecting it, so the earlier hole becomes drawable;
  // the negative rectangle is cut to the bitmap, leaving only (0, 0) from it.
  dc.selectClipRegion(Region(Rect{3, 2, 5, 4}) | Region(Rect{-5, -5, 1, 1}));
  // Bounding box of (3,2)-(5,4) and the clipped (0,0)-(1,1).
  EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 5, 4}));  // never beyond the bitmap
  dc.fillRect({0, 0, 8, 6}, kBlue);
  EXPECT_EQ(render(bitmap), picture({"B.......",
                                     ".RRRRRR.",
                                     ".RRBBRR.",
                                     ".RRBBRR.",
                                     ".RRRRRR.",
                                     "........"}));
  // nullopt goes back to the whole bitmap and drops every earlier intersect and exclude.
  dc.selectClipRegion(std::nullopt);
  EXPECT_EQ(dc.clipRegion(), Region(Rect{0, 0, 8, 6}));
  EXPECT_EQ(dc.pixel(7, 5), rgb(255, 255, 255));
  EXPECT_EQ(dc.pixel(8, 5), CLR_INVALID);
}

TEST(DeviceContextClip, WindowContextWithOriginAndVisibleRegion) {
  Bitmap surface(10, 8, kPaper);
  // A window at (4, 3) of which the part (2, 2)-(12, 7) of the surface is visible.
  DeviceContext dc(surface, {4, 3}, Region(Rect{2, 2, 12, 7}));
  // Visible region cut to the 10 by 8 surface is (2,2)-(10,7); minus the origin (4,3) gives
  // (-2,-1)-(6,4) in window coordinates.
  EXPECT_EQ(dc.clipBox(), (Rect{-2, -1, 6, 4}));
  dc.fillRect({0, 0, 100, 100}, kRed);
  dc.setPixel(0, 0, kBlue);
  dc.excludeClipRect({1, 1, 2, 3});
  // The replacement is still cut by the visible region: window (4,0)-(20,20) is surface
  // (8,3)-(24,23), which leaves surface x 8..9, y 3..6, and the exclusion above is dropped.
  dc.selectClipRegion(Region(Rect{4, 0, 20, 20}));
  // Window (3,3) is surface (7,6); within the clip only (8,6) and (9,6) change, the two G pixels.
  dc.fillRect({3, 3, 100, 100}, kGreen);
  EXPECT_EQ(render(surface), picture({"..........",
                                      "..........",
                                      "..........",
                                      "....BRRRRR",
                                      "....RRRRRR",
                                      "....RRRRRR",
                                      "....RRRRGG",
                                      ".........."}));
  EXPECT_EQ(dc.pixel(0, 0), CLR_INVALID);  // now outside the selected clip
  // Moving the origin moves the drawing, not the clip.
  dc.setOrigin({0, 0});
  dc.fillRect({0, 0, 9, 9}, kBlue);
  EXPECT_EQ(surface.pixelAt(8, 6), toPixel(kBlue));
  EXPECT_EQ(surface.pixelAt(9, 6), toPixel(kGreen));
  EXPECT_EQ(surface.pixelAt(7, 6), toPixel(kRed));
}

// A context offers its target for building in place only while it draws on all of it as it is.
TEST(DeviceContextClip, TheWholeTargetOnlyWhileNothingIsClippedOrMoved) {
  // Named picture, which hides the picture() helper for the rest of this test; the helper is not
  // needed here.
  Bitmap picture(20, 10);
  Bitmap empty;
  struct Case {
    const char* what;
    std::function<void(DeviceContext&)> change;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"as made", [](DeviceContext&) {}, true},
      {"origin moved", [](DeviceContext& dc) { dc.setOrigin({1, 0}); }, false},
      {"clip cut", [](DeviceContext& dc) { dc.intersectClipRect({0, 0, 19, 10}); }, false},
      {"clip cut and given back", [](DeviceContext& dc) {
         dc.excludeClipRect({2, 2, 4, 4});
         dc.selectClipRegion(std::nullopt);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeviceContext dc(picture);
    c.change(dc);
    // wholeTarget gives the bitmap's address, or nullptr once the origin or clip differs from the
    // whole bitmap.
    EXPECT_EQ(dc.wholeTarget(), c.whole ? &picture : nullptr);
  }
  // A visible region covering only the top half gives nullptr even with a zero origin.
  DeviceContext window(picture, {0, 0}, Region(Rect{0, 0, 20, 5}));
  EXPECT_EQ(window.wholeTarget(), nullptr);
  DeviceContext nothing(empty);
  EXPECT_EQ(nothing.wholeTarget(), nullptr);
}

TEST(DeviceContextClip, FillRegionIsClippedAndOffsetByOrigin) {
  Bitmap bitmap(6, 4, kPaper);
  // Origin (1,1), so window (0,0)-(4,2) in the next clip is surface (1,1)-(5,3).
  DeviceContext dc(bitmap, {1, 1}, Region(bitmap.bounds()));
  dc.intersectClipRect({0, 0, 4, 2});
  // After the origin, the rectangles become surface (0,0)-(2,2) and (4,2)-(10,10); the clip leaves
  // one pixel of each, (1,1) and (4,2).
  dc.fillRegion(Region(Rect{-1, -1, 1, 1}) | Region(Rect{3, 1, 9, 9}), kBlue);
  EXPECT_EQ(render(bitmap), picture({"......",
                                     ".B....",
                                     "....B.",
                                     "......"}));
}

// ---- copies ----------------------------------------------------------------------------------

TEST(DeviceContextCopy, BlockCopyIsClippedToSourceTargetAndClip) {
  // Target pixels start at 0, which numbered never produces, so untouched pixels are easy to tell
  // apart.
  const Bitmap source = numbered(4, 3);
  Bitmap target(6, 5, 0);
  DeviceContext dc(target);
  dc.excludeClipRect({3, 2, 4, 3});
  // The source rectangle (1, 1)-(6, 5) sticks out of the 4 x 3 source on two sides.
  dc.bitBlt(1, 2, 5, 4, source, 1, 1);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Source x is the target x minus the destination x plus the source x, here x - 1 + 1; y
      // likewise with 2 and 1.
      const int sx = x - 1 + 1;
      const int sy = y - 2 + 1;
      // Copied only where the source exists (x up to 3, y up to 3) and outside the excluded pixel
      // (3, 2); the target's last row, y 4, would need source row 3, which does not exist.
      const bool copied = x >= 1 && y >= 2 && sx < 4 && sy < 3 && !(x == 3 && y == 2);
      EXPECT_EQ(target.pixelAt(x, y), copied ? source.pixelAt(sx, sy) : 0u) << x << "," << y;
    }
  }
}

TEST(DeviceContextCopy, WholeRowsBetweenEquallyWideBitmaps) {
  const Bitmap source = numbered(5, 4);
  Bitmap target(5, 6, 0);
  DeviceContext dc(target);
  dc.excludeClipRect({0, 3, 5, 4});  // splits the copy into two runs of whole rows
  dc.bitBlt(0, 1, 5, 4, source, 0, 0);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Source rows 0..3 land on target rows 1..4, except row 3, which the clip removes.
      const bool copied = y >= 1 && y < 5 && y != 3;
      EXPECT_EQ(target.pixelAt(x, y), copied ? source.pixelAt(x, y - 1) : 0u) << x << "," << y;
    }
  }
}

// Narrow copies (a frame's side bands are a few pixels wide) take each pixel from its place for
// every width, at every column, around a hole in the clip.
TEST(DeviceContextCopy, NarrowRowsCopyEveryPixelToItsPlace) {
  const Bitmap source = numbered(24, 9);
  for (int width = 1; width <= 20; ++width) {
    // 40 - width puts the copy against the target's right edge, so each width is tried at the left
    // edge, inside, and at the right edge.
    for (int x : {0, 3, 40 - width}) {
      Bitmap target(40, 12, 0);
      DeviceContext dc(target);
      dc.excludeClipRect({0, 5, 40, 6});
      dc.bitBlt(x, 2, width, 8, source, 2, 1);
      for (int ty = 0; ty < 12; ++ty) {
        for (int tx = 0; tx < 40; ++tx) {
          const bool copied = tx >= x && tx < x + width && ty >= 2 && ty < 10 && ty != 5 && tx - x + 2 < 24;
          EXPECT_EQ(target.pixelAt(tx, ty), copied ? source.pixelAt(tx - x + 2, ty - 2 + 1) : 0u)
              << "width " << width << " at " << x << ": " << tx << "," << ty;
        }
      }
    }
  }
}

TEST(DeviceContextCopy, CopyFromAnotherContextUsesItsOrigin) {
  Bitmap sourceSurface = numbered(10, 10);
  // The source context has origin (3,4), so its window point (1,1) is surface pixel (4,5).
  DeviceContext source(sourceSurface, {3, 4}, Region(sourceSurface.bounds()));
  Bitmap target(4, 4, 0);
  DeviceContext dc(target);
  dc.bitBlt(0, 0, 2, 2, source, 1, 1);
  EXPECT_EQ(target.pixelAt(0, 0), sourceSurface.pixelAt(4, 5));
  EXPECT_EQ(target.pixelAt(1, 1), sourceSurface.pixelAt(5, 6));
  EXPECT_EQ(target.pixelAt(2, 2), 0u);
}

TEST(DeviceContextCopy, OverlappingCopyWithinOneBitmapActsAsThroughABuffer) {
  for (const Point shift : {Point{1, 1}, Point{-1, -1}, Point{2, 0}, Point{0, -2}, Point{-3, 1}}) {
    Bitmap bitmap = numbered(9, 7);
    const Bitmap before = bitmap;
    DeviceContext dc(bitmap);
    dc.excludeClipRect({4, 0, 5, 7});  // a clip of several pieces
    // The source and target rectangles overlap within one bitmap; each shift must give the result
    // of reading every source pixel before writing any, whatever the direction of the copy.
    dc.bitBlt(2 + shift.x, 2 + shift.y, 5, 4, bitmap, 2, 2);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 9; ++x) {
        const Point s{x - shift.x, y - shift.y};
        // Column 4 is outside the clip, so it keeps its old value even inside the copied area.
        const bool copied = x != 4 && s.x >= 2 && s.x < 7 && s.y >= 2 && s.y < 6;
        ASSERT_EQ(bitmap.pixelAt(x, y), copied ? before.pixelAt(s.x, s.y) : before.pixelAt(x, y))
            << "shift " << shift.x << "," << shift.y << " at " << x << "," << y;
      }
    }
  }
}

// The source column each target column takes, read back from a stretched numbered strip.
std::vector<int> stretchedColumns(int sourceWidth, const Rect& dest, const Rect& sourceRect, int targetWidth) {
  const Bitmap source = numbered(sourceWidth, 1);
  Bitmap target(targetWidth, 1, 0);
  DeviceContext dc(target);
  dc.stretchBlt(dest, source, sourceRect);
  std::vector<int> columns;
  // Subtracting 1 turns a numbered value back into its source column; target pixels left at 0 read
  // as -1.
  for (int x = 0; x < targetWidth; ++x) columns.push_back(int(target.pixelAt(x, 0)) - 1);
  return columns;
}

TEST(DeviceContextCopy, StretchTakesTheNearestPixelByFloor) {
  using V = std::vector<int>;
  // Column i of the target takes floor(i * source width / target width): for 3 into 5 that is 0,
  // 0.6, 1.2, 1.8, 2.4, so 0,0,1,1,2.
  EXPECT_EQ(stretchedColumns(3, {0, 0, 5, 1}, {0, 0, 3, 1}, 5), (V{0, 0, 1, 1, 2}));
  EXPECT_EQ(stretchedColumns(2, {0, 0, 6, 1}, {0, 0, 2, 1}, 6), (V{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(stretchedColumns(5, {0, 0, 2, 1}, {0, 0, 5, 1}, 2), (V{0, 2}));
  // Target columns 1..3 map onto source columns 2..6: 2 + floor(0), 2 + floor(5/3), 2 +
  // floor(10/3), giving 2, 3, 5; columns 0 and 4 are untouched.
  EXPECT_EQ(stretchedColumns(7, {1, 0, 4, 1}, {2, 0, 7, 1}, 5), (V{-1, 2, 3, 5, -1}));
  // Mirrored: a source rectangle given right to left draws the columns in reverse.
  EXPECT_EQ(stretchedColumns(4, {0, 0, 4, 1}, {4, 0, 0, 1}, 4), (V{3, 2, 1, 0}));
  EXPECT_EQ(stretchedColumns(2, {4, 0, 0, 1}, {0, 0, 2, 1}, 4), (V{1, 1, 0, 0}));
  // Source columns beyond the source bitmap are not drawn.
  EXPECT_EQ(stretchedColumns(2, {0, 0, 4, 1}, {1, 0, 3, 1}, 4), (V{1, 1, -1, -1}));
  // Empty rectangles draw nothing.
  EXPECT_EQ(stretchedColumns(2, {0, 0, 0, 1}, {0, 0, 2, 1}, 2), (V{-1, -1}));
  EXPECT_EQ(stretchedColumns(2, {0, 0, 2, 1}, {1, 0, 1, 1}, 2), (V{-1, -1}));
}

TEST(DeviceContextCopy, StretchInTwoDimensionsWithClipAndOrigin) {
  Bitmap source(2, 2);
  source.setPixelAt(0, 0, toPixel(kRed));
  source.setPixelAt(1, 0, toPixel(kBlue));
  source.setPixelAt(0, 1, toPixel(kGreen));
  source.setPixelAt(1, 1, kPaper);
  Bitmap target(6, 5, kPaper);
  // Origin (1,0): the stretch lands at surface x 1..4, y 0..3, each source pixel becoming a 2 by 2
  // block, and the excluded window pixel (0,0) is surface (1,0), which stays paper.
  DeviceContext dc(target, {1, 0}, Region(target.bounds()));
  dc.excludeClipRect({0, 0, 1, 1});
  dc.stretchBlt({0, 0, 4, 4}, source, {0, 0, 2, 2});
  EXPECT_EQ(render(target), picture({"..RBB.",
                                     ".RRBB.",
                                     ".GG...",
                                     ".GG...",
                                     "......"}));
}

TEST(DeviceContextCopy, TransparentCopyLeavesTheKeyColourOut) {
  Bitmap source(3, 2, toPixel(kGreen));
  source.setPixelAt(1, 0, toPixel(kRed));
  source.setPixelAt(2, 1, toPixel(kBlue));
  Bitmap target(6, 4, kPaper);
  DeviceContext dc(target);
  // Green source pixels are skipped and leave the paper below them, so only the red and blue
  // pixels are drawn.
  dc.transparentBlt({0, 0, 3, 2}, source, {0, 0, 3, 2}, kGreen);
  dc.transparentBlt({0, 2, 6, 4}, source, {0, 0, 3, 2}, kGreen);  // stretched twice as wide
  EXPECT_EQ(render(target), picture({".R....",
                                     "..B...",
                                     "..RR..",
                                     "....BB"}));
}

TEST(DeviceContextCopy, StretchOntoItsOwnBitmapReadsTheOriginalPixels) {
  Bitmap bitmap = numbered(6, 1);
  const Bitmap before = bitmap;
  DeviceContext dc(bitmap);
  // The first three pixels are widened to six on the same row; writing in place would overwrite
  // source pixels 1 and 2 before they were read, yet each x must take the original pixel x / 2.
  dc.stretchBlt({0, 0, 6, 1}, bitmap, {0, 0, 3, 1});
  for (int x = 0; x < 6; ++x) EXPECT_EQ(bitmap.pixelAt(x, 0), before.pixelAt(x / 2, 0)) << x;
}

}  // namespace
}  // namespace gdi
