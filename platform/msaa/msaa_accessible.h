// Microsoft Active Accessibility: an IAccessible for each element of the model. The one a
// window hands out (OBJID_CLIENT) is its form's; its children, and the elements named by child
// id, are IAccessibles of their own, and each enumerates its children (IEnumVARIANT) as such.
// A child id names any element of the bridge (Core::ChildIdOf), so that NotifyWinEvent's child
// ids lead a client to the element through the window's object (get_accChild).
#pragma once

#include "platform/msaa/bridge_core.h"

namespace msaa {

// The element's IAccessible, with one reference for the caller.
IAccessible* MakeAccessible(const std::shared_ptr<Core>& core, classlib::AccId id);

// The MSAA role (ROLE_SYSTEM_*) and state bits (STATE_SYSTEM_*) of an element.
LONG MsaaRole(classlib::AccRole role);
LONG MsaaState(classlib::AccStates states);

}  // namespace msaa
