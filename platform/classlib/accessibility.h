// The program's side of assistive technology: the tree of every window (BuildAccessibleTree),
// the operations on an element by id, and the events the controls raise.
//
// Events reach one listener, the bridge of the display in use (or a test), installed only once
// an assistive technology asks. Without a listener RaiseAccessibleEvent returns at once: no
// element is built and nothing is queued. Value and name changes that come in bursts (a
// download's progress) go through RaiseAccessibleChange with bursty = true: the first change
// of an element is told at once, further ones within kAccessibleThrottleMs are folded into one
// told when that time is over, on the desktop's clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/classlib/accessible.h"

namespace classlib {

enum class AccEvent : std::uint8_t {
  FocusChanged,      // the element now has the keyboard focus
  NameChanged,
  ValueChanged,
  SelectionChanged,  // a table's or menu's selection; the element is the newly selected one
  Shown,
  Hidden,
  MenuOpened,        // the element is the menu level
  MenuClosed,
  ChildrenChanged,       // elements were added under the element or taken from it (a table's rows)
};
const char* AccEventName(AccEvent event);

class AccessibleListener {
 public:
  virtual ~AccessibleListener() = default;
  virtual void AccessibleEventRaised(AccEvent event, AccId id) = 0;
};

inline constexpr unsigned kAccessibleThrottleMs = 500;

// Installs the listener (null removes it); the caller keeps it alive while installed.
void SetAccessibleListener(AccessibleListener* listener);
bool AccessibilityListening();

// Tells the listener, if any.
void RaiseAccessibleEvent(AccEvent event, AccId id);
inline void RaiseAccessibleEvent(AccEvent event, const AccessibleObject& object, std::uint32_t part = 0) {
  if (AccessibilityListening()) RaiseAccessibleEvent(event, object.AccessibleIdOf(part));
}
// A name or value change; bursty ones are throttled per element (see above).
void RaiseAccessibleChange(AccEvent event, const AccessibleObject& object, std::uint32_t part, bool bursty);

// The whole model: the application, its forms with their parts, open menus, a shown hint.
AccessibleTree BuildAccessibleTree();
// The part of the model under one object (a form, a control), as its own tree.
AccessibleTree BuildAccessibleTree(AccessibleObject& object);

// Operations on an element by id; false when its object is gone or cannot do it.
bool DoAccessibleAction(AccId id);
bool SetAccessibleValue(AccId id, const std::string& value);
bool FocusAccessible(AccId id);
bool SelectAccessible(AccId id, bool selected = true);
bool SetAccessibleTextSelection(AccId id, int start, int end);

}  // namespace classlib
