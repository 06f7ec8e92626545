// Where the frame's objects go, as tables on the test skin's frame (a 162 x 140 picture, the
// window 633 x 527, so right parts move 471 and bottom parts 387): images of the frame picture
// by the corner parts they lie in, and the caption buttons in the button row or, without one,
// in the caption rectangle beside the system-menu button and the caption.
#include "skin/frame/frame_object_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/skin/frame/frame_test_skin.h"

namespace skin {
namespace {

using gdi::Rect;

constexpr int kWidth = 633, kHeight = 527;
const Rect kUnplaced{0, 0, 1, 1};  // where an object is before the layout

FrameObjectSlot FramePart(Rect image) { return {image, false, std::nullopt, true, false, kUnplaced}; }
FrameObjectSlot Caption(Rect image) { return {image, false, std::nullopt, true, true, kUnplaced}; }
FrameObjectSlot Button(TbsSkinCommand command, bool visible = true, int width = 14) {
  return {Rect{0, 0, width, 14}, true, command, visible, false, kUnplaced};
}

TEST(FrameObjectLayout, FramePictureImagesMoveAndStretchWithTheCornerPartsTheyLieIn) {
  // Corner parts of the test skin: top-left 0,0-34,26; top-right 80,0-162,28;
  // bottom-left 0,131-8,140; bottom-right 151,131-162,140.
  const FrameSkinInfo info = frame_test::ToolSkinInfo();
  const FrameGeometry geometry = CalcFrameGeometry(info, kWidth, kHeight);
  const struct {
    const char* name;
    Rect image, placed;
  } cases[] = {
      {"top-left stays", {6, 5, 20, 19}, {6, 5, 20, 19}},
      {"top-right moves right", {100, 5, 114, 19}, {571, 5, 585, 19}},
      {"bottom-left moves down", {1, 132, 7, 138}, {1, 519, 7, 525}},
      {"bottom-right moves both ways", {152, 132, 160, 138}, {623, 519, 631, 525}},
      {"top-left to bottom-right stretches both ways", {2, 2, 155, 135}, {2, 2, 626, 522}},
      {"top-left to top-right stretches in width", {24, 3, 89, 21}, {24, 3, 560, 21}},
      {"bottom-left to bottom-right stretches in width and moves down", {2, 133, 155, 138}, {2, 520, 626, 525}},
      {"top-left to bottom-left stretches in height", {2, 2, 6, 135}, {2, 2, 6, 522}},
      {"top-right to bottom-right moves right and stretches in height", {152, 5, 158, 135}, {623, 5, 629, 522}},
      {"in no corner part keeps its picture place", {40, 30, 60, 40}, {40, 30, 60, 40}},
      // A corner lies in a part only inside its right and bottom edges: an image reaching the
      // picture's right-bottom corner is in no part.
      {"ending on the picture's edges keeps its picture place", {6, 5, 162, 140}, {6, 5, 162, 140}},
  };
  for (const auto& c : cases) {
    const FrameObjectSlot slot = FramePart(c.image);
    const std::vector<Rect> rects = FrameObjectRects(info, geometry, {&slot, 1}, std::nullopt);
    ASSERT_EQ(rects.size(), 1u) << c.name;
    EXPECT_EQ(rects[0], c.placed) << c.name;
  }
}

TEST(FrameObjectLayout, CaptionButtonsLineUpInTheRowBesideTheSystemMenuAndTheCaption) {
  const struct {
    const char* name;
    Rect buttonsrect, captionrect;
    bool buttonsInLeft;
    std::optional<gdi::Size> icon;
    std::vector<FrameObjectSlot> objects;
    std::vector<Rect> placed;
  } cases[] = {
      {"button row on the right: standard order, then custom buttons; hidden and second ones "
       "stay unplaced, frame-picture parts keep their own places",
       {92, 5, 154, 21},  // moves right with the window: 563,5-625,21
       {},
       false,
       std::nullopt,
       {Caption({24, 3, 89, 21}), Button(cmDefault), Button(cmRollUp), Button(cmClose), Button(cmMaximize, false),
        Button(cmMinimize, true, 20), Button(cmClose), Button(cmMinimizeToTray, false), FramePart({6, 5, 20, 19})},
       {{24, 3, 560, 21}, {560, 5, 574, 19}, {575, 5, 589, 19}, {611, 5, 625, 19}, kUnplaced, {590, 5, 610, 19},
        kUnplaced, kUnplaced, {6, 5, 20, 19}}},
      {"no button row, buttons on the right: they fill the caption rectangle from its right, the "
       "system-menu button takes the icon's size at its left, the caption lies between",
       {},
       {20, 3, 150, 21},  // stretches with the window: 20,3-621,21
       false,
       gdi::Size{16, 16},
       {Caption({24, 3, 89, 21}), Button(cmClose), Button(cmSysMenu)},
       {{36, 3, 607, 21}, {607, 3, 621, 17}, {20, 4, 36, 20}}},
      {"no button row, buttons on the left: the system-menu button follows them, the caption "
       "starts after it",
       {},
       {20, 3, 150, 21},
       true,
       std::nullopt,
       {Caption({24, 3, 89, 21}), Button(cmMinimize), Button(cmSysMenu), Button(cmClose)},
       {{66, 3, 560, 21}, {35, 3, 49, 17}, {50, 3, 64, 17}, {20, 3, 34, 17}}},
      {"button row on the left: the system-menu button and the caption keep their places",
       {20, 5, 60, 21},
       {},
       true,
       gdi::Size{16, 16},
       {Caption({24, 3, 89, 21}), Button(cmSysMenu), Button(cmMaximize), Button(cmClose)},
       {{24, 3, 560, 21}, kUnplaced, {35, 5, 49, 19}, {20, 5, 34, 19}}},
      {"neither a button row nor a caption rectangle: buttons stay unplaced",
       {},
       {},
       false,
       std::nullopt,
       {Caption({24, 3, 89, 21}), Button(cmClose), Button(cmSysMenu)},
       {{24, 3, 560, 21}, kUnplaced, kUnplaced}},
  };
  for (const auto& c : cases) {
    FrameSkinInfo info = frame_test::ToolSkinInfo();
    info.buttonsrect = c.buttonsrect;
    info.captionrect = c.captionrect;
    info.buttonsinleft = c.buttonsInLeft;
    const FrameGeometry geometry = CalcFrameGeometry(info, kWidth, kHeight);
    EXPECT_EQ(FrameObjectRects(info, geometry, c.objects, c.icon), c.placed) << c.name;
  }
}

}  // namespace
}  // namespace skin
