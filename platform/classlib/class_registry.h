// The class registry: the classes a stored layout may name ("TbsSkinButton", "TMenuItem"),
// registered by the layers that define them, looked up by exact class name.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/classlib/class_info.h"

namespace classlib {

// Registers classes for creation by name. Registering the same class again does nothing;
// registering a different class under a name already taken raises EComponentError.
void RegisterClass(const ClassInfo& info);
void RegisterClasses(std::initializer_list<const ClassInfo*> infos);
void UnregisterClass(const ClassInfo& info);

// The registered class of that name (class names match exactly), or nullptr. The class
// library's own creatable classes (menus, actions, image lists) are always registered.
const ClassInfo* FindClass(std::string_view name);

}  // namespace classlib
