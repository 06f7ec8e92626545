// Text on device contexts: what textOut and drawText put on the pixels, checked against the
// measurements the same font gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/text_format.h"
#include "platform/gdi/utf8.h"

namespace gdi {
namespace {

// Background of every canvas in this file; inkBox and inkIn count a pixel as ink whenever it
// differs from this value.
constexpr Pixel kWhite = makePixel(255, 255, 255);

// The bounding box of the pixels that differ from background (empty when none does).
Rect inkBox(const Bitmap& b, Pixel background = kWhite) {
  // Pixels are visited row by row, and each differing one widens the box to take in its 1×1 cell,
  // so the result is the smallest rectangle holding all of them.
  Rect box;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (b.pixelAt(x, y) != background) box = box.boundingUnion(Rect::fromSize(x, y, 1, 1));
    }
  }
  return box;
}

// Counts the pixels in area that differ from background, as a number rather than a box, so a test
// can require a minimum amount of ink in one part of a line.
int inkIn(const Bitmap& b, const Rect& area, Pixel background = kWhite) {
  int count = 0;
  // Clipping area to the bitmap's bounds first keeps pixelAt inside the bitmap even when the
  // caller's rectangle runs past its edges.
  const Rect r = area.intersection(b.bounds());
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) count += b.pixelAt(x, y) != background;
  }
  return count;
}

// The box of the pixels where two bitmaps differ.
Rect differenceBox(const Bitmap& a, const Bitmap& b) {
  Rect box;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixelAt(x, y) != b.pixelAt(x, y)) box = box.boundingUnion(Rect::fromSize(x, y, 1, 1));
    }
  }
  return box;
}

// Each test gets a 240×80 white canvas with dc_ drawing on it in 14-point Arial, black, with a
// transparent background.
class TextTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: font_ and canvas_ exist before dc_ wraps canvas_, and
  // setUp can then select font_.
  TextTest() : canvas_(240, 80, kWhite), dc_(canvas_) { setUp(dc_); }

  // The same setup serves dc_ and every fresh context in textOutAt, so the pixel-exact comparisons
  // differ only in how the text was placed.
  void setUp(DeviceContext& dc) const {
    dc.setFont(font_);
    dc.setTextColor(rgb(0, 0, 0));
    dc.setBackgroundMode(BackgroundMode::Transparent);
  }

  // A fresh white canvas with textOut of text at (x, y), for comparing with other drawing.
  Bitmap textOutAt(int x, int y, const std::string& text) const {
    // The bitmap is the same size as canvas_, so Bitmap equality against canvas_ can succeed.
    Bitmap b(canvas_.width(), canvas_.height(), kWhite);
    DeviceContext dc(b);
    setUp(dc);
    dc.textOut(x, y, text);
    return b;
  }

  Font font_{FontSpec{"Arial", 14}};
  Bitmap canvas_;
  DeviceContext dc_;
};

TEST_F(TextTest, InkLiesInTheMeasuredBoxAndFillsIt) {
  // The samples cover descenders, Chinese, mixed scripts, an underscore below the baseline and
  // digits with a period.
  for (const std::string text : {"Hg", "Album 相册 quick", "下载出错拉", "W_y", "123.jpg"}) {
    SCOPED_TRACE(text);
    // inkBox scans the whole canvas, so the previous sample's pixels must be cleared first.
    canvas_.fill(kWhite);
    dc_.textOut(10, 5, text);
    const Size extent = dc_.textExtent(text);
    const Rect cell = Rect::fromSize(10, 5, extent.cx, extent.cy);
    const Rect ink = inkBox(canvas_);
    ASSERT_FALSE(ink.isEmpty());
    // An ink box that fits inside the cell equals its own intersection with the cell; any pixel
    // outside the measured cell would make them differ.
    EXPECT_EQ(ink.intersection(cell), ink) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
    // Ink must reach within 2 pixels of the cell's left edge and 3 of its right, so the measured
    // width cannot be much wider than what is drawn: with extent.cx 40, cell.right is 50 and
    // ink.right must be at least 47.
    EXPECT_LE(ink.left, cell.left + 2);
    EXPECT_GE(ink.right, cell.right - 3);
  }
}

