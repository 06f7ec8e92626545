// The record classes of both lists: type words, key tables, defaults and special rules.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "skin/data/skin_control_records.h"
#include "skin/data/skin_object_records.h"
#include "skin/data/skin_values.h"
#include "skin/data/skin_window_records.h"

namespace skin {
namespace {

// Builds a record through the object or the control factory, as the flag selects, and moves the
// name into it.
std::unique_ptr<TbsSkinRecord> Create(bool object, std::string_view word, std::string name) {
  if (object) return CreateSkinObjectRecord(word, std::move(name));
  return CreateSkinControlRecord(word, std::move(name));
}

// Each type word must select exactly its class, with its letter case as given.
TEST(SkinRecords, TypeWordsSelectTheirClassesExactly) {
  struct Case {
    bool object;
    const char* word;
    const char* className;
  } cases[] = {
      {true, "menuitem", "TbsDataSkinMenuItem"},
      {true, "mainmenubaritem", "TbsDataSkinMainMenuBarItem"},
      {true, "stdbutton", "TbsDataSkinStdButton"},
      {true, "mainmenubarbutton", "TbsDataSkinMainMenuBarButton"},
      {true, "button", "TbsDataSkinButton"},
      {true, "caption", "TbsDataSkinCaption"},
      {true, "animate", "TbsDataSkinAnimate"},
      {true, "userobject", "TbsDataUserObject"},
      {false, "panel", "TbsDataSkinPanelControl"},
      {false, "menubutton", "TbsDataSkinMenuButtonControl"},
      {false, "scrollbar", "TbsDataSkinScrollBarControl"},
      {false, "listview", "TbsDataSkinListView"},
      {false, "memo", "TbsDataSkinMemoControl"},
      {false, "checklistbox", "TbsDataSkinCheckListBox"},
  };
  for (const Case& c : cases) {
    auto record = Create(c.object, c.word, "n");
    ASSERT_NE(record, nullptr) << c.word;
    EXPECT_EQ(record->ClassName(), c.className);
    EXPECT_EQ(record->RecordName, "n");
  }
  // Matching is exact: a different case, a trailing space or an empty word gives nullptr.
  for (const char* bad : {"Button", "stdButton", "", "edit ", "unknown"}) {
    EXPECT_EQ(CreateSkinObjectRecord(bad, "n"), nullptr) << bad;
  }
  EXPECT_EQ(CreateSkinControlRecord("Panel", "n"), nullptr);
  // There are 28 control words and 8 object words, so the cases above list every object word.
  EXPECT_EQ(SkinControlTypeWords().size(), 28u);
  EXPECT_EQ(SkinObjectTypeWords().size(), 8u);
  // The parent classes are real C++ bases, so controls can test what they were given.
  auto menuButton = CreateSkinControlRecord("menubutton", "m");
  // menubutton derives from both the button and the custom control classes, while listview does
  // not derive from the custom control class.
  EXPECT_NE(dynamic_cast<TbsDataSkinButtonControl*>(menuButton.get()), nullptr);
  EXPECT_NE(dynamic_cast<TbsDataSkinCustomControl*>(menuButton.get()), nullptr);
  auto memo = CreateSkinControlRecord("memo", "m");
  EXPECT_NE(dynamic_cast<TbsDataSkinEditControl*>(memo.get()), nullptr);
  auto barButton = CreateSkinObjectRecord("mainmenubarbutton", "b");
  EXPECT_NE(dynamic_cast<TbsDataSkinStdButton*>(barButton.get()), nullptr);
  auto listView = CreateSkinControlRecord("listview", "l");
  EXPECT_EQ(dynamic_cast<TbsDataSkinCustomControl*>(listView.get()), nullptr);
}

// A value of the field's form unlike its default, as a description holds it (n makes each
// field's value its own).
std::string ValueUnlikeDefault(const SkinValue& value, int n) {
  // Rectangles, points and strings are built from n so that each field gets its own value;
  // integers, colours and any other alternative fall through to 100 + n.
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, gdi::Rect>) return SkinRectText({n, n + 1, n + 2, n + 3});
        if constexpr (std::is_same_v<T, gdi::Point>) return SkinPointText({n, n + 1});
        if constexpr (std::is_same_v<T, bool>) return "1";
        if constexpr (std::is_same_v<T, std::string>) return "text" + std::to_string(n);
        if constexpr (std::is_same_v<T, TFontStyles>) return "fsitalic";
        if constexpr (std::is_same_v<T, TAlignment>) return "taleftjustify";
        if constexpr (std::is_same_v<T, TbsSkinMorphKind>) return "mkpush";
        if constexpr (std::is_same_v<T, TbsSkinInactiveEffect>) return "ienoise";
        if constexpr (std::is_same_v<T, TbsSkinCommand>) return "cmrollup";
        return std::to_string(100 + n);
      },
      value);
}

