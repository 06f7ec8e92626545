// The fixed glyphs pixel for pixel, glyph strips with their transparent colour, and text cut
// to a width with "...".
#include "skin/data/glyphs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "skin/data/effect_bmp.h"

namespace skin {
namespace {

// Art compares against these exact colours, so the '?' it writes for any other colour makes a
// stray or blended pixel show up in the failure diff.
constexpr gdi::Color kWhite = 0xFFFFFF;
constexpr gdi::Color kInk = gdi::rgb(0, 0, 128);
constexpr gdi::Color kTop = gdi::rgb(255, 0, 0);
constexpr gdi::Color kBottom = gdi::rgb(0, 0, 255);

// '#' ink, 'T' top colour, 'B' bottom colour, '.' untouched white.
std::vector<std::string> Art(const gdi::Bitmap& image) {
  // Each row of the bitmap becomes one string, top row first, so an expected picture can be
  // written as its rows.
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const gdi::Color c = image.colorAt(x, y);
      row += c == kWhite ? '.' : c == kInk ? '#' : c == kTop ? 'T' : c == kBottom ? 'B' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// The canvas is sized from expected: its width from the length of the first row and its height
// from the number of rows, so every row must be as long as the first.
struct GlyphCase {
  std::string name;
  std::function<void(gdi::DeviceContext&)> draw;
  std::vector<std::string> expected;
};

class Glyphs : public ::testing::TestWithParam<GlyphCase> {};

// Each case draws on a white canvas, and the Art strings of the result must match expected
// exactly, so a single pixel too many or too few fails.
TEST_P(Glyphs, DrawExactlyTheirPixels) {
  const GlyphCase& c = GetParam();
  gdi::Bitmap canvas(int(c.expected[0].size()), int(c.expected.size()), gdi::toPixel(kWhite));
  gdi::DeviceContext dc(canvas);
  // An odd colour and width 3 are set before drawing, so the checks after drawing show that each
  // glyph routine restores the pen it replaced instead of leaving its own.
  const gdi::Pen pen{gdi::rgb(1, 2, 3), 3, gdi::PenStyle::Solid};
  dc.setPen(pen);
  c.draw(dc);
  EXPECT_EQ(Art(canvas), c.expected);
  EXPECT_EQ(dc.pen().color, pen.color);  // the canvas's pen is put back
  EXPECT_EQ(dc.pen().width, 3);
}

// The check glyph is drawn at 1,1 and the bevel and arrows inside given rectangles, so these cases
// also test where the origin and rectangle put the pixels.
INSTANTIATE_TEST_SUITE_P(
    Caption, Glyphs,
    ::testing::Values(
        GlyphCase{"close",
                  [](gdi::DeviceContext& dc) { DrawCloseGlyph(dc, 0, 0, kInk); },
                  {"...........", ".##.....##.", "..##...##..", "...##.##...", "....###....", "....###....",
                   "...##.##...", "..##...##..", ".##.....##.", "..........."}},
        GlyphCase{"minimize",
                  [](gdi::DeviceContext& dc) { DrawMinimizeGlyph(dc, 0, 0, kInk); },
                  {"...........", "...........", "...........", "...........", "...........", "...........",
                   "...........", "...........", ".########..", ".########.."}},
        GlyphCase{"system menu",
                  [](gdi::DeviceContext& dc) { DrawSysMenuGlyph(dc, 0, 0, kInk); },
                  {"..........", "..........", "..........", ".########.", ".#......#.", ".########.",
                   ".........."}},
        GlyphCase{"maximize",
                  [](gdi::DeviceContext& dc) { DrawMaximizeGlyph(dc, 0, 0, kInk); },
                  {"###########", "###########", "#.........#", "#.........#", "#.........#", "#.........#",
                   "#.........#", "#.........#", "#.........#", "###########", "..........."}},
        GlyphCase{"restore",
                  [](gdi::DeviceContext& dc) { DrawRestoreGlyph(dc, 0, 0, kInk); },
                  {"..########.", "..########.", "..#......#.", "..#......#.", "#######..#.", "##########.",
                   "#.....#....", "#.....#....", "#.....#....", "#######....", "..........."}},
        // The first line of each triangle has no length.
        GlyphCase{"roll down",
                  [](gdi::DeviceContext& dc) { DrawRollDownGlyph(dc, 0, 0, kInk); },
                  {"..........", "..........", ".########.", "..######..", "...####...", "....##....",
                   ".........."}},
        GlyphCase{"roll up",
                  [](gdi::DeviceContext& dc) { DrawRollUpGlyph(dc, 0, 0, kInk); },
                  {"..........", "..........", "..........", "....##....", "...####...", "..######..",
                   ".########."}},
        GlyphCase{"tray",
                  [](gdi::DeviceContext& dc) { DrawTrayGlyph(dc, 0, 0, kInk); },
                  {"........", "........", "..#####.", "..#####.", "..#####.", "..#####.", "..#####.", "........"}},
        GlyphCase{"check, moved by 1,1",
                  [](gdi::DeviceContext& dc) { DrawCheckGlyph(dc, 1, 1, kInk); },
                  {".........", ".........", ".......#.", "......##.", ".#...###.", ".##.###..", ".#####...",
                   "..###....", "...#.....", "........."}},
        GlyphCase{"bevel",
                  [](gdi::DeviceContext& dc) { DrawBevelFrame(dc, {1, 1, 7, 6}, kTop, kBottom); },
                  {"........", ".TTTTTB.", ".T....B.", ".T....B.", ".T....B.", ".BBBBBB.", "........"}},
        GlyphCase{"arrow left",
                  [](gdi::DeviceContext& dc) { DrawArrowGlyph(dc, {0, 0, 9, 9}, kInk, kArrowLeft); },
                  {".........", ".....#...", "....##...", "...###...", "..####...", "...###...", "....##...",
                   ".....#...", "........."}},
        GlyphCase{"arrow right",
                  [](gdi::DeviceContext& dc) { DrawArrowGlyph(dc, {0, 0, 9, 9}, kInk, kArrowRight); },
                  {".........", "...#.....", "...##....", "...###...", "...####..", "...###...", "...##....",
                   "...#.....", "........."}},
        GlyphCase{"arrow up",
                  [](gdi::DeviceContext& dc) { DrawArrowGlyph(dc, {0, 0, 9, 9}, kInk, kArrowUp); },
                  {".........", ".........", "....#....", "...###...", "..#####..", ".#######.", ".........",
                   ".........", "........."}},
        GlyphCase{"arrow down",
                  [](gdi::DeviceContext& dc) { DrawArrowGlyph(dc, {0, 0, 9, 9}, kInk, kArrowDown); },
                  {".........", ".........", ".........", ".#######.", "..#####..", "...###...", "....#....",
                   ".........", "........."}}),
    [](const ::testing::TestParamInfo<GlyphCase>& param) {
      // gtest accepts only letters, digits and underscores in parameter names; "check, moved by
      // 1,1" becomes "check__moved_by_1_1".
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The frame index counts from 1: frame 2 is columns 3 to 5. Its bottom-left pixel (3,1) is kTop,
// so kTop is the colour left out. Drawn at 2,1, its top row ink, ink, kTop gives "..##.." and its
// bottom row kTop, ink, ink gives "...##.".
TEST(StripGlyph, DrawsOneFrameLeavingOutItsBottomLeftColour) {
  // Three 3 x 2 frames; frame 2 is ink with a red bottom-left pixel and one more red pixel.
  gdi::Bitmap strip(9, 2, gdi::toPixel(kBottom));
  for (int y = 0; y < 2; ++y)
    for (int x = 3; x < 6; ++x) strip.setPixelAt(x, y, gdi::toPixel(kInk));
  strip.setPixelAt(3, 1, gdi::toPixel(kTop));
  strip.setPixelAt(5, 0, gdi::toPixel(kTop));
  gdi::Bitmap canvas(6, 4, gdi::toPixel(kWhite));
  gdi::DeviceContext dc(canvas);
  DrawStripGlyph(dc, 2, 1, 2, 3, strip);
  EXPECT_EQ(Art(canvas), (std::vector<std::string>{"......", "..##..", "...##.", "......"}));

  // An empty picture, frame 4 of 3 and a frame count of 0 must each draw nothing, which the canvas
  // copy checks.
  const gdi::Bitmap before = canvas;
  DrawStripGlyph(dc, 0, 0, 1, 3, gdi::Bitmap{});  // empty picture
  DrawStripGlyph(dc, 0, 0, 4, 3, strip);           // no such frame
  DrawStripGlyph(dc, 0, 0, 1, 0, strip);
  EXPECT_EQ(canvas, before);
}

// Widths come from textExtent on this device context and not from fixed numbers, so the test holds
// for whatever font it measures with.
TEST(FitTextWithEllipsis, FitsCutsOrGivesDotsAlone) {
  gdi::Bitmap canvas(10, 10);
  gdi::DeviceContext dc(canvas);
  const std::string text = "Photo albums of one account";
  const int full = dc.textExtent(text).cx;
  const int dots = dc.textExtent("...").cx;
  // The cut cases below need the full text to be wider than "..." alone.
  ASSERT_GT(full, dots);

  // A width equal to the text's own extent still fits, so the limit is inclusive.
  EXPECT_EQ(FitTextWithEllipsis(dc, text, full), text);
  EXPECT_EQ(FitTextWithEllipsis(dc, text, full + 50), text);
  // Narrower: the longest start that fits with "..." after it.
  const int width = full / 2;
  const std::string cut = FitTextWithEllipsis(dc, text, width);
  // These are ASSERTs because substr(cut.size() - 3) on a string shorter than 3 would throw.
  ASSERT_GE(cut.size(), 4u);
  ASSERT_EQ(cut.substr(cut.size() - 3), "...");
  const std::string start = cut.substr(0, cut.size() - 3);
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_LE(dc.textExtent(cut).cx, width);
  // One more character with "..." after it must overflow, so the kept start is the longest that
  // fits and not just one that does.
  EXPECT_GT(dc.textExtent(text.substr(0, start.size() + 1) + "...").cx, width);
  // At the width of "..." and below it, nothing of the text is left.
  EXPECT_EQ(FitTextWithEllipsis(dc, text, dots), "...");
  // "..." is returned even when it is wider than the width asked for, down to zero.
  EXPECT_EQ(FitTextWithEllipsis(dc, text, dots - 1), "...");
  EXPECT_EQ(FitTextWithEllipsis(dc, text, 0), "...");
}

// Each character is three bytes, so a cut on byte counts could split one. The width fits exactly
// two characters with "...", and the result must keep both whole.
TEST(FitTextWithEllipsis, RemovesWholeCharacters) {
  gdi::Bitmap canvas(10, 10);
  gdi::DeviceContext dc(canvas);
  const std::string text = "相册下载工具";  // six characters of three bytes each
  const int width = dc.textExtent("相册...").cx;
  const std::string cut = FitTextWithEllipsis(dc, text, width);
  EXPECT_EQ(cut, "相册...");
}

// The 2 x 2 picture is drawn at 1,1 on a 4 x 3 canvas, so picture (x,y) lands on canvas (x+1,y+1).
TEST(EffectPicture, DrawAtCopiesThePictureOntoTheCanvas) {
  TbsEffectBmp picture(2, 2);
  picture.SetPixelAt(0, 0, kTop);
  picture.SetPixelAt(1, 1, kBottom);
  gdi::Bitmap canvas(4, 3, gdi::toPixel(kWhite));
  gdi::DeviceContext dc(canvas);
  picture.DrawAt(dc, 1, 1);
  EXPECT_EQ(canvas.colorAt(1, 1), kTop);
  EXPECT_EQ(canvas.colorAt(2, 2), kBottom);
  // Picture pixel (1,0) was never set and arrives as 0, so DrawAt copies every pixel with no
  // transparent colour. Canvas pixels outside the 2 x 2 area stay white.
  EXPECT_EQ(canvas.colorAt(2, 1), 0u);
  EXPECT_EQ(canvas.colorAt(0, 0), kWhite);
  EXPECT_EQ(canvas.colorAt(3, 2), kWhite);
}

}  // namespace
}  // namespace skin