TEST_F(TextTest, DrawnAdvanceIsTheMeasuredWidth) {
  // Drawing a text in two pieces, the second at the measured width of the first, gives the
  // same pixels as drawing it at once.
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"a", "b"}, {"Album ", "相册"}, {"下载", "出错拉"}, {"To", "Wa"}}) {
    SCOPED_TRACE(first + second);
    const Bitmap whole = textOutAt(7, 3, first + second);
    canvas_.fill(kWhite);
    dc_.textOut(7, 3, first);
    // The second piece starts exactly at the first piece's measured advance, so any rounding gap
    // between measuring and drawing shows up as differing pixels.
    dc_.textOut(7 + dc_.textExtent(first).cx, 3, second);
    EXPECT_TRUE(canvas_ == whole);
  }
}

TEST_F(TextTest, LatinAndChineseInOneLineBothDraw) {
  const std::string latin = "Photo";
  const std::string chinese = "相册";
  dc_.textOut(0, 0, latin + chinese);
  // The Latin part ends at its measured advance, and the Chinese part is looked for from there.
  const int split = dc_.textExtent(latin).cx;
  const int height = dc_.textMetrics().height;
  // Each side must hold a fair amount of ink, not a stray anti-aliased pixel; the two Chinese
  // glyphs are asked for more than the five Latin letters.
  EXPECT_GT(inkIn(canvas_, Rect{0, 0, split, height}), 20);
  EXPECT_GT(inkIn(canvas_, Rect{split, 0, split + dc_.textExtent(chinese).cx, height}), 40);
}

TEST_F(TextTest, OpaqueModeFillsTheCellAndNothingElse) {
  dc_.setBackgroundMode(BackgroundMode::Opaque);
  dc_.setBackgroundColor(rgb(255, 0, 0));
  dc_.textOut(20, 10, "Hello 你好");
  const Size extent = dc_.textExtent("Hello 你好");
  const Rect cell = Rect::fromSize(20, 10, extent.cx, extent.cy);
  // In opaque mode the background fill covers exactly the measured cell, so the ink box is the
  // cell itself, with no glyph pixel outside it.
  EXPECT_EQ(inkBox(canvas_), cell);
  // The glyphs do not reach the cell's corners, so each corner shows the pure red fill.
  for (const Point corner : {cell.topLeft(), Point{cell.right - 1, cell.top}, Point{cell.left, cell.bottom - 1},
                             Point{cell.right - 1, cell.bottom - 1}}) {
    EXPECT_EQ(canvas_.pixelAt(corner.x, corner.y), makePixel(255, 0, 0));
  }
  int black = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      const Pixel p = canvas_.pixelAt(x, y);
      // Every pixel in the cell is non-white, so the fill leaves no holes. Counting pure black
      // pixels then shows the glyphs were drawn on top of the fill.
      EXPECT_NE(p, kWhite);
      black += p == makePixel(0, 0, 0);
    }
  }
  EXPECT_GT(black, 10);
}

TEST_F(TextTest, TextColourIsUsed) {
  // Any blend of blue (0, 0, 255) with white keeps blue at 255 and red equal to green. The loop
  // checks this on every canvas pixel, including untouched white ones.
  dc_.setTextColor(rgb(0, 0, 255));
  dc_.textOut(0, 0, "Il");
  bool fullBlue = false;
  for (Pixel p : canvas_.pixels()) {
    EXPECT_EQ(pixelBlue(p), 255);
    EXPECT_EQ(pixelRed(p), pixelGreen(p));
    // At least one pixel must be pure blue, so some glyph pixel had full coverage.
    fullBlue = fullBlue || p == makePixel(0, 0, 255);
  }
  EXPECT_TRUE(fullBlue);
}

