/*
 * Tests the layout reader, which builds a component tree from text: object blocks with a name and
 * class, property assignments of many value kinds, nested objects, collections and references
 * between components. The fixture registers the test classes and clears the shared event log
 * before each test, so logged sequences can be compared exactly. The tests cover value parsing,
 * references resolved only after the whole layout is read and then Loaded calls, published fields
 * that follow component names, errors that name file, line and column and leave the form empty,
 * nesting limits, and menus. Widget looks a component up by name and returns it as a TTestWidget.
 */
#include "platform/classlib/layout_reader.h"

#include <gtest/gtest.h>

#include "platform/classlib/menus.h"
#include "tests/platform/classlib/test_classes.h"

namespace classlib_test {
namespace {

class LayoutReaderTest : public ::testing::Test {
 protected:
  // Clearing the log keeps entries from earlier tests out of the sequences compared here.
  void SetUp() override {
    RegisterTestClasses();
    EventLog().clear();
  }
};

// A missing or wrongly typed component records a non-fatal failure naming it and returns null, so
// callers that dereference the result assert on it first.
TTestWidget* Widget(TComponent& root, const char* name) {
  auto* widget = dynamic_cast<TTestWidget*>(root.FindComponent(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// The text uses every value form once: decimal, negative, $ and 0x hex, words for colours and
// enumerations, sets, nested Font properties, a charset constant, binary data in braces, a string
// list in parentheses, a collection in angle brackets, a component reference and events.
TEST_F(LayoutReaderTest, EveryValueKindIsRead) {
  const char* text = R"(
object Form1: TTestForm
  Left = 403
  Caption = "Albumora   [Tessaly]"
  Color = clBtnFace
  BorderIcons = []
  object Button1: TTestWidget
    Caption = "确    定" + " \"ok\"\t\u{4E2D}\x41"
    Left = -12
    Small = $7F
    Color = 0x00FF00
    Visible = False
    Alignment = taCenter
    BorderIcons = [biSystemMenu, biRollUp]
    Font.Name = "Arial"
    Font.Height = 14
    Font.Color = clWindowText
    Font.Style = [fsBold, fsItalic]
    Font.Charset = GB2312_CHARSET
    Data = {789C0B49 2D2E01
            00045D01C1}
    Lines = ("first" "第二")
    Columns = <
      item
        Caption = "相册名字"
        Width = 102
      end
      item
        Caption = "相片数量"
      end>
    Buddy = Form1  // a reference to the root
    OnClick = ButtonClick
    OnMouse = ListMouse
  end
end
)";
  TTestForm form(nullptr);
  // The third argument is the file name that error messages begin with.
  LayoutReader::ReadInto(form, text, "main.layout");

  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.left, 403);
  EXPECT_EQ(form.caption, "Albumora   [Tessaly]");
  EXPECT_EQ(form.color, clBtnFace);
  EXPECT_TRUE(form.borderIcons.Empty());

  TTestWidget* button = Widget(form, "Button1");
  ASSERT_NE(button, nullptr);
  // The two string parts are joined by +, and the escapes give a quote, a tab, U+4E2D (中) and 0x41
  // (A).
  EXPECT_EQ(button->caption, "确    定 \"ok\"\t中A");
  EXPECT_EQ(button->left, -12);
  // $7F is hex for 127.
  EXPECT_EQ(button->small, 127);
  EXPECT_EQ(button->color, 0x00FF00);
  EXPECT_FALSE(button->visible);
  EXPECT_EQ(button->alignment, taCenter);
  EXPECT_EQ(button->borderIcons, (TSet<TTestBorderIcon>{biSystemMenu, biRollUp}));
  EXPECT_EQ(button->font.Name(), "Arial");
  EXPECT_EQ(button->font.Height(), 14);
  EXPECT_EQ(button->font.Color(), clWindowText);
  EXPECT_EQ(button->font.Style(), (TFontStyles{fsBold, fsItalic}));
  // GB2312_CHARSET is read as 134.
  EXPECT_EQ(button->font.Charset(), 134);
  // Spaces and the line break inside the braces are skipped; the 24 hex digits give 12 bytes.
  EXPECT_EQ(button->data, (Bytes{0x78, 0x9C, 0x0B, 0x49, 0x2D, 0x2E, 0x01, 0x00, 0x04, 0x5D, 0x01, 0xC1}));
  EXPECT_EQ(button->lines, (std::vector<std::string>{"first", "第二"}));
  ASSERT_EQ(button->columns.Count(), 2);
  EXPECT_EQ(button->columns.Items(0)->caption, "相册名字");
  EXPECT_EQ(button->columns.Items(0)->width, 102);
  EXPECT_EQ(button->columns.Items(1)->caption, "相片数量");
  EXPECT_EQ(button->columns.Items(1)->width, 50);  // not stored: keeps the class default
  // A reference may name the root itself.
  EXPECT_EQ(button->buddy, &form);
  // Nesting an object block makes the enclosing object its parent widget.
  EXPECT_EQ(button->parentWidget, &form);
  EXPECT_EQ(form.Button1, button);  // the form's published field
  // Both loading flags are cleared once the read has finished.
  EXPECT_FALSE(button->IsLoading());
  EXPECT_FALSE(form.IsLoading());

  // Events are bound to the form's methods and call them on the form.
  ASSERT_TRUE(button->OnClick);
  // Each bound method appends its name and the sender's name to clicks; OnMouse also appends its
  // integer argument.
  button->OnClick(button);
  ASSERT_TRUE(button->OnMouse);
  button->OnMouse(button, 7);
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"ButtonClick Button1", "ListMouse Button1 7"}));
}

