// Records worn at a factor: which integers are lengths, how edges, looks of one image and
// places relative to skinrect round, and which factors a skin can be worn at.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "skin/data/skin_control_records.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_object_records.h"

namespace skin {
namespace {

TEST(SkinScaleFactor, IsClampedToOneToThreeAndRoundedToQuarters) {
  const struct {
    double requested, worn;
  } cases[] = {{1, 1}, {0.5, 1}, {-2, 1}, {1.1, 1}, {1.125, 1.25}, {1.2, 1.25}, {1.5, 1.5}, {1.8, 1.75},
               {2.4, 2.5}, {2.9, 3}, {3.5, 3}, {144.0 / 96, 1.5}, {120.0 / 96, 1.25}};
  for (const auto& c : cases) EXPECT_EQ(NormalizedScaleFactor(c.requested), c.worn) << c.requested;
  EXPECT_THROW(NormalizedScaleFactor(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(NormalizedScaleFactor(std::numeric_limits<double>::infinity()), std::invalid_argument);
}

std::unique_ptr<TbsSkinRecord> Create(bool object, std::string_view word) {
  if (object) return CreateSkinObjectRecord(word, "r");
  return CreateSkinControlRecord(word, "r");
}

// Every integer of every record class, read as 10 and worn at 2: lengths (offsets, widths,
// heights, sizes) double; indexes, counts and times do not. The rule goes by what the key
// names, so a key marked wrongly in its class's table shows here.
TEST(SkinScaleRecords, LengthsScaleAndIndexesCountsAndTimesDoNot) {
  auto isLength = [](std::string_view key) {
    for (std::string_view part : {"offset", "fontheight", "edgesize"}) {
      if (key.find(part) != std::string_view::npos) return true;
    }
    return false;
  };
  auto isNumber = [](std::string_view key) {
    for (std::string_view part : {"index", "countframes", "timerinterval"}) {
      if (key.find(part) != std::string_view::npos) return true;
    }
    return false;
  };
  std::vector<std::pair<bool, std::string_view>> types;
  for (std::string_view w : SkinObjectTypeWords()) types.emplace_back(true, w);
  for (std::string_view w : SkinControlTypeWords()) types.emplace_back(false, w);
  int lengths = 0, numbers = 0;
  for (const auto& [object, word] : types) {
    auto record = Create(object, word);
    std::string text = "[r]\r\n";
    for (const SkinField& f : record->Fields()) {
      if (std::holds_alternative<int>(f.value)) text += std::string(f.key) + "=10\r\n";
    }
    record->ReadFromDescription(TbsSkinDescription(text));
    record->ScaleBy(2);
    for (const SkinField& f : record->Fields()) {
      const int* v = std::get_if<int>(&f.value);
      if (v == nullptr) continue;
      SCOPED_TRACE(std::string(word) + " " + std::string(f.key));
      ASSERT_TRUE(isLength(f.key) || isNumber(f.key)) << "an integer the rule does not know";
      EXPECT_EQ(*v, isLength(f.key) ? 20 : 10);
      ++(isLength(f.key) ? lengths : numbers);
    }
  }
  EXPECT_GT(lengths, 40);
  EXPECT_GT(numbers, 10);
}

TEST(SkinScaleRecords, ColoursFlagsNamesAndWordsStay) {
  auto record = CreateSkinObjectRecord("caption", "caption");
  record->ReadFromDescription(TbsSkinDescription(
      "[caption]\r\nfontcolor=12345\r\nshadow=1\r\nfontname=Tahoma\r\nalignment=taleftjustify\r\n"
      "morphkind=mkgradient\r\nhint=Title\r\n"));
  const SkinFieldList before = record->Fields();
  record->ScaleBy(2.5);
  const SkinFieldList after = record->Fields();
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (std::holds_alternative<gdi::Rect>(before[i].value) || std::holds_alternative<gdi::Point>(before[i].value) ||
        IsSkinLength(before[i].place)) {
      continue;
    }
    EXPECT_EQ(after[i].value, before[i].value) << before[i].key;
  }
}

// Edges scale, not sizes: a rectangle's four edges are each round(edge * F).
TEST(SkinScaleRecords, RectanglesAndPointsScaleTheirEdges) {
  TbsSkinData data;
  data.LoadFormInfo(TbsSkinDescription(
      "[FORMINFO]\r\nclientrect=3,5,157,135\r\nbuttonsrect=3,0,6,2\r\nlefttoppoint=34,26\r\n"
      "rightbottompoint=151,131\r\nborderwidth=3\r\nbuttonsoffset=1\r\nbgpictureindex=2\r\n"));
  const SkinFieldList form = data.FormInfoFields();
  ScaleSkinKeys<TbsSkinData>(data, TbsSkinData::FormInfoKeys(), SkinFieldScaling(1.25, form));
  EXPECT_EQ(data.buttonsrect, (gdi::Rect{4, 0, 8, 3}));  // 3.75, 0, 7.5, 2.5
  EXPECT_EQ(data.clientrect, (gdi::Rect{4, 6, 196, 169}));
  EXPECT_EQ(data.lefttoppoint, (gdi::Point{43, 33}));  // 42.5, 32.5
  EXPECT_EQ(data.borderwidth, 4);
  EXPECT_EQ(data.buttonsoffset, 1);
  EXPECT_EQ(data.bgpictureindex, 2);
}

// The looks of one image (normal, hot, pressed, inactive, disabled) get one size, the smallest
// any of them scales to, each keeping its own left and top edge, so none reaches into the
// next: here four pictures of 14 x 14 side by side at 1.25 (edges 0, 18, 35, 53, 70; rows
// 24 .. 38 -> 30 .. 48).
TEST(SkinScaleRecords, LooksOfOneImageShareTheSmallestSizeInPlace) {
  auto record = CreateSkinObjectRecord("stdbutton", "close");
  record->ReadFromDescription(TbsSkinDescription(
      "[close]\r\nskinrect=0,24,14,38\r\nactiveskinrect=14,24,28,38\r\ndownrect=28,24,42,38\r\n"
      "inactiveskinrect=42,24,56,38\r\nrestorerect=0,0,0,0\r\n"));
  record->ScaleBy(1.25);
  auto& b = dynamic_cast<TbsDataSkinStdButton&>(*record);
  EXPECT_EQ(b.skinrect, (gdi::Rect{0, 30, 17, 48}));
  EXPECT_EQ(b.activeskinrect, (gdi::Rect{18, 30, 35, 48}));
  EXPECT_EQ(b.downrect, (gdi::Rect{35, 30, 52, 48}));
  EXPECT_EQ(b.inactiveskinrect, (gdi::Rect{53, 30, 70, 48}));
  EXPECT_EQ(b.restorerect, gdi::Rect{});  // a look the skin leaves out stays out
}

// Places relative to skinrect follow the image's own mapping round(p * S / w): a one-pixel
// border keeps a pixel, the far edge lands on the scaled size, unused points stay 0, and a
// state picture of another key (the scroll bar's hot up button) takes its button's size.
TEST(SkinScaleRecords, PlacesRelativeToTheImageFollowItsMapping) {
  auto record = CreateSkinControlRecord("scrollbar", "sb");
  record->ReadFromDescription(TbsSkinDescription(
      "[sb]\r\nskinrect=3,0,23,16\r\nlefttoppoint=1,0\r\nrighttoppoint=19,0\r\nleftbottompoint=0,0\r\n"
      "rightbottompoint=20,16\r\nclientrect=1,1,19,15\r\nupbuttonrect=0,0,5,16\r\n"
      "activeupbuttonrect=30,0,35,16\r\ndownupbuttonrect=35,0,40,16\r\n"));
  record->ScaleBy(1.25);
  auto& s = dynamic_cast<TbsDataSkinScrollBarControl&>(*record);
  // skinrect: 3.75 .. 28.75 -> 4 .. 29, 25 wide; 0 .. 16 -> 0 .. 20.
  EXPECT_EQ(s.skinrect, (gdi::Rect{4, 0, 29, 20}));
  EXPECT_EQ(s.lefttoppoint, (gdi::Point{1, 0}));       // 1.25
  EXPECT_EQ(s.righttoppoint, (gdi::Point{24, 0}));     // 23.75
  EXPECT_EQ(s.leftbottompoint, (gdi::Point{0, 0}));
  EXPECT_EQ(s.rightbottompoint, (gdi::Point{25, 20}));  // the far corner
  EXPECT_EQ(s.clientrect, (gdi::Rect{1, 1, 24, 19}));
  // The up button: 0 .. 6 (6.25) relative; its looks 37.5 .. 43.75 and 43.75 .. 50 -> 6 wide.
  EXPECT_EQ(s.upbuttonrect, (gdi::Rect{0, 0, 6, 20}));
  EXPECT_EQ(s.activeupbuttonrect, (gdi::Rect{38, 0, 44, 20}));
  EXPECT_EQ(s.downupbuttonrect, (gdi::Rect{44, 0, 50, 20}));
}

}  // namespace
}  // namespace skin
