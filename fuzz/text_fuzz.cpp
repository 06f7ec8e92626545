// Arbitrary bytes as text for measuring and drawing: the first two bytes choose the DT_ flags
// and the rectangle width (two of its values stand for the whole int range and that range
// inverted), the rest is the text (any bytes, valid UTF-8 or not).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const gdi::Font font(gdi::FontSpec{"Arial", 14});
  const unsigned flagBits[] = {gdi::DT_CENTER,     gdi::DT_RIGHT,    gdi::DT_VCENTER,  gdi::DT_BOTTOM,
                               gdi::DT_WORDBREAK,  gdi::DT_SINGLELINE, gdi::DT_EXPANDTABS, gdi::DT_NOCLIP,
                               gdi::DT_NOPREFIX,   gdi::DT_END_ELLIPSIS};
  unsigned format = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (data[0] & (1u << i)) format |= flagBits[i];
  }
  if (data[1] & 0x80) format |= flagBits[8];
  if (data[1] & 0x40) format |= flagBits[9];
  const int width = (data[1] & 0x3F) * 4 - 20;  // includes empty and inverted rectangles
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  gdi::Bitmap target(64, 32, 0xFFFFFF);
  gdi::DeviceContext dc(target);
  dc.setFont(font);
  gdi::Rect rect{-8, 2, -8 + width, 30};
  if ((data[1] & 0x3F) == 0x3F) rect = gdi::Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  if ((data[1] & 0x3F) == 0x3E) rect = gdi::Rect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  dc.drawText(text, rect, format);
  gdi::Rect measured{0, 0, width, 0};
  dc.drawText(text, measured, format | gdi::DT_CALCRECT);
  dc.textOut(3, -5, text);
  if (font.measure(text).cx < 0) __builtin_trap();
  return 0;
}
