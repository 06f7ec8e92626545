/*
 * Implements the lookups over the class descriptions that ClassBuilder fills. Each Find walks the
 * parent chain from the class itself up to TObject, whose null parent ends the walk, and returns
 * the first name that matches without regard to case. Also defines the two root descriptions and
 * the base Assign.
 */
#include "platform/classlib/class_info.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/component.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/persistent.h"
#include "platform/classlib/text_utils.h"

namespace classlib {

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view word) const {
  // A linear scan that returns the value of the first exactly matching word, or nullopt for an
  // unknown word.
  for (const auto& [name, value] : words) {
    if (name == word) return value;
  }
  return std::nullopt;
}

const std::string* EnumInfo::WordOf(std::int64_t value) const {
  for (const auto& [name, v] : words) {
    if (v == value) return &name;
  }
  return nullptr;
}

// A short phrase naming the kind of value a property takes, with "a value" for any kind outside
// the listed ones.
const char* PropertyKindName(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::String: return "a string";
    case PropertyKind::Integer: return "an integer";
    case PropertyKind::Boolean: return "True or False";
    case PropertyKind::Enumeration: return "an enumeration word";
    case PropertyKind::Set: return "a set";
    case PropertyKind::Binary: return "binary data";
    case PropertyKind::Strings: return "a list of strings";
    case PropertyKind::Reference: return "a component name";
    case PropertyKind::Object: return "nested properties";
    case PropertyKind::Collection: return "a collection";
  }
  return "a value";
}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  // The walk starts at this class itself, so a class counts as inheriting from itself.
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    if (c == &other) return true;
  }
  return false;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    // The derived class is searched before its bases, so a property it declares hides any base
    // property whose name matches without regard to case.
    for (const PropertyInfo& p : c->properties_) {
      if (SameText(p.name, name)) return &p;
    }
  }
  return nullptr;
}

const EventInfo* ClassInfo::FindEvent(std::string_view name) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    for (const EventInfo& e : c->events_) {
      if (SameText(e.name, name)) return &e;
    }
  }
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    for (const MethodInfo& m : c->methods_) {
      if (SameText(m.name, name)) return &m;
    }
  }
  return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  // An empty name never matches, even a field published under an empty name.
  if (name.empty()) return nullptr;
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    for (const FieldInfo& f : c->fields_) {
      if (SameText(f.name, name)) return &f;
    }
  }
  return nullptr;
}

TComponent* ClassInfo::Create(TComponent* owner) const {
  // Only classes whose builder called Creatable have a factory; any other class throws an error
  // naming the class.
  if (!factory_) throw EComponentError("Class " + name_ + " cannot be created by name");
  return factory_(owner);
}

const ClassInfo& TObject::ClassType() {
  static const ClassInfo info("TObject", nullptr);
  return info;
}

const ClassInfo& TPersistent::ClassType() {
  static const ClassInfo info = ClassBuilder<TPersistent>("TPersistent", TObject::ClassType()).Build();
  return info;
}

void TPersistent::Assign(const TPersistent& source) {
  // The base version refuses every source and names both classes in the error.
  throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

}  // namespace classlib
