/*
 * Exercises SetPropertyValue and GetPropertyValue on a TTestForm through property paths. The first
 * test shows that names match without case, that a dotted path reaches into an owned object, and
 * that properties published by TTestWidget and TComponent are reachable from the form. The second
 * test feeds a table of writes that must each throw EPropertyError, then checks that the Buddy
 * reference takes a widget or null.
 */
#include "platform/classlib/property_access.h"

#include <gtest/gtest.h>

#include "platform/classlib/exceptions.h"
#include "tests/platform/classlib/test_classes.h"

namespace classlib_test {
namespace {

TEST(PropertyAccessTest, SetsAndReadsByNameIncludingNestedAndInherited) {
  TTestForm form(nullptr);
  SetPropertyValue(form, "caption", std::string("Albumora"));  // names match without case
  SetPropertyValue(form, "Font.Height", std::int64_t(14));
  SetPropertyValue(form, "Alignment", std::int64_t(taCenter));
  // 0b1001 has bits 0 and 3 set, the ordinals of biSystemMenu and biRollUp in BorderIconInfo,
  // which is the set checked below.
  SetPropertyValue(form, "BorderIcons", std::int64_t(0b1001));
  SetPropertyValue(form, "Name", std::string("Form1"));  // published by TComponent
  EXPECT_EQ(form.caption, "Albumora");
  EXPECT_EQ(form.font.Height(), 14);
  EXPECT_EQ(form.alignment, taCenter);
  EXPECT_EQ(form.borderIcons, (TSet<TTestBorderIcon>{biSystemMenu, biRollUp}));
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(std::get<std::string>(GetPropertyValue(form, "Font.Name")), "MS Sans Serif");
  // Color was never written, so this reads the widget's clWindow default, returned as the int64
  // alternative.
  EXPECT_EQ(std::get<std::int64_t>(GetPropertyValue(form, "Color")), clWindow);
}

TEST(PropertyAccessTest, RefusesWhatALayoutWouldRefuse) {
  TTestForm form(nullptr);
  TTestForm other(nullptr);
  TComponent plain(nullptr);
  struct Case {
    const char* path;
    PropertyValue value;
  };
  // Small is an std::int8_t, so 200 exceeds 127. Alignment knows only 0 to 2. BorderIcons has four
  // members, bits 0 to 3, so bit 9 names none. Buddy is registered as Reference<TTestWidget>, so a
  // plain TComponent is refused.
  const Case cases[] = {
      {"Colour", std::int64_t(1)},                       // unknown
      {"Caption.Length", std::int64_t(1)},               // not an object
      {"Left", std::string("10")},                       // wrong kind
      {"Small", std::int64_t(200)},                      // out of the int8 range
      {"Alignment", std::int64_t(7)},                    // no such word
      {"BorderIcons", std::int64_t(1) << 9},             // no such member
      {"Font", std::string("Arial")},                    // an object
      {"Columns", std::int64_t(0)},                      // a collection
      {"Buddy", static_cast<TComponent*>(&plain)},       // not a TTestWidget
  };
  for (const Case& c : cases) {
    // Streaming the path names the failing case in the test output.
    EXPECT_THROW(SetPropertyValue(form, c.path, c.value), EPropertyError) << c.path;
  }
  // A TTestForm is a TTestWidget, so it passes the reference's type check. The null write below
  // clears the pointer.
  SetPropertyValue(form, "Buddy", static_cast<TComponent*>(&other));
  EXPECT_EQ(form.buddy, &other);
  SetPropertyValue(form, "Buddy", static_cast<TComponent*>(nullptr));
  EXPECT_EQ(form.buddy, nullptr);
}

}  // namespace
}  // namespace classlib_test
