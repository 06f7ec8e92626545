// Which control the mouse pointer is over, held in one place for the whole class library.
//
// The pointer is over one windowed control, and perhaps over one of its graphic (windowless)
// children as well: that child and its window are both "in". Windowed controls report every
// move over their own area (Over) and the platform's report that the pointer left their window
// (Left); the controls that stop or start holding the pointer hear CM_MOUSELEAVE, innermost
// first, then CM_MOUSEENTER, outermost first, and TControl turns those into MouseLeft() and
// MouseEntered() and the OnMouseLeave/OnMouseEnter events.
//
// While a press holds the mouse, the moves all come to the pressed window with the pressed
// graphic child, so the pressed control keeps the pointer until the press ends.
#pragma once

namespace classlib {

class TControl;
class TWinControl;

namespace hover {

// The pointer moved over window's own area, over its graphic child child (nullptr: none);
// true when that changed which control holds it.
bool Over(TWinControl* window, TControl* child);
// The pointer left window (and so each control inside it).
void Left(TWinControl* window);
// The control is going away or leaves its parent: it no longer holds the pointer, and hears
// nothing of it (a graphic child's window keeps it).
void Forget(const TControl* control);
// Whether the pointer is over control: the hovered control, or the window of a hovered
// graphic child.
bool Contains(const TControl* control);

}  // namespace hover
}  // namespace classlib
