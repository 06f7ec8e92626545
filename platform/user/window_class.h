// A window class: the name windows are created by, class styles, the procedure windows of the
// class start with, and what erasing their background fills with.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/color.h"
#include "platform/user/system_values.h"
#include "platform/user/types.h"

namespace user {

struct WindowClass {
  std::string name;
  UINT style = 0;                        // CS_ flags
  WindowProc proc;                       // empty: the default window procedure
  std::optional<gdi::Color> background;  // WM_ERASEBKGND fill; none: erasing leaves pixels as they are
  int cursor = IDC_ARROW;                // shape over the client area
};

}  // namespace user