// Every pixel under a glyph is the coverage-weighted mix of the text colour and what was there,
// rounded to the nearest value per channel, with the unused byte cleared; pixels without
// coverage keep their value, unused byte included. The background varies per pixel so every
// channel meets many values under every coverage level. Text drawn from a line laid out
// beforehand (layoutText) mixes the same way.
TEST(TextBlend, GlyphCoverageMixesExactlyWithWhatIsUnder) {
  // unusedByte is ORed into every background pixel's top bits. laidOut chooses between drawing
  // from a LineLayout and drawing the string directly.
  struct Case {
    FontSpec font;
    Color text;
    const char* sample;
    Pixel unusedByte;
    bool laidOut;
  };
  FontSpec bold{"Arial", 11};
  bold.bold = true;
  const std::vector<Case> cases = {
      {FontSpec{"Arial", 14}, rgb(0, 0, 0), "Album quick 相册", 0, false},
      {bold, rgb(255, 255, 255), "Hg W_y", 0xA5000000, false},
      {FontSpec{"Times New Roman", 22}, rgb(200, 30, 120), "Qa&%", 0, true},
      {FontSpec{"Tahoma", 8}, rgb(1, 254, 128), "caption 123", 0xFF000000, true},
  };
  // Truncating division plus a bias of ±127 rounds the mix to the nearest value. For under 255,
  // over 0, alpha 128: 255 + (-32640 - 127) / 255 = 255 - 128 = 127. When over equals under, the
  // bias divides to 0 and the channel stays unchanged.
  const auto reference = [](int under, int over, int alpha) {
    return under + ((over - under) * alpha + (over > under ? 127 : -127)) / 255;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    Bitmap canvas(260, 60, 0);
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        // The uint8_t casts wrap, so each channel runs through many values across the canvas. The
        // top bits come only from unusedByte.
        canvas.row(y)[x] = c.unusedByte | makePixel(std::uint8_t(x * 7 + y), std::uint8_t(x * 3 + y * 11),
                                                    std::uint8_t(255 - x - y * 5));
      }
    }
    // The expected image starts as a copy of the untouched canvas, so pixels without coverage keep
    // their exact value, unused byte included.
    Bitmap expected = canvas;
    const Font font(c.font);
    // The layout is taken straight from the font face, independent of the device context under
    // test.
    const LineLayout layout = font.face().layout(decodeUtf8(c.sample));
    // Text drawn at y = 4 has its baseline one ascent lower. A glyph image's top counts upward
    // from the baseline, hence the row baseline - image.top + y.
    const int baseline = 4 + font.face().metrics().ascent;
    for (const PlacedGlyph& g : layout.glyphs) {
      const GlyphImage& image = *g.image;
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          // Coverage is stored row by row with image.width as the stride; indexing in size_t keeps
          // the product out of int arithmetic.
          const int a = image.coverage[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
          if (a == 0) continue;
          // Column = drawing origin 3 + the glyph's pen position + the image's left offset + the
          // column within the image.
          Pixel& p = expected.row(baseline - image.top + y)[3 + g.x + image.left + x];
          // Each channel is mixed separately, and the pixel is rebuilt with makePixel from the
          // three results, matching the rule above that blended pixels have the unused byte
          // cleared.
          p = makePixel(std::uint8_t(reference(pixelRed(p), redOf(c.text), a)),
                        std::uint8_t(reference(pixelGreen(p), greenOf(c.text), a)),
                        std::uint8_t(reference(pixelBlue(p), blueOf(c.text), a)));
        }
      }
    }
    DeviceContext dc(canvas);
    dc.setFont(font);
    dc.setTextColor(c.text);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    if (c.laidOut) {
      const LineLayout line = dc.layoutText(c.sample);
      // A laid-out line's width, with the font's height, must equal the extent measured for the
      // same string.
      EXPECT_EQ((Size{line.width, dc.textMetrics().height}), dc.textExtent(c.sample));
      dc.textOut(3, 4, line);
    } else {
      dc.textOut(3, 4, c.sample);
    }
    // Any pixel that differs from the hand-computed mix, in any byte, makes the difference box
    // non-empty.
    EXPECT_TRUE(differenceBox(canvas, expected).isEmpty());
  }
}

TEST_F(TextTest, DrawingStaysInTheClip) {
  const Rect clip{30, 0, 60, 80};
  dc_.intersectClipRect(clip);
  dc_.setBackgroundMode(BackgroundMode::Opaque);
  dc_.setBackgroundColor(rgb(0, 255, 0));
  dc_.textOut(5, 5, "Clipped text 裁剪");
  // The green fill would start at x = 5, but the clip trims it to columns 30–60. The ink box is
  // therefore the clip's columns over exactly one line's rows.
  EXPECT_EQ(inkBox(canvas_), (Rect{30, 5, 60, 5 + dc_.textMetrics().height}));

  // The same through a window's origin and visible region: logical (0, 0) is target (100, 20).
  canvas_.fill(kWhite);
  // Logical coordinates are shifted by the origin (100, 20), and drawing is limited to the region,
  // which spans x 100–140 and y 20–80 on the canvas.
  DeviceContext window(canvas_, Point{100, 20}, Region(Rect{100, 20, 140, 80}));
  setUp(window);
  window.textOut(0, 0, "Window text");
  const Rect ink = inkBox(canvas_);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left, 100);
  EXPECT_LE(ink.right, 140);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.bottom, 20 + window.textMetrics().height);
}

