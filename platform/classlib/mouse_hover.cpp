/*
 * Keeps the single hovered control in one global and turns each change into leave and enter
 * messages. Over and Left both go through MoveTo. MoveTo compares the old and new chains (window,
 * then graphic child) and notifies only the controls that drop out or come in. Forget adjusts the
 * global without sending anything.
 */
#include "platform/classlib/mouse_hover.h"

#include <array>

#include "platform/classlib/win_control.h"

namespace classlib::hover {

namespace {

// The innermost control under the pointer: a windowed control, or a graphic child of one.
TControl* gHoverControl = nullptr;

bool IsGraphic(const TControl* control) { return dynamic_cast<const TWinControl*>(control) == nullptr; }

// The controls that hold the pointer when control is the innermost, outermost first.
std::array<TControl*, 2> ChainOf(TControl* control) {
  if (control == nullptr) return {nullptr, nullptr};
  if (IsGraphic(control) && control->Parent() != nullptr) return {control->Parent(), control};
  return {control, nullptr};
}

bool InChain(const std::array<TControl*, 2>& chain, const TControl* control) {
  return chain[0] == control || chain[1] == control;
}

// The global is updated before any message is sent, so handlers that call Contains see the new
// state. Example: moving from graphic child B of window W to W itself sends CM_MOUSELEAVE to B
// only, since W is in both chains.
bool MoveTo(TControl* target) {
  if (target == gHoverControl) return false;
  const auto before = ChainOf(gHoverControl);
  const auto after = ChainOf(target);
  gHoverControl = target;
  for (auto it = before.rbegin(); it != before.rend(); ++it) {
    if (*it != nullptr && !InChain(after, *it)) (*it)->Perform(CM_MOUSELEAVE);
  }
  for (TControl* control : after) {
    if (control != nullptr && !InChain(before, control)) control->Perform(CM_MOUSEENTER);
  }
  return true;
}

}  // namespace

bool Over(TWinControl* window, TControl* child) { return MoveTo(child != nullptr ? child : window); }

void Left(TWinControl* window) {
  if (Contains(window)) MoveTo(nullptr);
}

void Forget(const TControl* control) {
  if (control == nullptr || !Contains(control)) return;
  // Forgetting the hovered graphic child leaves its parent window hovered. Forgetting a hovered
  // windowed control, or the window of a hovered child, clears the hover.
  gHoverControl = gHoverControl != control ? nullptr : IsGraphic(control) ? control->Parent() : nullptr;
}

bool Contains(const TControl* control) {
  return control != nullptr && InChain(ChainOf(gHoverControl), control);
}

}  // namespace classlib::hover
