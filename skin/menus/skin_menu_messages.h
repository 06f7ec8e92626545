// The messages a skinned menu sends: to its form and the control it was opened for when the
// whole menu has closed, and to the control to notify after a chosen command has run.
#pragma once

#include "platform/user/types.h"

namespace skin {

inline constexpr user::UINT WM_SKINMENU_CLOSED = 1228;   // WM_USER + 204
inline constexpr user::UINT WM_SKINMENU_COMMAND = 1229;  // WM_USER + 205

}  // namespace skin
