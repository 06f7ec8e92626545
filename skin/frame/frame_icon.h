// The size the system-menu button shows the form's icon at (ShowIcon, frame_icon.cpp).
#pragma once

#include "platform/gdi/geometry.h"

namespace skin {

// The small-icon size (SM_CXSMICON x SM_CYSMICON, or SM_CXSIZE x SM_CYSIZE when those are 0).
gdi::Size SmallIconSize();

}  // namespace skin
