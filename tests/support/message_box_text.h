// What a message box's text must look like: the text drawn by the drawing layer alone (DrawText
// in the box's font and colour) at the place the box's layout gives it, on the box's
// background. A box on any display is compared with it.
#pragma once

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/system_colors.h"
#include "platform/user/message_box_layout.h"

namespace test_support {

inline gdi::Bitmap ExpectedMessageBoxText(const user::MessageBoxLayout& layout, const std::string& text) {
  gdi::Bitmap expected(layout.size.cx, layout.size.cy, 0);
  gdi::DeviceContext dc(expected);
  dc.fillRect({0, 0, layout.size.cx, layout.size.cy}, gdi::sysColor(gdi::COLOR_WINDOW));
  dc.setBackgroundMode(gdi::BackgroundMode::Transparent);
  dc.setFont(layout.textFont);
  dc.setTextColor(gdi::sysColor(gdi::COLOR_WINDOWTEXT));
  user::RECT at = layout.text;
  dc.drawText(text, at, user::kMessageBoxTextFormat);
  return expected;
}

}  // namespace test_support
