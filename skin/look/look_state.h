// LookState: the state a control is drawn in, the one thing a control hands the look functions
// beside its record and its rectangle. A control decides its state (input, focus, enabled); the
// look functions (button_look.h, gauge_look.h) decide what that state looks like, skinned and
// plain alike.
#pragma once

namespace skin {

struct LookState {
  bool hot = false;       // under the pointer, or shown as if it were (focus, a default button)
  bool pressed = false;   // held down
  bool focused = false;   // has the keyboard focus
  bool disabled = false;  // not enabled
  bool checked = false;   // a check box's mark is set
};

}  // namespace skin
