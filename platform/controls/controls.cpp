/*
 * Registers the edit, header and list view window classes with a desktop in a single call.
 */
#include "platform/controls/controls.h"

#include "platform/controls/edit_control.h"
#include "platform/controls/header_control.h"
#include "platform/controls/list_view.h"

namespace controls {

void registerControlClasses(user::Desktop& desktop) {
  registerEditClass(desktop);
  registerHeaderClass(desktop);
  registerListViewClass(desktop);
}

}  // namespace controls
