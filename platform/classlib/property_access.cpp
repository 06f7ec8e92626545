/*
 * Resolves dotted property paths through class information, then reads or writes the property
 * found. FindPropertyTarget handles one path part per nested Object property. SetPropertyValue
 * checks the value's variant alternative and range with CheckValue before it calls the setter,
 * while GetPropertyValue calls the getter directly. Each error is raised as EPropertyError and
 * names the property.
 */
#include "platform/classlib/property_access.h"

#include <string>

#include "platform/classlib/exceptions.h"

namespace classlib {

PropertyTarget FindPropertyTarget(TPersistent& object, std::string_view path) {
  TPersistent* target = &object;
  // Each pass looks up one part on the current target. For "Font.Height", the first pass finds
  // Font and steps into the object it returns, and the second pass returns Height with that object
  // as its holder.
  for (;;) {
    std::size_t dot = path.find('.');
    std::string_view part = path.substr(0, dot);
    const PropertyInfo* info = target->classInfo().FindProperty(part);
    if (info == nullptr) {
      throw EPropertyError("Unknown property " + std::string(part) + " of " + target->ClassName());
    }
    if (dot == std::string_view::npos) return {target, info};
    // A part before a dot must be an Object property whose getter yields an object. A null nested
    // object is reported the same way as a property that is not an object.
    if (info->kind != PropertyKind::Object || (target = info->object(*target)) == nullptr) {
      throw EPropertyError("Property " + info->name + " has no properties of its own");
    }
    path.remove_prefix(dot + 1);
  }
}

namespace {

// Checks for the variant alternative that each kind expects. Integer, Enumeration and Set all take
// std::int64_t but follow different range rules.
void CheckValue(const PropertyInfo& info, const PropertyValue& value) {
  auto mismatch = [&] {
    return EPropertyError("Property " + info.name + " needs " + PropertyKindName(info.kind));
  };
  switch (info.kind) {
    case PropertyKind::String:
      if (!std::holds_alternative<std::string>(value)) throw mismatch();
      return;
    case PropertyKind::Integer: {
      const auto* number = std::get_if<std::int64_t>(&value);
      if (number == nullptr) throw mismatch();
      // Both bounds are inclusive.
      if (*number < info.minimum || *number > info.maximum) {
        throw EPropertyError("Value " + std::to_string(*number) + " is out of range for property " + info.name);
      }
      return;
    }
    case PropertyKind::Boolean:
      if (!std::holds_alternative<bool>(value)) throw mismatch();
      return;
    case PropertyKind::Enumeration: {
      const auto* number = std::get_if<std::int64_t>(&value);
      if (number == nullptr) throw mismatch();
      if (info.enumeration->WordOf(*number) == nullptr) {
        throw EPropertyError("Value " + std::to_string(*number) + " is out of range for property " + info.name);
      }
      return;
    }
    case PropertyKind::Set: {
      const auto* bits = std::get_if<std::int64_t>(&value);
      if (bits == nullptr) throw mismatch();
      // Every set bit must name an enumeration word. With words at 0 and 1 only, the value 5 fails
      // on bit 2.
      for (int bit = 0; bit < 64; ++bit) {
        if ((std::uint64_t(*bits) >> bit & 1u) != 0 && info.enumeration->WordOf(bit) == nullptr) {
          throw EPropertyError("Set member " + std::to_string(bit) + " is not part of property " + info.name);
        }
      }
      return;
    }
    case PropertyKind::Binary:
      if (!std::holds_alternative<Bytes>(value)) throw mismatch();
      return;
    case PropertyKind::Strings:
      if (!std::holds_alternative<std::vector<std::string>>(value)) throw mismatch();
      return;
    case PropertyKind::Reference:
      if (!std::holds_alternative<TComponent*>(value)) throw mismatch();
      return;  // the setter checks the component's class
    // These kinds take no value at all, whatever the value holds.
    case PropertyKind::Object:
    case PropertyKind::Collection:
      throw EPropertyError("Property " + info.name + " is changed through its own properties");
  }
}

}  // namespace

void SetPropertyValue(TPersistent& object, std::string_view path, const PropertyValue& value) {
  PropertyTarget target = FindPropertyTarget(object, path);
  CheckValue(*target.property, value);
  target.property->set(*target.object, value);
}

PropertyValue GetPropertyValue(TPersistent& object, std::string_view path) {
  PropertyTarget target = FindPropertyTarget(object, path);
  // A property with an empty getter cannot be read as a whole, and reading it gives the same
  // message as writing an Object property.
  if (!target.property->get) {
    throw EPropertyError("Property " + target.property->name + " is changed through its own properties");
  }
  return target.property->get(*target.object);
}

}  // namespace classlib
