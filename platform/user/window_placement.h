// Where a top-level window opens: inside the work area, so that a stored place (or one made
// larger by the scale) never leaves the window, its caption or its caption buttons off the
// screen.
#pragma once

#include "platform/user/types.h"

namespace user {

// The window moved, by as little as it takes, to lie inside work. Along a direction in which it
// is larger than work it keeps its left (or top) edge on work's, so that its top-left corner,
// with the caption and the first caption buttons, is inside. The size never changes.
RECT keepInWorkArea(const RECT& window, const RECT& work);

}  // namespace user
