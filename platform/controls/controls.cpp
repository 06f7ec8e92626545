#include "platform/controls/controls.h"

#include "platform/controls/edit_control.h"

namespace controls {

void registerControlClasses(user::Desktop& desktop) { registerEditClass(desktop); }

}  // namespace controls