// A names C before C exists. References are set only after every object is created, in the order
// they were written (A, B, C), while the components are still loading. Loaded is then called on
// the root and on the children in creation order.
TEST_F(LayoutReaderTest, ReferencesResolveAfterTheWholeLayoutInStoredOrderThenLoaded) {
  const char* text = R"(
object Form1: TTestForm
  object A: TTestWidget
    Buddy = C
  end
  object B: TTestWidget
    Buddy = A
    object C: TTestWidget
      Buddy = B
    end
  end
end
)";
  TTestForm form(nullptr);
  LayoutReader::ReadInto(form, text);
  EXPECT_EQ(Widget(form, "A")->buddy, Widget(form, "C"));
  EXPECT_EQ(Widget(form, "B")->buddy, Widget(form, "A"));
  EXPECT_EQ(Widget(form, "C")->buddy, Widget(form, "B"));
  EXPECT_EQ(Widget(form, "C")->parentWidget, Widget(form, "B"));
  EXPECT_EQ(Widget(form, "C")->Owner(), &form);  // every component of a layout is the root's
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"buddy A -> C (loading)", "buddy B -> A (loading)",
                                                  "buddy C -> B (loading)", "loaded Form1", "loaded A", "loaded B",
                                                  "loaded C"}));
}

TEST_F(LayoutReaderTest, PublishedFieldFollowsTheComponentOfItsName) {
  ComponentPtr<TTestForm> form = MakeComponent<TTestForm>(nullptr);
  LayoutReader::ReadInto(*form, "object F: TTestForm\n  object Button1: TTestWidget\n  end\nend");
  // The form's Button1 field was filled because a component of that name was read.
  TTestWidget* button = form->Button1;
  ASSERT_NE(button, nullptr);
  button->SetName("Renamed");
  // Renaming the component clears the field, renaming it back restores it, and freeing it clears
  // it again.
  EXPECT_EQ(form->Button1, nullptr);
  button->SetName("Button1");
  EXPECT_EQ(form->Button1, button);
  TComponent::Free(button);
  EXPECT_EQ(form->Button1, nullptr);
}