// Gives every key of a fresh record from make() a value unlike its default, reads that, writes
// the record, and reads the written section into another: both have the same keys and values,
// and each value is the one the section gave (unless overridesSection: the class sets some
// fields itself after reading). The record reads the section named `section`.
template <class Make>
void ExpectWriteReadRoundTrip(Make make, std::string_view section, bool overridesSection) {
  SkinFieldList defaults = make()->Fields();
  TbsSkinDescription d;
  int n = 1;
  // The section receives one key per default field, numbered in field order.
  for (const SkinField& f : defaults) d.WriteString(section, f.key, ValueUnlikeDefault(f.value, n++));
  auto first = make();
  first->ReadFromDescription(d);
  TbsSkinDescription written;
  first->WriteToDescription(written);
  auto second = make();
  second->ReadFromDescription(written);
  SkinFieldList f1 = first->Fields();
  SkinFieldList f2 = second->Fields();
  // Reading must neither add fields nor drop them.
  ASSERT_EQ(f1.size(), defaults.size());
  ASSERT_EQ(f2.size(), defaults.size());
  for (std::size_t i = 0; i < f1.size(); ++i) {
    EXPECT_EQ(f1[i].key, f2[i].key);
    EXPECT_EQ(f1[i].value, f2[i].value) << f1[i].key;
    // Each value must differ from its default, which shows that the key was really read; this is
    // skipped for classes that set fields themselves after reading.
    if (!overridesSection) {
      EXPECT_NE(f1[i].value, defaults[i].value) << f1[i].key;
    }
  }
}

// For every class: a fresh record equals one read from a missing section, the parent's keys come
// first, no key repeats, and writing then reading gives the same values.
TEST(SkinRecords, CreationDefaultsEqualReadDefaultsAndWriteReadRoundTrips) {
  // An empty description makes every section missing, so reading must leave each field at its
  // creation default.
  TbsSkinDescription empty;
  for (bool object : {true, false}) {
    auto words = object ? SkinObjectTypeWords() : SkinControlTypeWords();
    for (std::string_view word : words) {
      SCOPED_TRACE(std::string(word));
      auto fresh = Create(object, word, "sec");
      auto read = Create(object, word, "sec");
      read->ReadFromDescription(empty);
      SkinFieldList a = fresh->Fields();
      SkinFieldList b = read->Fields();
      ASSERT_EQ(a.size(), b.size());
      std::set<std::string> keys;
      for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].value, b[i].value) << a[i].key;
        // Keys are lower-cased before insertion, so two keys that differ only in case count as a
        // repeat.
        EXPECT_TRUE(keys.insert(TbsSkinDescription::Lower(a[i].key)).second) << "repeated key " << a[i].key;
      }
      // userobject is left out of this check; it keeps only one field (see
      // ClassRulesThatOverrideTheSection).
      if (word != "userobject") {
        // The parent's keys come first: "hint" for objects and "pictureindex" for controls.
        EXPECT_EQ(a.front().key, object ? "hint" : "pictureindex");
      }
      ExpectWriteReadRoundTrip([&] { return Create(object, word, "sec"); }, "sec",
                               word == "animate" || word == "updown");
    }
  }
}

