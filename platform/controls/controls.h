// The native-like controls of the platform: registering their window classes with a desktop.
#pragma once

#include "platform/user/desktop.h"

namespace controls {

// Registers "Edit", "SysHeader32" and "SysListView32".
void registerControlClasses(user::Desktop& desktop);

}  // namespace controls
