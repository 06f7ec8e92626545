/*
 * Checks that the layout writer and reader agree. A layout is read into one test form, written
 * out, read into a second form and written again, and the two writings must match. The second form
 * must then hold every property kind from the source, and quoted strings are checked for the
 * escapes the reader relies on.
 */
#include "platform/classlib/layout_writer.h"

#include <gtest/gtest.h>

#include "platform/classlib/layout_reader.h"
#include "platform/classlib/menus.h"
#include "tests/platform/classlib/test_classes.h"

namespace classlib_test {
namespace {

// The source covers each value kind the reader takes: integers, quoted strings with non-ASCII text
// and escapes, a hex number, an enum, sets, a dotted sub-property, a binary block in braces, a
// string list in parentheses, and a collection in angle brackets. Buddy and the collection's
// Target name Button before Button's own object appears, so references must resolve after the
// whole text is read.
const char* kLayout = R"(
object Form1: TTestForm
  Left = 403
  Caption = "Albumora   [Tessaly]"
  object Group: TTestWidget
    Caption = "获取QQ相册的信息"
    Color = 0x123456
    Alignment = taRightJustify
    BorderIcons = [biMinimize, biRollUp]
    Font.Name = "Arial"
    Font.Style = [fsBold]
    Data = {00FF10}
    Lines = ("a\"b" "c\\d")
    Columns = < item Caption = "相册名字" Width = 102 Target = Button end >
    Buddy = Button
    object Button: TTestWidget
      Caption = "tab\there\nnew line \x01"
      Visible = False
      Small = -3
    end
  end
  object PopupMenu1: TPopupMenu
    object N1: TMenuItem
      Caption = "下载相册"
    end
  end
end
)";

TEST(LayoutWriterTest, WrittenLayoutReadsBackToTheSameComponents) {
  RegisterTestClasses();
  TTestForm first(nullptr);
  LayoutReader::ReadInto(first, kLayout);
  std::string written = WriteLayout(first);

  TTestForm second(nullptr);
  LayoutReader::ReadInto(second, written, "written");
  // The second writing is compared with the first, not with kLayout, because the writer's text may
  // differ in form from the hand-written source; what must hold is that one round trip changes
  // nothing more.
  EXPECT_EQ(WriteLayout(second), written);

  auto* group = dynamic_cast<TTestWidget*>(second.FindComponent("Group"));
  auto* button = dynamic_cast<TTestWidget*>(second.FindComponent("Button"));
  ASSERT_NE(group, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(second.Name(), "Form1");
  EXPECT_EQ(second.left, 403);
  EXPECT_EQ(group->caption, "获取QQ相册的信息");
  EXPECT_EQ(group->color, 0x123456);
  EXPECT_EQ(group->alignment, taRightJustify);
  EXPECT_EQ(group->borderIcons, (TSet<TTestBorderIcon>{biMinimize, biRollUp}));
  EXPECT_EQ(group->font.Style(), (TFontStyles{fsBold}));
  EXPECT_EQ(group->data, (Bytes{0x00, 0xFF, 0x10}));
  EXPECT_EQ(group->lines, (std::vector<std::string>{"a\"b", "c\\d"}));
  ASSERT_EQ(group->columns.Count(), 1);
  // Both references must point at the Button inside the second form.
  EXPECT_EQ(group->columns.Items(0)->target, button);
  EXPECT_EQ(group->buddy, button);
  // Nesting one object inside another in the text becomes the parent link.
  EXPECT_EQ(button->parentWidget, group);
  EXPECT_EQ(button->caption, "tab\there\nnew line \x01");
  EXPECT_FALSE(button->visible);
  EXPECT_EQ(button->small, -3);
  auto* menu = dynamic_cast<TPopupMenu*>(second.FindComponent("PopupMenu1"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items()->Count(), 1);
  EXPECT_EQ(menu->Items()->Items(0)->Caption(), "下载相册");
}

TEST(LayoutWriterTest, QuotedStringsEscapeWhatTheReaderNeedsEscaped) {
  EXPECT_EQ(QuoteLayoutString("plain 中文"), "\"plain 中文\"");
  EXPECT_EQ(QuoteLayoutString("q\"b\\"), "\"q\\\"b\\\\\"");
  // The string is built with an explicit length so that its leading NUL byte is kept; control
  // bytes come out as \x and two uppercase hex digits.
  EXPECT_EQ(QuoteLayoutString(std::string("\0\x7F", 2)), "\"\\x00\\x7F\"");
  EXPECT_EQ(QuoteLayoutString("\xC3\x28"), "\"\\xC3(\"");  // invalid UTF-8 stays byte for byte
}

}  // namespace
}  // namespace classlib_test
