// Feeds arbitrary text to the stored-layout reader, both into an existing form and creating the
// root by class name. Every failure must be a class-library exception; nothing may crash, leak
// or touch freed memory. A layout that reads is written back, and what the writer makes must
// read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/layout_reader.h"
#include "platform/classlib/layout_writer.h"
#include "tests/platform/classlib/test_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (classlib_test::RegisterTestClasses(), true);
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string written;
  try {
    classlib_test::TTestForm form(nullptr);
    classlib::LayoutReader::ReadInto(form, text, "fuzz");
    written = classlib::WriteLayout(form);
  } catch (const classlib::Exception&) {
  }
  if (!written.empty()) {
    try {
      classlib_test::TTestForm again(nullptr);
      classlib::LayoutReader::ReadInto(again, written, "written");
    } catch (const classlib::ELayoutError&) {
      __builtin_trap();  // the writer made text the reader cannot read
    } catch (const classlib::Exception&) {
    }
  }
  try {
    classlib::ComponentPtr<classlib::TComponent> root = classlib::LayoutReader::ReadNew(text, "fuzz");
  } catch (const classlib::Exception&) {
  }
  classlib_test::EventLog().clear();
  return 0;
}
