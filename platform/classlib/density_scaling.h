// Scaling a form's contents to a window's pixel density. Stored layouts are written in logical
// pixels (96 to the inch). A form made for a denser window reads their lengths scaled (the
// layout reader does) and then scales its controls' bounds (ScaledChildBounds); when its window
// moves to another density (WM_DPICHANGED) it scales both from where they stand.
#pragma once

#include <vector>

#include "platform/classlib/persistent.h"
#include "platform/gdi/geometry.h"

namespace classlib {

class TControl;
class TWinControl;

// Every length property (ClassBuilder::Length) of the object, of its nested objects (a font's
// height) and of its collections' items (a list view's column widths), from one density to
// another. A control's font that follows its parent's (ParentFont) is left to the parent.
void ScaleLengthProperties(TPersistent& object, int fromDpi, int toDpi);

// The bounds of every control inside a root control at another density, each edge scaled on
// its own so that controls that touch keep touching. Worked out when made, from the bounds as
// they stand then; Apply places parents before their children (placing or resizing a parent
// moves its anchored children, which are then put where they belong) and runs each parent's
// alignment again.
class ScaledChildBounds {
 public:
  ScaledChildBounds(TWinControl& root, int fromDpi, int toDpi);
  void Apply();

 private:
  struct Placed {
    TControl* control;
    gdi::Rect bounds;
  };
  void Collect(const TWinControl& parent, int fromDpi, int toDpi);

  TWinControl& root_;
  std::vector<Placed> placed_;
};

}  // namespace classlib
