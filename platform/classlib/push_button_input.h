// TPushButtonInput: how a push button answers the mouse and the keyboard, kept apart from how
// it looks. The class library's TButton and the skinned button both feed it their messages and
// draw from its state, so pressing, dragging off, releasing and the Space and Return keys behave
// alike in both.
//
// A left press puts the button down and holds it; moving the pointer off shows it up again
// (the press is still held); the release clicks only over the button. Space puts the button
// down and its release clicks; Return clicks at once. Losing the focus drops a held press.
#pragma once

#include <cstdint>

#include "platform/user/system_values.h"

namespace classlib {

class TPushButtonInput {
 public:
  bool Down() const { return down_; }
  void SetDown(bool value) { down_ = value; }
  // The left button went down on the button and is still held.
  bool MousePressed() const { return mousePressed_; }
  // The pointer was dragged off the button while the left button still holds it (whether the
  // pointer is over the button otherwise is the control's MouseInControl).
  bool DraggedOff() const { return mousePressed_ && draggedOff_; }
  // Down, and not dragged off while the mouse holds it.
  bool ShowsDown() const { return down_ && !DraggedOff(); }

  // A left press on the button; true when it went down (it was up).
  bool Press() {
    mousePressed_ = true;
    draggedOff_ = false;
    if (down_) return false;
    down_ = true;
    return true;
  }
  // The left button was released (the button comes up); true when that clicks: pressed on the
  // button and released over it.
  bool Release() {
    const bool click = mousePressed_ && !draggedOff_ && down_;
    mousePressed_ = false;
    draggedOff_ = false;
    down_ = false;
    return click;
  }
  // The left button was released without the button's own up/click rule (sticky buttons).
  void EndPress() {
    mousePressed_ = false;
    draggedOff_ = false;
  }
  // While a press is held, the pointer moved over (inside) or off the button; true when that
  // changed whether it is dragged off.
  bool Drag(bool inside) {
    if (!mousePressed_ || inside != draggedOff_) return false;
    draggedOff_ = !inside;
    return true;
  }

  enum class KeyResult { None, Pressed, Released, Click };
  // Space puts the button down; Return clicks.
  KeyResult KeyDown(std::uint16_t key) {
    if (key == user::VK_SPACE) {
      down_ = true;
      return KeyResult::Pressed;
    }
    return key == user::VK_RETURN ? KeyResult::Click : KeyResult::None;
  }
  // Releasing Space brings the button up and clicks, when Space put it down.
  KeyResult KeyUp(std::uint16_t key) {
    if (key != user::VK_SPACE || !down_) return KeyResult::None;
    down_ = false;
    return KeyResult::Click;
  }
  // The focus went: a held press or key is dropped; true when the button was down.
  bool Cancel() {
    const bool was = down_;
    down_ = false;
    mousePressed_ = false;
    draggedOff_ = false;
    return was;
  }

 private:
  bool down_ = false;
  bool mousePressed_ = false;
  bool draggedOff_ = false;
};

}  // namespace classlib
