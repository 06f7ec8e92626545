// The frame's geometry as tables: the tool's main window (insets, minimum size, the places
// the window's size moves), the unskinned frame, and hit codes at every border, corner and
// masked-out corner of sizeable, fixed, maximized and rolled-up frames.
#include "skin/frame/frame_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "skin/frame/frame_shape.h"
#include "tests/skin/frame/frame_test_skin.h"

namespace skin {
namespace {

using gdi::Point;
using gdi::Rect;

// The right and bottom points grow by 471 and 387, which is how much the 633 x 527 window exceeds
// the frame picture; left and top points keep their picture places.
TEST(FrameGeometry, ToolMainWindowGrowsRightAndBottomParts) {
  const FrameSkinInfo info = frame_test::ToolSkinInfo();
  // The stored client size 623 x 498 plus the skin's frame.
  const FrameGeometry g = CalcFrameGeometry(info, 633, 527);
  // The insets are 5 left, 24 top, 5 right and 5 bottom: 633 - 10 = 623 and 527 - 29 = 498, the
  // stored client size.
  EXPECT_EQ(g.clientRect, (Rect{5, 24, 628, 522}));
  EXPECT_EQ(g.buttonsRect, (Rect{563, 5, 625, 21}));
  EXPECT_EQ(g.leftTop, (Point{34, 26}));
  EXPECT_EQ(g.rightTop, (Point{80 + 471, 28}));
  EXPECT_EQ(g.leftBottom, (Point{8, 131 + 387}));
  EXPECT_EQ(g.rightBottom, (Point{151 + 471, 131 + 387}));
  EXPECT_EQ(g.maskRectArea, (Rect{4, 3, 159 + 471, 137 + 387}));
  EXPECT_EQ(g.hitRightBottom, (Point{154 + 471, 132 + 387}));
  EXPECT_TRUE(g.captionRect.isEmpty());  // a null caption rectangle stays null

  // A button row left of the picture's middle stays where the picture has it.
  FrameSkinInfo left = info;
  // Left of the picture's middle the button row is not moved by 471 as the default row is.
  left.buttonsrect = {10, 5, 60, 21};
  left.captionrect = {60, 3, 100, 21};
  const FrameGeometry gl = CalcFrameGeometry(left, 633, 527);
  EXPECT_EQ(gl.buttonsRect, left.buttonsrect);
  // The caption rectangle's right edge still follows the window: 100 + 471 = 571.
  EXPECT_EQ(gl.captionRect, (Rect{60, 3, 571, 21}));
}

// Client rectangles come from a proposed window rectangle; minimum sizes come from the size rules.
TEST(FrameGeometry, NonClientInsetsAndMinimumSizes) {
  const FrameSkinInfo info = frame_test::ToolSkinInfo();
  struct Case {
    const char* name;
    Rect proposed;
    bool skinned;
    bool tool;
    Rect client;
    // Dots per inch; 96 is the unscaled density the cases compare against.
    int dpi = 96;
  } cases[] = {
      {"tool main window", {403, 185, 1036, 712}, true, false, {408, 209, 1031, 707}},
      {"unskinned", {0, 0, 200, 100}, false, false, {3, 22, 197, 97}},
      {"unskinned tool window", {0, 0, 200, 100}, false, true, {3, 18, 197, 97}},
      {"skinned, smaller than its frame", {0, 0, 6, 20}, true, false, {5, 24, 5, 24}},
      {"unskinned, smaller than its frame", {10, 10, 12, 12}, false, false, {13, 32, 13, 32}},
      // The unskinned caption grows with the density; the borders stay 3 pixels.
      {"unskinned at 2x", {0, 0, 200, 100}, false, false, {3, 41, 197, 97}, 192},
      {"unskinned at 1.5x", {0, 0, 200, 100}, false, false, {3, 32, 197, 97}, 144},
      {"unskinned tool window at 2x", {0, 0, 200, 100}, false, true, {3, 33, 197, 97}, 192},
  };
  for (const Case& c : cases) {
    // Skinned frames use the skin's insets, so tool and dpi only matter for the unskinned
    // DefaultClientRect.
    const Rect client = c.skinned ? SkinnedClientRect(info, c.proposed) : DefaultClientRect(c.proposed, c.tool, c.dpi);
    // Unskinned cases: 22 = 3 + 19 and 18 = 3 + 15; at 192 dpi 41 = 3 + 38, at 144 dpi 32 = 3 +
    // 29; a window smaller than its frame gets an empty client at the top-left inset.
    EXPECT_EQ(client, c.client) << c.name;
  }

  struct Limits {
    const char* name;
    // Fields in order: skinned, tool window, minimized, rolled up, own minimum width and height,
    // then an optional dpi.
    FrameSizeRules rules;
    int width;
    int height;
  } limits[] = {
      {"tool main window", {true, false, false, false, 0, 0}, 162, 29},
      {"own minimum above the frame", {true, false, false, false, 300, 200}, 300, 200},
      {"own minimum below the frame", {true, false, false, false, 100, 10}, 162, 29},
      {"minimized ignores the own minimum", {true, false, true, false, 300, 200}, 162, 29},
      {"rolled up keeps the width rule only", {true, false, false, true, 300, 200}, 300, 29},
      {"unskinned", {false, false, false, false, 0, 0}, 120, 25},
      {"unskinned tool window", {false, true, false, false, 0, 0}, 120, 21},
      {"unskinned own minimum", {false, false, false, false, 150, 60}, 150, 60},
      {"unskinned at 2x", {false, false, false, false, 0, 0, 192}, 120, 44},
  };
  // Skinned frames need at least 162 x 29, where 29 = 24 + 5 with no client height; unskinned ones
  // need 120 wide and 25 = 3 + 19 + 3 high, or 21 for a tool window.
  for (const Limits& l : limits) {
    EXPECT_EQ(MinFrameWidth(info, l.rules), l.width) << l.name;
    EXPECT_EQ(MinFrameHeight(info, l.rules), l.height) << l.name;
  }
}

// One probe point and the hit code SkinHitTest or DefaultHitTest must answer for it.
struct HitCase {
  const char* name;
  Point p;
  int code;
};

void ExpectHits(const FrameSkinInfo& info, const FrameGeometry& g, const FrameShapeTest& shape,
                const FrameHitState& state, std::initializer_list<HitCase> cases) {
  for (const HitCase& c : cases) {
    // The message names the failing case and its point, because one call checks many points.
    EXPECT_EQ(SkinHitTest(info, g, shape, c.p, state), c.code) << c.name << " at " << c.p.x << "," << c.p.y;
  }
}

// The tool's main window is not sizeable: caption, objects and client only.
TEST(SkinHitTest, FixedFrameAnswersCaptionObjectOrClient) {
  const FrameSkinInfo info = frame_test::ToolSkinInfo();
  const FrameGeometry g = CalcFrameGeometry(info, 633, 527);
  // The caption's placed rectangle; its left and top edges belong to it, its right edge does not.
  const std::vector<Rect> captions{{24, 3, 560, 21}};
  FrameHitState state;
  state.captionRects = captions;
  // An empty shape test means no mask, so only the rectangles and the border rule decide.
  ExpectHits(info, g, {}, state,
             {{"caption", {300, 10}, kHtCaption},
              {"caption's left edge", {24, 3}, kHtCaption},
              {"caption's right edge is outside", {560, 10}, kHtObject},
              {"close button", {615, 10}, kHtObject},
              {"system-menu button", {10, 10}, kHtObject},
              {"top-left corner", {0, 0}, kHtObject},
              {"left border", {1, 200}, kHtObject},
              {"bottom-right corner", {632, 526}, kHtObject},
              {"client's top-left", {5, 24}, kHtClient},
              {"client's last pixel", {627, 521}, kHtClient},
              {"below the client", {300, 522}, kHtObject}});
}

TEST(SkinHitTest, SizeableFrameWithoutMaskBordersAndCorners) {
  const FrameSkinInfo info = frame_test::ToolSkinInfo();
  // A 400 x 300 window, so the sizing bands can be probed near each edge.
  const FrameGeometry g = CalcFrameGeometry(info, 400, 300);
  const std::vector<Rect> captions{{24, 3, 327, 21}};
  FrameHitState state;
  state.sizeable = true;
  // Points in the caption rectangle but within the border band give sizing codes.
  state.captionRects = captions;
  // borderwidth 3: a point is near the edge when one of its probes 3 pixels away is outside.
  ExpectHits(info, g, {}, state,
             {{"2 inside the left edge", {2, 150}, kHtLeft},
              {"4 inside the left edge", {4, 150}, kHtObject},
              {"2 inside the left edge, in the client height", {2, 100}, kHtLeft},
              {"right edge", {398, 150}, kHtRight},
              {"4 inside the right edge is plain", {396, 150}, kHtObject},
              {"top edge", {100, 1}, kHtTop},
              {"top edge over the caption", {100, 2}, kHtTop},
              {"bottom edge", {100, 298}, kHtBottom},
              {"top-left corner", {0, 0}, kHtTopLeft},
              {"left edge above the left-top hit point", {1, 9}, kHtTopLeft},
              {"top-right corner", {399, 0}, kHtTopRight},
              {"bottom-left corner", {0, 299}, kHtBottomLeft},
              {"bottom-right corner", {399, 299}, kHtBottomRight},
              {"caption away from the edges", {100, 10}, kHtCaption},
              {"client", {200, 150}, kHtClient}});

  // A lit object wins over the border; maximized frames have no sizing codes; rolled-up and
  // minimized frames only caption and object.
  FrameHitState hot = state;
  // A lit object under the pointer takes the border's place, yet a point in the client stays
  // client.
  hot.hotObject = true;
  EXPECT_EQ(SkinHitTest(info, g, {}, {2, 150}, hot), kHtObject);
  EXPECT_EQ(SkinHitTest(info, g, {}, {200, 150}, hot), kHtClient);
  // During a size or move the border code returns, even with a hot object.
  hot.inSizeMove = true;
  EXPECT_EQ(SkinHitTest(info, g, {}, {2, 150}, hot), kHtLeft);
  FrameHitState maximized = state;
  // Maximized frames keep the caption, but borders and corners become plain objects.
  maximized.maximized = true;
  ExpectHits(info, g, {}, maximized,
             {{"left edge", {1, 150}, kHtObject}, {"corner", {0, 0}, kHtObject}, {"caption", {100, 10}, kHtCaption}});
  FrameHitState rolled = state;
  // Rolled up or minimized, even the former client area answers as an object.
  rolled.rolledUpOrMinimized = true;
  ExpectHits(info, g, {}, rolled,
             {{"caption", {100, 10}, kHtCaption}, {"client", {200, 150}, kHtObject}, {"corner", {0, 0}, kHtObject}});
}

TEST(SkinHitTest, SizeableFrameWithMaskFollowsTheShape) {
  skin::TbsSkinData data;
  frame_test::FillTestSkin(data, false, true);
  const FrameSkinInfo info = FrameSkinInfoOf(data);
  const FrameGeometry g = CalcFrameGeometry(info, 400, 300);
  FrameShape shape;
  // Build yields a value only when the mask fits the geometry, and the hit test relies on it.
  ASSERT_TRUE(shape.Build(info, g, data.Mask).has_value());
  int reads = 0;
  // Counts mask reads, so the test can check how many pixels one query costs.
  const FrameShapeTest test = [&](Point p) {
    ++reads;
    return shape.Contains(p);
  };
  FrameHitState state;
  state.sizeable = true;
  const std::vector<Rect> captions{{24, 3, 327, 21}};
  state.captionRects = captions;
  // The corner codes also reach points just beside masked-out corners, where the border probes
  // land outside the shape.
  ExpectHits(info, g, test, state,
             {{"inside the mask rectangle near the top", {100, 3}, kHtCaption},
              {"left band", {2, 150}, kHtLeft},
              {"next to the masked-out top-left corner", {4, 1}, kHtTopLeft},
              {"next to the masked-out top-right corner", {395, 1}, kHtTopRight},
              {"next to the masked-out bottom-left corner", {1, 296}, kHtBottomLeft},
              {"next to the masked-out bottom-right corner", {396, 297}, kHtBottomRight},
              {"top band", {100, 1}, kHtTop},
              {"bottom band", {100, 298}, kHtBottom},
              {"right band", {398, 150}, kHtRight}});
  // With a border width of 5 the mask rectangle's left column is within reach of the edge,
  // yet a point inside the mask rectangle is never a sizing border.
  FrameSkinInfo wide = info;
  wide.borderwidth = 5;
  // Without the shape, 4 - 5 = -1 falls outside the window, so the point is a left border.
  EXPECT_EQ(SkinHitTest(wide, g, {}, {4, 150}, state), kHtLeft);
  // With the shape the same point lies inside the mask rectangle, which rules out a sizing code.
  EXPECT_EQ(SkinHitTest(wide, g, test, {4, 150}, state), kHtObject);
  // At most four mask pixels per query.
  reads = 0;
  // A point in the left band checks at most four mask pixels and at least one.
  SkinHitTest(info, g, test, {2, 150}, state);
  EXPECT_LE(reads, 4);
  EXPECT_GE(reads, 1);
}

TEST(DefaultHitTest, UnskinnedBordersCaptionAndClient) {
  // The unskinned caption rectangle; 19 below is the caption height passed to DefaultHitTest.
  const Rect caption{20, 3, 150, 19};
  FrameHitState sizeable;
  sizeable.sizeable = true;
  // Corners reach a few pixels along both edges, as at 198,2 and 2,98 in a 200 x 100 window.
  const HitCase cases[] = {{"top-left", {1, 1}, kHtTopLeft},      {"top-right", {198, 2}, kHtTopRight},
                           {"bottom-left", {2, 98}, kHtBottomLeft}, {"bottom-right", {198, 98}, kHtBottomRight},
                           {"left", {0, 50}, kHtLeft},             {"top", {50, 0}, kHtTop},
                           {"right", {198, 50}, kHtRight},         {"bottom", {50, 98}, kHtBottom},
                           {"caption", {50, 10}, kHtCaption},      {"client", {50, 50}, kHtClient},
                           {"button area", {160, 10}, kHtObject}};
  for (const HitCase& c : cases) EXPECT_EQ(DefaultHitTest(200, 100, 19, caption, c.p, sizeable), c.code) << c.name;
  FrameHitState fixed;
  // A frame that is not sizeable has no sizing codes at its edges or corners.
  EXPECT_EQ(DefaultHitTest(200, 100, 19, caption, {0, 50}, fixed), kHtObject);
  EXPECT_EQ(DefaultHitTest(200, 100, 19, caption, {1, 1}, fixed), kHtObject);
  FrameHitState hot = sizeable;
  hot.hotObject = true;
  // Unlike SkinHitTest, a hot object here turns even a client point into an object.
  EXPECT_EQ(DefaultHitTest(200, 100, 19, caption, {50, 50}, hot), kHtObject);
}

}  // namespace
}  // namespace skin
