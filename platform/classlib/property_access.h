// Setting and reading published properties by name at run time: "Caption", "Font.Height".
// Values are checked against the property's kind and range as a stored layout's are.
#pragma once

#include <string_view>

#include "platform/classlib/class_info.h"
#include "platform/classlib/persistent.h"

namespace classlib {

// The property a path names on an object, and the object that holds it (the last nested
// object on the path). Raises EPropertyError when a part of the path is unknown.
struct PropertyTarget {
  TPersistent* object;
  const PropertyInfo* property;
};
PropertyTarget FindPropertyTarget(TPersistent& object, std::string_view path);

// Raises EPropertyError for an unknown property, an Object or Collection property (they are
// changed through their own properties), a value of the wrong kind, or one out of range.
void SetPropertyValue(TPersistent& object, std::string_view path, const PropertyValue& value);
// Raises EPropertyError for an unknown property or an Object or Collection property.
PropertyValue GetPropertyValue(TPersistent& object, std::string_view path);

}  // namespace classlib