TEST_F(LayoutReaderTest, NilUnbindsAnEventAndClearsAReference) {
  TTestForm form(nullptr);
  form.OnClick = [](TObject*) {};
  form.buddy = &form;
  // Reading into an existing form: nil clears an event and a reference that were set beforehand.
  LayoutReader::ReadInto(form, "object F: TTestForm\n  OnClick = nil\n  Buddy = nil\nend");
  EXPECT_FALSE(form.OnClick);
  EXPECT_EQ(form.buddy, nullptr);
}

TEST_F(LayoutReaderTest, ReadNewCreatesTheRootByClassName) {
  // The root's class is created from the name TTestForm written in the text.
  ComponentPtr<TComponent> root = LayoutReader::ReadNew("object F: TTestForm\n Caption = \"x\"\nend");
  ASSERT_NE(dynamic_cast<TTestForm*>(root.get()), nullptr);
  EXPECT_EQ(static_cast<TTestForm*>(root.get())->caption, "x");
}

struct ErrorCase {
  const char* name;
  const char* text;
  // Line and column are 1-based and point at the first character of the offending token.
  int line;
  int column;
  const char* reason;  // a part of the message
};

class LayoutErrorTest : public LayoutReaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LayoutErrorTest, NamesLineAndColumnAndCreatesNothing) {
  const ErrorCase& c = GetParam();
  TTestForm form(nullptr);
  try {
    LayoutReader::ReadInto(form, c.text, "bad.layout");
    FAIL() << "no error for " << c.name;
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Line(), c.line) << e.what();
    EXPECT_EQ(e.Column(), c.column) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    // rfind with start 0 checks that the message begins with "bad.layout:<line>:".
    EXPECT_EQ(std::string(e.what()).rfind("bad.layout:" + std::to_string(c.line) + ":", 0), 0u) << e.what();
  }
  // Whatever the read had created is gone again.
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_FALSE(form.IsLoading());
}

