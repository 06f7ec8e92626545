/*
 * Rescales a persistent object's length properties and a control tree's bounds from one density to
 * another. ScaleLengthProperties walks the class chain and recurses into nested objects and
 * collection items. ScaledChildBounds records the rescaled bounds when it is built, so it must be
 * built before anything moves. Apply then places every control and realigns the root and each
 * container.
 */
#include "platform/classlib/density_scaling.h"

#include "platform/classlib/collection.h"
#include "platform/classlib/control.h"
#include "platform/classlib/win_control.h"
#include "platform/user/dpi.h"

namespace classlib {

namespace {

// A TControl with ParentFont set skips its "Font" property, so its height is left to the parent.
bool FollowsParentFont(const TPersistent& object, const PropertyInfo& property) {
  const auto* control = dynamic_cast<const TControl*>(&object);
  return control != nullptr && control->ParentFont() && property.name == "Font";
}

}  // namespace

void ScaleLengthProperties(TPersistent& object, int fromDpi, int toDpi) {
  // With equal densities nothing is touched, so no rounding error creeps in.
  if (fromDpi == toDpi) return;
  // OwnProperties lists only each class's own properties, so walking up the parents scales each
  // inherited property once.
  for (const ClassInfo* c = &object.classInfo(); c != nullptr; c = c->Parent()) {
    for (const PropertyInfo& p : c->OwnProperties()) {
      if (p.kind == PropertyKind::Integer && p.length) {
        const auto value = std::get<std::int64_t>(p.get(object));
        p.set(object, PropertyValue(std::int64_t(user::RescaleLength(int(value), fromDpi, toDpi))));
      } else if (p.kind == PropertyKind::Object && p.object && !FollowsParentFont(object, p)) {
        if (TPersistent* nested = p.object(object)) ScaleLengthProperties(*nested, fromDpi, toDpi);
      } else if (p.kind == PropertyKind::Collection && p.object) {
        if (auto* items = dynamic_cast<TCollection*>(p.object(object))) {
          for (int i = 0; i < items->Count(); ++i) ScaleLengthProperties(*items->Items(i), fromDpi, toDpi);
        }
      }
    }
  }
}

ScaledChildBounds::ScaledChildBounds(TWinControl& root, int fromDpi, int toDpi) : root_(root) {
  if (fromDpi != toDpi) Collect(root, fromDpi, toDpi);
}

void ScaledChildBounds::Collect(const TWinControl& parent, int fromDpi, int toDpi) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* child = parent.Controls(i);
    // This is pre-order, so each parent precedes its children in placed_, the order Apply relies
    // on.
    placed_.push_back({child, user::RescaleEdges(child->BoundsRect(), fromDpi, toDpi)});
    if (auto* container = dynamic_cast<TWinControl*>(child)) Collect(*container, fromDpi, toDpi);
  }
}

void ScaledChildBounds::Apply() {
  for (const Placed& p : placed_) p.control->SetBoundsRect(p.bounds);
  // The root realigns only after every control has its final bounds.
  root_.Realign();
  for (const Placed& p : placed_)
    if (auto* container = dynamic_cast<TWinControl*>(p.control)) container->Realign();
}

}  // namespace classlib
