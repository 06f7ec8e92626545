/*
 * Checks that the layout embedded in the program matches test_form.layout on disk byte for byte,
 * whether it is fetched by its accessor or by resource name. It also checks that an unknown name
 * throws EResNotFound, and that the embedded text reads into a form with its children, parents and
 * event handlers wired.
 */
#include "platform/classlib/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/classlib/layout_reader.h"
#include "tests/platform/classlib/test_classes.h"

// Declared at global scope, where it is defined. It returns the embedded TTestForm layout text.
std::string_view albumora_resource_TTestForm();

namespace classlib_test {
namespace {

TEST(ResourcesTest, EmbeddedLayoutHoldsTheFileAndReadsIntoAForm) {
  std::ifstream file(ALBUMORA_SOURCE_DIR "/tests/platform/classlib/test_form.layout", std::ios::binary);
  std::stringstream original;
  original << file.rdbuf();
  EXPECT_EQ(albumora_resource_TTestForm(), original.str());
  EXPECT_EQ(ResourceText("TTestForm"), original.str());
  EXPECT_THROW(FindResource("TNoSuchForm"), EResNotFound);

  // The reader creates the layout's children by class name, so the widget and form classes are
  // registered before ReadInto.
  RegisterTestClasses();
  TTestForm form(nullptr);
  LayoutReader::ReadInto(form, ResourceText("TTestForm"), "TTestForm");
  auto* button = dynamic_cast<TTestWidget*>(form.FindComponent("bsSkinButton1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->caption, "确    定");
  EXPECT_EQ(button->parentWidget, form.FindComponent("bsSkinGroupBox1"));
  // Calling the handler runs the form's ButtonClick, which the layout bound to the button by
  // method name.
  button->OnClick(button);
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"ButtonClick bsSkinButton1"}));
}

}  // namespace
}  // namespace classlib_test