TEST_F(TextTest, UnderlineAndStrikeOutFonts) {
  FontSpec fontSpec{"Arial", 14};
  fontSpec.underline = true;
  fontSpec.strikeOut = true;
  dc_.setFont(Font(fontSpec));
  dc_.textOut(10, 10, "under");
  const int width = dc_.textExtent("under").cx;
  const FontFace& face = dc_.font().face();
  // Both lines' tops count from the cell top, so row 10 + top must be black across every column of
  // the measured advance.
  for (const CellLine line : {face.underline(), face.strikeOut()}) {
    for (int x = 10; x < 10 + width; ++x) EXPECT_EQ(canvas_.pixelAt(x, 10 + line.top), makePixel(0, 0, 0)) << x;
  }
  // The underline starts at or below the baseline but inside the cell; the strike-out lies above
  // the baseline.
  EXPECT_GT(face.underline().top, face.metrics().ascent - 1);
  EXPECT_LT(face.underline().top, face.metrics().height);
  EXPECT_LT(face.strikeOut().top, face.metrics().ascent);
}

TEST_F(TextTest, DrawTextAlignsLikeTextOutAtTheComputedPlace) {
  const Rect box{20, 10, 220, 70};
  const std::string text = "Album 相册";
  const Size extent = dc_.textExtent(text);
  // Integer halving of the leftover room: with extent.cx 101, (200 - 101) / 2 = 49, so the text
  // starts at x = 69.
  const int centreX = box.left + (box.width() - extent.cx) / 2;
  const int centreY = box.top + (box.height() - extent.cy) / 2;
  // returned is the bottom of the drawn text, measured from the box top: the text height alone at
  // the top, offset plus height when centred, and the full box height when at the bottom.
  const struct {
    unsigned format;
    Point expected;
    int returned;
  } cases[] = {
      {DT_SINGLELINE, {box.left, box.top}, extent.cy},
      {DT_SINGLELINE | DT_CENTER, {centreX, box.top}, extent.cy},
      {DT_SINGLELINE | DT_RIGHT, {box.right - extent.cx, box.top}, extent.cy},
      {DT_SINGLELINE | DT_VCENTER, {box.left, centreY}, centreY - box.top + extent.cy},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, {centreX, centreY}, centreY - box.top + extent.cy},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {box.right - extent.cx, box.bottom - extent.cy}, box.height()},
      // Vertical placement applies to single lines only.
      {DT_CENTER | DT_VCENTER, {centreX, box.top}, extent.cy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    canvas_.fill(kWhite);
    Rect rect = box;
    // Without DT_CALCRECT, drawText leaves the rectangle unchanged.
    EXPECT_EQ(dc_.drawText(text, rect, c.format), c.returned);
    EXPECT_EQ(rect, box);
    // drawText's pixels must equal a plain textOut at the computed point.
    EXPECT_TRUE(canvas_ == textOutAt(c.expected.x, c.expected.y, text));
  }
}

