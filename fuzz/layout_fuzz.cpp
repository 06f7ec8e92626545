// Feeds arbitrary text to the stored-layout reader, both into an existing form and creating the
// root by class name. Every failure must be a class-library exception; nothing may crash, leak
// or touch freed memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/layout_reader.h"
#include "tests/platform/classlib/test_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (classlib_test::RegisterTestClasses(), true);
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    classlib_test::TTestForm form(nullptr);
    classlib::LayoutReader::ReadInto(form, text, "fuzz");
  } catch (const classlib::Exception&) {
  }
  try {
    classlib::ComponentPtr<classlib::TComponent> root = classlib::LayoutReader::ReadNew(text, "fuzz");
  } catch (const classlib::Exception&) {
  }
  classlib_test::EventLog().clear();
  return 0;
}