// Columns count characters, not bytes. In UnknownClass, two spaces and "object B: " put the T of
// TNoSuchButton at column 13. In ColumnsCountCharacters, 中 and 文 count one column each, so Lft is
// at column 18 rather than byte 22. DuplicateName fails on b after B, so names clash regardless of
// case, while enumeration words are matched case-sensitively.
const ErrorCase kErrors[] = {
    {"UnknownClass", "object F: TTestForm\n  object B: TNoSuchButton\n  end\nend", 2, 13, "unknown class TNoSuchButton"},
    {"UnknownProperty", "object F: TTestForm\n  object B: TTestWidget\n    Left = 1\n    Colour = 2\n  end\nend", 4, 5,
     "unknown property Colour of TTestWidget"},
    {"UnknownNestedProperty", "object F: TTestForm\n  Font.Nme = \"x\"\nend", 2, 8, "unknown property Nme of TFont"},
    {"UnknownMethod", "object F: TTestForm\n  object B: TTestWidget\n    OnClick = NoSuchClick\n  end\nend", 3, 15,
     "unknown method NoSuchClick"},
    {"MethodOfWrongSignature", "object F: TTestForm\n  OnClick = ListMouse\nend", 2, 13, "does not have the parameters"},
    {"UnknownEnumWord", "object F: TTestForm\n  Alignment = taMiddle\nend", 2, 15, "unknown word taMiddle"},
    {"EnumWordsAreCaseSensitive", "object F: TTestForm\n  Alignment = TACENTER\nend", 2, 15, "unknown word TACENTER"},
    {"UnknownSetWord", "object F: TTestForm\n  BorderIcons = [biMinimize, biHelp]\nend", 2, 30, "unknown word biHelp"},
    {"UnknownColourName", "object F: TTestForm\n  Color = clPink\nend", 2, 11, "unknown word clPink"},
    {"UnknownComponent", "object F: TTestForm\n  object B: TTestWidget\n    Buddy = Nobody\n  end\nend", 3, 13,
     "unknown component Nobody"},
    {"WrongValueKind", "object F: TTestForm\n  Left = \"ten\"\nend", 2, 10, "needs an integer"},
    {"IntegerOutOfRange", "object F: TTestForm\n  Small = 128\nend", 2, 11, "out of range"},
    {"ObjectAssignedDirectly", "object F: TTestForm\n  Font = \"Arial\"\nend", 2, 10, "is an object"},
    {"DuplicateName", "object F: TTestForm\n  object B: TTestWidget\n  end\n  object b: TTestWidget\n  end\nend", 4, 10,
     "already exists"},
    {"WrongRootClass", "object F: TTestWidgetX\nend", 1, 11, "cannot be read into"},
    {"MissingEnd", "object F: TTestForm\n  Left = 1\n", 3, 1, "expected a property, 'object' or 'end'"},
    {"UnterminatedString", "object F: TTestForm\n  Caption = \"abc\nend", 2, 13, "unterminated string"},
    {"BadEscape", "object F: TTestForm\n  Caption = \"a\\qb\"\nend", 2, 15, "unknown escape"},
    {"OddBinary", "object F: TTestForm\n  Data = {ABC}\nend", 2, 14, "odd number"},
    {"ColumnsCountCharacters", "object F: TTestForm\n  Caption = \"中文\" Lft = 1\nend", 2, 18, "unknown property Lft"},
    {"InvalidUtf8", "object F: TTestForm\n  Caption = \"\xC3\x28\"\nend", 2, 14, "invalid UTF-8"},
    {"TrailingText", "object F: TTestForm\nend\nobject G: TTestForm\nend", 3, 1, "text after the end"},
    {"FieldOfAnotherClass", "object F: TTestForm\n  object Button1: TPopupMenu\n  end\nend", 2, 19,
     "holds Button1 as a TTestWidget, not a TPopupMenu"},
    {"InvalidNameProperty", "object F: TTestForm\n  object B: TTestWidget\n    Name = \"not valid\"\n  end\nend", 3, 12,
     "is not a valid component name"},
    {"CollectionItemProperty", "object F: TTestForm\n  Columns = <\n    item\n      Wdth = 3\n    end>\nend", 4, 7,
     "unknown property Wdth of TTestColumn"},
};

// Each case's name becomes the test suffix, for example
// Errors/LayoutErrorTest.NamesLineAndColumnAndCreatesNothing/UnknownClass.
INSTANTIATE_TEST_SUITE_P(Errors, LayoutErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LayoutReaderTest, HostileNestingIsRefusedNotOverflowed) {
  std::string deep = "object F: TTestForm\n";
  // 5000 object blocks are opened without any end, so the nesting limit must stop the read before
  // the missing end is reached.
  for (int i = 0; i < 5000; ++i) deep += "object W" + std::to_string(i) + ": TTestWidget\n";
  TTestForm form(nullptr);
  try {
    LayoutReader::ReadInto(form, deep);
    FAIL();
  } catch (const ELayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
  }
  std::string collections = "object F: TTestForm\n Columns = ";
  // Each item opens another Columns collection, giving 5000 levels of collections; the same form
  // is reused after the failed read above.
  for (int i = 0; i < 5000; ++i) collections += "< item Columns = ";
  EXPECT_THROW(LayoutReader::ReadInto(form, collections), ELayoutError);
}

TEST_F(LayoutReaderTest, ReferencesFromCollectionItemsResolveAndDieWithReplacedItems) {
  // The first Columns value is replaced by the second: its items are gone, and the reference
  // waiting on them must not be set.
  const char* text = R"(
object F: TTestForm
  Columns = < item Target = B end >
  Columns = < item Caption = "x" end item Target = B end >
  object B: TTestWidget
  end
end
)";
  TTestForm form(nullptr);
  LayoutReader::ReadInto(form, text);
  ASSERT_EQ(form.columns.Count(), 2);
  // The first item of the second Columns value sets no Target, so the reference from the replaced
  // value is not applied to it.
  EXPECT_EQ(form.columns.Items(0)->target, nullptr);
  EXPECT_EQ(form.columns.Items(1)->target, Widget(form, "B"));
}