// The two framework windows read fixed sections; their frame keys come first, their stretch
// keys last, and their sections survive a write and a read.
TEST(SkinRecords, WindowRecordsKeepTheirKeyOrderAndRoundTrip) {
  struct Case {
    std::function<std::unique_ptr<TbsSkinRecord>()> make;
    std::string_view section;
    std::vector<std::string_view> keys;
  } cases[] = {
      {[] { return std::make_unique<TbsDataSkinPopupWindow>(); },
       "POPUPWINDOW",
       {"windowpictureindex", "maskpictureindex", "lefttoppoint", "righttoppoint", "leftbottompoint",
        "rightbottompoint", "itemsrect", "scrollmarkercolor", "scrollmarkeractivecolor", "leftstretch",
        "rightstretch", "topstretch", "bottomstretch"}},
      {[] { return std::make_unique<TbsDataSkinHintWindow>(); },
       "HINTWINDOW",
       {"windowpictureindex", "maskpictureindex", "lefttoppoint", "righttoppoint", "leftbottompoint",
        "rightbottompoint", "clientrect", "fontname", "fontheight", "fontstyle", "fontcolor", "leftstretch",
        "rightstretch", "topstretch", "bottomstretch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section));
    // Window records take their fixed section name as RecordName without being given one.
    EXPECT_EQ(c.make()->RecordName, c.section);
    std::vector<std::string_view> keys;
    for (const SkinField& f : c.make()->Fields()) keys.push_back(f.key);
    // The key order is compared exactly, frame keys first and stretch keys last.
    EXPECT_EQ(keys, c.keys);
    ExpectWriteReadRoundTrip(c.make, c.section, false);
  }
}

TEST(SkinRecords, ClassRulesThatOverrideTheSection) {
  TbsSkinDescription d(
      "[anim]\r\nmorphing=1\r\ncountframes=4\r\n"
      "[user]\r\nhint=hello\r\nskinrect=1,2,3,4\r\nactivepictureindex=2\r\n"
      "[vupdown]\r\nlefttoppoint=3,3\r\nrightbottompoint=4,4\r\nclientrect=1,1,5,5\r\nupbuttonrect=0,0,9,"
      "9\r\n"
      "[stdlabel]\r\nfontcolor=5\r\n"
      "[listbox]\r\nhscrollbarname=myscroll\r\n");
  TbsDataSkinAnimate anim("anim");
  anim.ReadFromDescription(d);
  // morphing is forced off even though the section sets it, countframes is read, and timerinterval
  // keeps 50 when it is absent.
  EXPECT_FALSE(anim.morphing);
  EXPECT_EQ(anim.countframes, 4);
  EXPECT_EQ(anim.timerinterval, 50);

  TbsDataUserObject user("user");
  user.ReadFromDescription(d);
  // A user object keeps only skinrect; hint and activepictureindex stay at their defaults although
  // the section gives them.
  EXPECT_EQ(user.skinrect, (gdi::Rect{1, 2, 3, 4}));
  EXPECT_EQ(user.hint, "");
  EXPECT_EQ(user.activepictureindex, -1);
  ASSERT_EQ(user.Fields().size(), 1u);

  TbsDataSkinUpDownControl updown("vupdown");
  updown.ReadFromDescription(d);
  // The points and clientrect go back to zero after reading, while upbuttonrect keeps its value.
  EXPECT_EQ(updown.lefttoppoint, gdi::Point{});
  EXPECT_EQ(updown.rightbottompoint, gdi::Point{});
  EXPECT_EQ(updown.clientrect, gdi::Rect{});
  EXPECT_EQ(updown.upbuttonrect, (gdi::Rect{0, 0, 9, 9}));

  TbsDataSkinStdLabelControl stdlabel("stdlabel");
  stdlabel.ReadFromDescription(d);
  // An absent activefontcolor keeps its default, and fontcolor is read.
  EXPECT_EQ(stdlabel.activefontcolor, 16711680u);
  EXPECT_EQ(stdlabel.fontcolor, 5u);

  TbsDataSkinListBox listbox("listbox");
  listbox.ReadFromDescription(d);
  // Scroll bar names that are absent keep their defaults.
  EXPECT_EQ(listbox.vscrollbarname, "vscrollbar");
  EXPECT_EQ(listbox.hscrollbarname, "myscroll");
  EXPECT_EQ(listbox.bothhscrollbarname, "bothhscrollbar");
}

TEST(SkinRecords, MalformedRectangleAbortsTheRead) {
  TbsSkinDescription d("[b]\r\nactiveskinrect=1,2\r\n");
  TbsDataSkinButtonControl button("b");
  // A two-field rectangle throws a convert error out of ReadFromDescription.
  EXPECT_THROW(button.ReadFromDescription(d), ESkinConvertError);
}

}  // namespace
}  // namespace skin
