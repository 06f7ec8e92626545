// The plain look's parts pixel for pixel: each fills its rectangle and frames it on its edge in
// its own colours, touches nothing outside, and a state picks the part (pressed over hot).
#include "skin/data/plain_look.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/system_colors.h"

namespace skin {
namespace {

constexpr gdi::Color kBackground = 0x00FF00;
const Rect kPart{2, 2, 8, 6};

struct PartCase {
  const char* name;
  std::function<void(gdi::DeviceContext&, const Rect&)> draw;
  gdi::Color frame, fill;
};

template <std::size_t N>
void ExpectParts(const PartCase (&cases)[N]) {
  for (const PartCase& c : cases) {
    gdi::Bitmap image(10, 8);
    gdi::DeviceContext dc(image);
    dc.fillRect(image.bounds(), kBackground);
    c.draw(dc, kPart);
    EXPECT_EQ(image.colorAt(2, 2), c.frame) << c.name;
    EXPECT_EQ(image.colorAt(7, 5), c.frame) << c.name;
    EXPECT_EQ(image.colorAt(4, 2), c.frame) << c.name;
    for (const gdi::Point inside : {gdi::Point{3, 3}, gdi::Point{6, 4}}) {
      EXPECT_EQ(image.colorAt(inside.x, inside.y), c.fill) << c.name;
    }
    for (const gdi::Point outside : {gdi::Point{1, 2}, gdi::Point{8, 5}, gdi::Point{4, 6}}) {
      EXPECT_EQ(image.colorAt(outside.x, outside.y), kBackground) << c.name;
    }
  }
}

TEST(PlainLook, EachPartFillsItsRectangleAndFramesItsEdge) {
  const gdi::Color face = gdi::sysColor(gdi::COLOR_BTNFACE);
  const gdi::Color shadow = gdi::sysColor(gdi::COLOR_BTNSHADOW);
  auto byState = [](bool pressed, bool hot) {
    return [=](gdi::DeviceContext& dc, const Rect& r) { plain::DrawPart(dc, r, plain::StateOf(pressed, hot)); };
  };
  const PartCase cases[] = {
      {"FillFace", plain::FillFace, face, face},
      {"DrawFace", plain::DrawFace, shadow, face},
      {"DrawHot", plain::DrawHot, 0x800000, 0xD2BDB6},
      {"DrawPressed", [](gdi::DeviceContext& dc, const Rect& r) { plain::DrawPressed(dc, r); }, 0x800000, 0xB59285},
      {"DrawPressed, caption shade",
       [](gdi::DeviceContext& dc, const Rect& r) { plain::DrawPressed(dc, r, plain::kPressedCaptionFill); }, 0x800000,
       0xB59385},
      {"at rest", byState(false, false), shadow, face},
      {"hot", byState(false, true), 0x800000, 0xD2BDB6},
      {"pressed, not hot", byState(true, false), 0x800000, 0xB59285},
      {"pressed and hot", byState(true, true), 0x800000, 0xB59285},
  };
  ExpectParts(cases);
}

// In high contrast every part wears the system's colours only: hot and pressed keep the face
// (their text stays legible on it) in a frame of the highlight colour.
TEST(PlainLook, InHighContrastHotAndPressedPartsKeepTheFaceInAHighlightFrame) {
  gdi::setColorScheme(gdi::ColorScheme::HighContrast);
  const gdi::Color face = gdi::highContrastColor(gdi::COLOR_BTNFACE);
  const gdi::Color shadow = gdi::highContrastColor(gdi::COLOR_BTNSHADOW);
  const gdi::Color highlight = gdi::highContrastColor(gdi::COLOR_HIGHLIGHT);
  const PartCase cases[] = {
      {"DrawFace", plain::DrawFace, shadow, face},
      {"DrawHot", plain::DrawHot, highlight, face},
      {"DrawPressed", [](gdi::DeviceContext& dc, const Rect& r) { plain::DrawPressed(dc, r); }, highlight, face},
      {"DrawPressed, caption shade",
       [](gdi::DeviceContext& dc, const Rect& r) { plain::DrawPressed(dc, r, plain::kPressedCaptionFill); }, highlight,
       face},
  };
  ExpectParts(cases);
  gdi::setColorScheme(gdi::ColorScheme::Classic);
}

}  // namespace
}  // namespace skin
