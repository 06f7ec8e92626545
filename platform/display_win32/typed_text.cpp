/*
 * Turns each UTF-16 unit from a typed-character message into UTF-8, holding a high surrogate in
 * pendingHigh_ until its low half comes, and returning nothing for control characters or a low
 * half with no high half before it.
 */
#include "platform/display_win32/typed_text.h"

#include "platform/gdi/utf8.h"

namespace display::win32 {

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string TypedText::take(char16_t unit) {
  char32_t character = 0;
  if (isHighSurrogate(unit)) {
    pendingHigh_ = unit;
    return {};
  }
  if (isLowSurrogate(unit)) {
    if (pendingHigh_ == 0) return {};
    // Worked example: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    character = 0x10000 + ((char32_t(pendingHigh_) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
  } else {
    character = unit;
  }
  pendingHigh_ = 0;
  if (isControl(character)) return {};
  return gdi::encodeUtf8(std::u32string_view(&character, 1));
}

}  // namespace display::win32