TEST_F(LayoutReaderTest, ErrorFromLaterPartDestroysEarlierComponentsInReverseOrder) {
  const char* text = R"(
object F: TTestForm
  object A: TTestWidget
  end
  object B: TTestWidget
    Buddy = A
  end
  object C: TTestWidget
    Buddy = Missing
  end
end
)";
  TTestForm form(nullptr);
  EXPECT_THROW(LayoutReader::ReadInto(form, text), ELayoutError);
  EXPECT_EQ(form.ComponentCount(), 0);
  // References are set in written order, so B's succeeds before C's fails; then the components are
  // destroyed newest first.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"buddy B -> A (loading)", "destroy C", "destroy B", "destroy A"}));
}

TEST_F(LayoutReaderTest, ASettersOwnErrorPropagatesUnchangedAndUndoesTheRead) {
  const char* text = "object F: TTestForm\n  object A: TTestWidget\n  end\n  object B: TTestWidget\n    Corrupt = True\n  end\nend";
  TTestForm form(nullptr);
  try {
    LayoutReader::ReadInto(form, text);
    FAIL();
  } catch (const ELayoutError& e) {
    // ELayoutError is caught first, so a setter error wrapped in a layout error fails here before
    // the EStreamError handler could accept it.
    FAIL() << "wrapped: " << e.what();
  } catch (const EStreamError& e) {
    // The Corrupt setter's own message arrives unchanged, and the read is still undone.
    EXPECT_STREQ(e.what(), "compression error");
  }
  EXPECT_EQ(form.ComponentCount(), 0);
}

TEST_F(LayoutReaderTest, MenuItemsNestInsideTheirMenu) {
  const char* text = R"(
object F: TTestForm
  object PopupMenu1: TPopupMenu
    object N1: TMenuItem
      Caption = "下载相册"
      object N2: TMenuItem
        Caption = "&Sub"
        ShortCut = 16451
        OnClick = ButtonClick
      end
    end
    object N3: TMenuItem
      Caption = "-"
    end
  end
end
)";
  TTestForm form(nullptr);
  LayoutReader::ReadInto(form, text);
  auto* menu = dynamic_cast<TPopupMenu*>(form.FindComponent("PopupMenu1"));
  ASSERT_NE(menu, nullptr);
  // TMenuItem blocks inside the menu become its items, and N2 nested in N1 becomes N1's only item.
  ASSERT_EQ(menu->Items()->Count(), 2);
  TMenuItem* n1 = menu->Items()->Items(0);
  EXPECT_EQ(n1->Caption(), "下载相册");
  EXPECT_EQ(n1->GetParentComponent(), menu);
  ASSERT_EQ(n1->Count(), 1);
  // The stored ShortCut integer is shown as "Ctrl+C".
  EXPECT_EQ(n1->Items(0)->ShortCutText(), "Ctrl+C");
  // A caption of "-" makes the item a separator line.
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  n1->Items(0)->Click();
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"ButtonClick N2"}));
}

TEST_F(LayoutReaderTest, AComponentThatCannotBeNestedSaysWhere) {
  const char* text = "object F: TTestForm\n  object W: TTestWidget\n    object M: TPopupMenu\n    end\n  end\nend";
  TTestForm form(nullptr);
  try {
    LayoutReader::ReadInto(form, text);
    FAIL();
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Line(), 3);
    EXPECT_NE(std::string(e.what()).find("TPopupMenu cannot be placed inside TTestWidget"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(form.ComponentCount(), 0);
}

}  // namespace
}  // namespace classlib_test
