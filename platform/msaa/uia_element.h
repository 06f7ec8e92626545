// UI Automation: a provider for each element of the model. A window's element is the fragment
// root of its window (handed out for UiaRootObjectId, hosted by the window's own provider);
// every element under it is a fragment that navigates to its parent, siblings and children,
// with the control patterns its role and states give it: Invoke (a default action), Value
// (editable text, or a status's text), Selection, Grid and Table (a table), SelectionItem (a
// selectable row), GridItem and TableItem (a cell or column header).
#pragma once

#include "platform/msaa/bridge_core.h"

namespace msaa {

// The element's provider, with one reference for the caller.
IRawElementProviderSimple* MakeUiaElement(const std::shared_ptr<Core>& core, classlib::AccId id);

// The UI Automation control type (UIA_*ControlTypeId) of a role.
int UiaControlType(classlib::AccRole role);

}  // namespace msaa
