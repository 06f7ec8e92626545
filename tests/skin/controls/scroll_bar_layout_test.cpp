// The scroll bar's layout rules as tables: where the buttons, the track and the thumb lie for
// unskinned and skinned bars of several sizes and ranges (a track too short for its thumb
// included), how a position is clamped, and which position a dragged thumb offset gives.
#include <gtest/gtest.h>

#include "skin/controls/scroll_bar_layout.h"

namespace skin {
namespace {

struct LayoutCase {
  const char* name;
  bool horizontal;
  int width, height;
  ScrollBarRange range;
  int bothMarker;
  bool skinned;
  Rect track, thumb, up, down;
};

// The shipped skin's "hscrollbar" and "vscrollbar" records, in their own coordinates.
const ScrollBarSkinGeometry kHSkin{{17, 0, 51, 17}, {51, 0, 68, 17}, {0, 0, 17, 17}, 68, 17, {46, 8}, {0, 0}, 18, 17};
const ScrollBarSkinGeometry kVSkin{{0, 17, 16, 51}, {0, 51, 17, 68}, {0, 0, 17, 17}, 17, 68, {0, 0}, {8, 48}, 17, 18};

class ScrollBarLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScrollBarLayoutTable, PartsWhereTheRulesPutThem) {
  const LayoutCase& c = GetParam();
  ScrollBarLayoutInput in;
  in.horizontal = c.horizontal;
  in.width = c.width;
  in.height = c.height;
  in.range = c.range;
  in.bothMarkerWidth = c.bothMarker;
  in.skin = c.skinned ? (c.horizontal ? &kHSkin : &kVSkin) : nullptr;
  const ScrollBarLayout l = CalcScrollBarLayout(in);
  EXPECT_EQ(l.trackRect, c.track);
  EXPECT_EQ(l.parts[0], c.thumb);
  EXPECT_EQ(l.parts[1], c.up);
  EXPECT_EQ(l.parts[2], c.down);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarLayoutTable,
    ::testing::Values(
        // 200 x 19, 0..100, no page: travel 25..175, the thumb 16 long around 25 + 150 * f.
        LayoutCase{"HorizontalMiddle", true, 200, 19, {0, 100, 0, 50}, 0, false,
                   {17, 1, 183, 18}, {92, 1, 108, 18}, {183, 1, 199, 18}, {1, 1, 17, 18}},
        LayoutCase{"HorizontalStart", true, 200, 19, {0, 100, 0, 0}, 0, false,
                   {17, 1, 183, 18}, {17, 1, 33, 18}, {183, 1, 199, 18}, {1, 1, 17, 18}},
        LayoutCase{"HorizontalEnd", true, 200, 19, {0, 100, 0, 100}, 0, false,
                   {17, 1, 183, 18}, {167, 1, 183, 18}, {183, 1, 199, 18}, {1, 1, 17, 18}},
        // Min = Max: the thumb stands at the start.
        LayoutCase{"EmptyRange", true, 200, 19, {5, 5, 0, 5}, 0, false,
                   {17, 1, 183, 18}, {17, 1, 33, 18}, {183, 1, 199, 18}, {1, 1, 17, 18}},
        // Both: the right 19 pixels are left to a vertical bar.
        LayoutCase{"HorizontalBoth", true, 200, 19, {0, 100, 0, 100}, 19, false,
                   {17, 1, 164, 18}, {148, 1, 164, 18}, {164, 1, 180, 18}, {1, 1, 17, 18}},
        // Page 25 of 100 on a 162-pixel track: 40.5 rounds to the even 40.
        LayoutCase{"PageHalfToEven", true, 196, 19, {0, 99, 25, 0}, 0, false,
                   {17, 1, 179, 18}, {17, 1, 57, 18}, {179, 1, 195, 18}, {1, 1, 17, 18}},
        // Vertical with page 10 of 100: 16.6 rounds to 17 (drawn 16 long: twice its half).
        LayoutCase{"VerticalPage", false, 19, 200, {0, 99, 10, 45}, 0, false,
                   {1, 17, 18, 183}, {1, 92, 18, 108}, {1, 183, 18, 199}, {1, 1, 18, 17}},
        // A page at least as large as the range: the thumb fills the track, never more.
        LayoutCase{"HorizontalPageBeyondRange", true, 200, 19, {0, 9, 20, 0}, 0, false,
                   {17, 1, 183, 18}, {17, 1, 183, 18}, {183, 1, 199, 18}, {1, 1, 17, 18}},
        LayoutCase{"VerticalPageBeyondRange", false, 19, 200, {0, 9, 10, 0}, 0, false,
                   {1, 17, 18, 183}, {1, 17, 18, 183}, {1, 183, 18, 199}, {1, 1, 18, 17}},
        // A 6-pixel track cannot hold a 16-pixel thumb: no thumb, the buttons stay clickable.
        LayoutCase{"TrackTooShort", true, 40, 19, {0, 100, 0, 50}, 0, false,
                   {17, 1, 23, 18}, {0, 0, 0, 0}, {23, 1, 39, 18}, {1, 1, 17, 18}},
        LayoutCase{"TrackTooShortVertical", false, 19, 30, {0, 100, 0, 0}, 0, false,
                   {1, 17, 18, 13}, {0, 0, 0, 0}, {1, 13, 18, 29}, {1, 1, 18, 17}},
        // Skinned: the track grows with the bar; the up button moves with the right end.
        LayoutCase{"SkinnedHorizontal", true, 200, 17, {0, 100, 0, 50}, 0, true,
                   {17, 0, 183, 17}, {91, 0, 109, 17}, {183, 0, 200, 17}, {0, 0, 17, 17}},
        LayoutCase{"SkinnedVertical", false, 17, 150, {0, 100, 0, 0}, 0, true,
                   {0, 17, 16, 133}, {0, 17, 17, 35}, {0, 133, 17, 150}, {0, 0, 17, 17}},
        // A skinned thumb with a page is at least the picture's length.
        LayoutCase{"SkinnedVerticalPage", false, 17, 150, {0, 99, 50, 50}, 0, true,
                   {0, 17, 16, 133}, {0, 75, 17, 133}, {0, 133, 17, 150}, {0, 0, 17, 17}},
        LayoutCase{"SkinnedTooShort", true, 40, 17, {0, 100, 0, 0}, 0, true,
                   {17, 0, 23, 17}, {0, 0, 0, 0}, {23, 0, 40, 17}, {0, 0, 17, 17}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(ScrollBarPosition, ClampedToTheRange) {
  struct Case {
    ScrollBarRange range;
    int value, expected;
  };
  const Case cases[] = {
      {{0, 100, 0, 0}, 150, 100}, {{0, 100, 10, 0}, 150, 91}, {{0, 100, 10, 0}, 91, 91},
      {{0, 100, 0, 0}, -3, 0},    {{10, 20, 0, 0}, 5, 10},    {{5, 5, 0, 5}, 9, 5},
      // A page larger than the range leaves only Min.
      {{0, 5, 10, 0}, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampScrollPosition(c.range, c.value), c.expected)
        << c.range.min << ".." << c.range.max << " page " << c.range.pageSize << " value " << c.value;
  }
}

TEST(ScrollBarPosition, FromThumbOffset) {
  ScrollBarLayoutInput in;
  in.width = 200;
  in.height = 19;
  in.range = {0, 100, 0, 0};
  const ScrollBarLayout plain = CalcScrollBarLayout(in);  // travel 150
  in.range = {0, 99, 10, 0};
  const ScrollBarLayout paged = CalcScrollBarLayout(in);  // travel 150, span 90
  struct Case {
    const ScrollBarLayout* layout;
    ScrollBarRange range;
    int offset, expected;
  };
  const Case cases[] = {
      {&plain, {0, 100, 0, 0}, 75, 50},  {&plain, {0, 100, 0, 0}, -10, 0}, {&plain, {0, 100, 0, 0}, 400, 100},
      {&plain, {0, 100, 0, 0}, 3, 2},    {&paged, {0, 99, 10, 0}, 75, 45}, {&paged, {0, 99, 10, 0}, 150, 90},
      {&plain, {20, 120, 0, 0}, 75, 70},
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollPositionFromOffset(*c.layout, c.range, c.offset), c.expected) << c.offset;

  in.width = 40;  // no travel at all
  EXPECT_EQ(ScrollPositionFromOffset(CalcScrollBarLayout(in), {0, 100, 0, 0}, 10), 0);
}

TEST(ScrollBarPosition, RoundsHalvesToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.6, 3}, {-0.5, 0}, {-1.5, -2}, {3.49, 3}};
  for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

}  // namespace
}  // namespace skin