TEST_F(TextTest, AmpersandUnderlinesTheNextCharacter) {
  const FontFace& face = font_.face();
  // The row of the mnemonic underline: text top 5 plus the face's underline offset.
  const int lineTop = 5 + face.underline().top;
  const struct {
    std::string drawn;
    std::string shown;
    std::string before;  // text left of the underlined character
    std::string marked;  // the underlined character ("" for none)
  } cases[] = {
      {"&File", "File", "", "F"},
      {"Fi&le", "File", "Fi", "l"},
      {"&下载", "下载", "", "下"},
      {"Save && exit", "Save & exit", "", ""},
      {"Trailing&", "Trailing", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    canvas_.fill(kWhite);
    Rect rect{10, 5, 230, 40};
    dc_.drawText(c.drawn, rect, DT_SINGLELINE);
    const Bitmap plain = textOutAt(10, 5, c.shown);
    // The prefix-stripped text is drawn plainly, so the only difference left should be the
    // underline segment.
    const Rect diff = differenceBox(canvas_, plain);
    // A doubled ampersand shows one literal "&", and a trailing one disappears; neither underlines
    // anything.
    if (c.marked.empty()) {
      EXPECT_TRUE(diff.isEmpty());
      continue;
    }
    const int left = 10 + dc_.textExtent(c.before).cx;
    // The underline spans exactly the marked character's advance, starting at the width of the
    // text before it, and is as tall as the face's underline thickness.
    EXPECT_EQ(diff, (Rect{left, lineTop, left + dc_.textExtent(c.marked).cx, lineTop + face.underline().thickness}));
  }
  // DT_NOPREFIX shows the ampersand as it is.
  canvas_.fill(kWhite);
  Rect rect{10, 5, 230, 40};
  dc_.drawText("&File", rect, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_TRUE(canvas_ == textOutAt(10, 5, "&File"));
}

TEST(Accelerator, FirstMarkedCharacter) {
  const struct {
    const char* caption;
    std::optional<char32_t> expected;
  } cases[] = {
      {"&OK", U'O'}, {"Sa&ve", U'v'}, {"&下载", U'下'}, {"Tom && Jerry", std::nullopt}, {"&&&x", U'x'},
      {"a&", std::nullopt}, {"", std::nullopt}, {"&a&b", U'a'}, {"\xE4&\xFF", kReplacementCharacter},
  };
  // The first single "&" followed by a character wins. "&&" is a literal and is skipped, so "&&&x"
  // marks x. A trailing "&" marks nothing, and a malformed byte after the marker yields
  // kReplacementCharacter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(acceleratorOf(c.caption), c.expected);
  }
}

TEST_F(TextTest, CalcRectMeasuresWithoutDrawing) {
  const int h = dc_.textMetrics().height;
  Rect rect{5, 7, 6, 8};
  // Measuring strips the prefix, so the width is that of "Open file". The rectangle keeps its
  // top-left corner, the line height is returned, and nothing is drawn.
  EXPECT_EQ(dc_.drawText("&Open file", rect, DT_SINGLELINE | DT_CALCRECT), h);
  EXPECT_EQ(rect, (Rect{5, 7, 5 + dc_.textExtent("Open file").cx, 7 + h}));
  EXPECT_TRUE(inkBox(canvas_).isEmpty());

  rect = Rect{0, 0, 10, 10};
  // "\n" and "\r\n" each end a line, and the widest line, "bbb", sets the width.
  EXPECT_EQ(dc_.drawText("a\nbbb\r\ncc", rect, DT_CALCRECT), 3 * h);
  EXPECT_EQ(rect, (Rect{0, 0, dc_.textExtent("bbb").cx, 3 * h}));

  // Word wrapping uses the rectangle's width: at the width of "alpha beta" the third word
  // goes to a second line; Chinese breaks between characters.
  const int width = dc_.textExtent("alpha beta").cx;
  rect = Rect{0, 0, width, 0};
  EXPECT_EQ(dc_.drawText("alpha beta gamma", rect, DT_WORDBREAK | DT_CALCRECT), 2 * h);
  // The right edge stays at the given width, since no wrapped line is wider.
  EXPECT_EQ(rect.right, width);
  rect = Rect{0, 0, dc_.textExtent("相册下").cx, 0};
  // Eight characters in lines three wide break as 3 + 3 + 2, giving three lines.
  EXPECT_EQ(dc_.drawText("相册下载相册下载", rect, DT_WORDBREAK | DT_CALCRECT), 3 * h);

  rect = Rect{3, 4, 50, 50};
  // Empty text returns 0 and collapses the rectangle to its top-left corner.
  EXPECT_EQ(dc_.drawText("", rect, DT_CALCRECT), 0);
  EXPECT_EQ(rect, (Rect{3, 4, 3, 4}));
}

TEST(TextFormat, WordBreakingTable) {
  const Font font(FontSpec{"Arial", 14});
  const FontFace& face = font.face();
  auto width = [&](const std::u32string& t) { return face.width(t); };
  const struct {
    std::u32string text;
    int maxWidth;
    std::vector<std::u32string> lines;
  } cases[] = {
      {U"alpha beta gamma", width(U"alpha beta"), {U"alpha beta", U"gamma"}},
      {U"alpha beta gamma", width(U"alpha beta") - 1, {U"alpha", U"beta", U"gamma"}},
      {U"alpha   beta", width(U"alpha"), {U"alpha", U"beta"}},
      {U"supercalifragilistic word", width(U"super"), {U"supercalifragilistic", U"word"}},
      {U"相册下载相册下载", width(U"相册下"), {U"相册下", U"载相册", U"下载"}},
      {U"Album相册", width(U"Album相"), {U"Album相", U"册"}},
      {U"one\n\ntwo three", width(U"two three"), {U"one", U"", U"two three"}},
      {U"one\r\ntwo\rthree", 1000, {U"one", U"two", U"three"}},
  };
  // The cases cover these rules: one pixel less than "alpha beta" puts each word on its own line,
  // and a run of spaces vanishes at a break. A word wider than the limit stays whole on its own
  // line, Chinese breaks between any two characters, "\n\n" yields an empty line, and a lone "\r"
  // also ends a line.
  for (const auto& c : cases) {
    SCOPED_TRACE(encodeUtf8(c.text) + " in " + std::to_string(c.maxWidth));
    const FormattedText formatted = formatText(face, c.text, c.maxWidth, DT_WORDBREAK);
    std::vector<std::u32string> lines;
    for (const FormattedLine& line : formatted.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
  }
  // Tabs: stops every eight average character widths with DT_EXPANDTABS, no room without.
  const int stop = 8 * face.metrics().averageCharWidth;
  // The glyphs are a, tab, b, tab, c, so glyph 2 is b at the first stop and glyph 4 is c at the
  // second.
  const FormattedText tabbed = formatText(face, U"a\tb\tc", 1000, DT_EXPANDTABS | DT_SINGLELINE);
  ASSERT_EQ(tabbed.lines.size(), 1u);
  EXPECT_EQ(tabbed.lines[0].layout.glyphs[2].x, stop);
  EXPECT_EQ(tabbed.lines[0].layout.glyphs[4].x, 2 * stop);
  EXPECT_EQ(tabbed.width, 2 * stop + face.width(U"c"));
  // Without DT_EXPANDTABS a tab takes no width, so "a\tb" measures as "ab".
  EXPECT_EQ(formatText(face, U"a\tb", 1000, DT_SINGLELINE).width, face.width(U"ab"));
  // Single-line text keeps line ends as characters that take no room.
  EXPECT_EQ(formatText(face, U"a\nb", 1, DT_WORDBREAK | DT_SINGLELINE).lines.size(), 1u);
}

TEST_F(TextTest, LinesAndWrappedWordsDrawWhereTheyWereMeasured) {
  const int h = dc_.textMetrics().height;
  // The rectangle is exactly as wide as "alpha beta", so "gamma" wraps; the "\n" forces "end" onto
  // a third line.
  Rect rect{4, 2, 4 + dc_.textExtent("alpha beta").cx, 80};
  // No clipping: the last letter's anti-aliased edge may reach a pixel past its advance.
  dc_.drawText("alpha beta gamma\nend", rect, DT_WORDBREAK | DT_NOCLIP);
  Bitmap expected = textOutAt(4, 2, "alpha beta");
  DeviceContext dc(expected);
  setUp(dc);
  // The expected image places each line one font height below the previous one.
  dc.textOut(4, 2 + h, "gamma");
  dc.textOut(4, 2 + 2 * h, "end");
  EXPECT_TRUE(canvas_ == expected);
}

TEST_F(TextTest, EndEllipsisShortensToWhatFits) {
  const std::string text = "A long album description 很长的相册描述";
  const int width = 120;
  // The longest start of the text that fits with "..." after it.
  std::string expected;
  // Prefixes are tried from 39 bytes down, and the first one whose width with "..." fits in 120
  // pixels is taken. The byte test rejects prefixes whose last byte is a UTF-8 continuation byte.
  for (std::size_t n = 40; n-- > 0;) {
    std::string candidate = text.substr(0, n);
    if (dc_.textExtent(candidate + "...").cx <= width && (candidate.empty() || (candidate.back() & 0xC0) != 0x80)) {
      expected = candidate + "...";
      break;
    }
  }
  ASSERT_FALSE(expected.empty());
  Rect rect{10, 10, 10 + width, 40};
  dc_.drawText(text, rect, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_TRUE(canvas_ == textOutAt(10, 10, expected));
  // The shortened text with its dots stays within the rectangle's right edge.
  EXPECT_LE(inkBox(canvas_).right, 10 + width);

  // A text that fits is left alone.
  canvas_.fill(kWhite);
  Rect wide{10, 10, 230, 40};
  dc_.drawText("Fits", wide, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_TRUE(canvas_ == textOutAt(10, 10, "Fits"));
}

TEST_F(TextTest, DrawTextClipsToItsRectangleUnlessNoClip) {
  const Rect box{20, 10, 50, 30};
  Rect rect = box;
  dc_.drawText("Much wider than the box", rect, DT_SINGLELINE);
  const Rect ink = inkBox(canvas_);
  ASSERT_FALSE(ink.isEmpty());
  // With clipping, all ink stays in the 30×20 box even though the text is much wider.
  EXPECT_EQ(ink.intersection(box), ink);

  canvas_.fill(kWhite);
  rect = box;
  dc_.drawText("Much wider than the box", rect, DT_SINGLELINE | DT_NOCLIP);
  // With DT_NOCLIP the same text runs well past the box: more than 20 pixels beyond its right
  // edge.
  EXPECT_GT(inkBox(canvas_).right, box.right + 20);
}

TEST_F(TextTest, MalformedTextDrawsWithoutHarm) {
  // These inputs hold invalid bytes, a NUL, control characters and dangling prefixes. The only
  // requirements are that drawing completes and that measuring returns a non-negative height.
  Rect rect{0, 0, 240, 80};
  for (const std::string& bytes : {std::string("\xFF\xFE\x80&"), std::string("&\xE4\xB8"), std::string(1, '\0'),
                                  std::string("\t\r\n\r&&&")}) {
    dc_.textOut(0, 0, bytes);
    dc_.drawText(bytes, rect, DT_WORDBREAK | DT_EXPANDTABS | DT_END_ELLIPSIS);
    Rect calc{0, 0, 1, 1};
    EXPECT_GE(dc_.drawText(bytes, calc, DT_CALCRECT | DT_WORDBREAK), 0);
  }
}

TEST_F(TextTest, ExtremeCoordinatesDoNotOverflow) {
  // Positions near the ends of the int range (rectangles can come from skin files) do not
  // overflow (the sanitizer build checks the arithmetic); text far off the bitmap draws nothing.
  const std::string text = "Extreme 极端\nline";
  dc_.textOut(INT32_MAX, INT32_MIN, text);
  dc_.textOut(INT32_MIN, INT32_MAX, text);
  Rect farAway{INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX};
  // Right alignment in a 5-pixel rectangle at the top of the int range puts the text at positions
  // that must be computed without overflow.
  dc_.drawText(text, farAway, DT_NOCLIP | DT_RIGHT);
  EXPECT_TRUE(inkBox(canvas_).isEmpty());
  // The rectangles are the full range, an inverted one, and thin strips at each end. Each is drawn
  // and measured under every format, resetting the rectangle because DT_CALCRECT rewrites it.
  for (const Rect& r : {Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, Rect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
                        Rect{INT32_MAX - 5, 0, INT32_MAX, 80}, Rect{INT32_MIN, 0, INT32_MIN + 5, 80}}) {
    for (unsigned format : {DT_SINGLELINE | DT_CENTER | DT_VCENTER, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
                            DT_WORDBREAK | DT_END_ELLIPSIS, DT_NOCLIP | DT_CENTER}) {
      Rect rect = r;
      dc_.drawText(text, rect, format);
      rect = r;
      dc_.drawText(text, rect, format | DT_CALCRECT);
    }
  }
  // The middle of the widest rectangle is near 0: centred text shows there.
  canvas_.fill(kWhite);
  Rect widest{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // Centring in the widest rectangle puts the text around the origin, so part of it must land on
  // the canvas.
  dc_.drawText("Centre", widest, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  EXPECT_FALSE(inkBox(canvas_).isEmpty());
}

}  // namespace
}  // namespace gdi
