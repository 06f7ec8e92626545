// A kept font choices file (any bytes) read back: the first byte chooses whether the rest is
// read as it is or first sealed with its right checksum line, so that the parser's own rules
// are reached, not only the checksum's. Whatever reads must write back to a text that reads
// as the same choices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gdi/font_choices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) text = gdi::sealFontChoices(std::move(text));
  const auto choices = gdi::readFontChoices(text);
  if (!choices) return 0;
  const auto written = gdi::writeFontChoices(*choices);
  if (!written) std::abort();
  const auto again = gdi::readFontChoices(*written);
  if (!again || !(*again == *choices)) std::abort();
  return 0;
}
