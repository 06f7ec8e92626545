// Run-time type information of the class library: for each class its name, its base class, its
// published properties and events, the methods it publishes for event binding, and how to
// create an instance of it. Stored layouts set properties and bind events through this
// information, by name; a derived class sees everything its base classes publish.
//
// A class describes itself with ClassBuilder (class_builder.h) in a static ClassType()
// function and returns that description from the virtual classInfo().
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace classlib {

class TPersistent;
class TComponent;

// The words of an enumeration with their values: "taLeftJustify" = 0, ... Also used for the
// named constants an integer property accepts (colour names such as "clBtnFace").
struct EnumInfo {
  std::string typeName;
  std::vector<std::pair<std::string, std::int64_t>> words;

  // Words match exactly (case-sensitive), as enumeration words of the system do.
  std::optional<std::int64_t> ValueOf(std::string_view word) const;
  // The first word with that value, or nullptr.
  const std::string* WordOf(std::int64_t value) const;
};

enum class PropertyKind {
  String,       // UTF-8 text
  Integer,      // whole number, range-checked against the property's type
  Boolean,      // True / False
  Enumeration,  // one word of an EnumInfo
  Set,          // any words of an EnumInfo, as a bit mask
  Binary,       // bytes (a skin package, a picture, an icon)
  Strings,      // a list of text lines
  Reference,    // another component, by name; resolved after the whole layout is read
  Object,       // a nested persistent object whose own properties are set (Font.Name)
  Collection,   // a collection of items, each with properties (list columns)
};

const char* PropertyKindName(PropertyKind kind);

using Bytes = std::vector<std::uint8_t>;

// A property value as passed by name. Integer, Enumeration and Set use the int64 (Set: the bit
// mask); Reference uses the component pointer (nullptr clears it).
using PropertyValue =
    std::variant<std::monostate, std::int64_t, bool, std::string, Bytes, std::vector<std::string>, TComponent*>;

class ClassInfo;

struct PropertyInfo {
  std::string name;
  PropertyKind kind = PropertyKind::String;
  const EnumInfo* enumeration = nullptr;  // Enumeration, Set; optional named constants for Integer
  // Reference: the required class; Object: the nested object's class. A function, so that a
  // class can refer to itself while its own description is being built.
  const ClassInfo& (*valueClass)() = nullptr;
  std::int64_t minimum = std::numeric_limits<std::int64_t>::min();  // Integer range
  std::int64_t maximum = std::numeric_limits<std::int64_t>::max();
  // Integer: a length in logical pixels, which a form scales to its window's density.
  bool length = false;
  std::function<PropertyValue(const TPersistent&)> get;
  std::function<void(TPersistent&, const PropertyValue&)> set;  // empty for Object and Collection
  std::function<TPersistent*(TPersistent&)> object;             // Object: the object; Collection: the TCollection
};

// An event: a handler slot of a given signature (the std::function type of the handler).
struct EventInfo {
  std::string name;
  std::type_index signature = typeid(void);
  std::function<void(TPersistent&, const std::any&)> set;  // stores a handler of `signature` type
  std::function<void(TPersistent&)> clear;
  std::function<bool(const TPersistent&)> assigned;
};

// A published method that events can be bound to by name (OnClick = bsSkinButton1Click).
struct MethodInfo {
  std::string name;
  std::type_index signature = typeid(void);
  std::function<std::any(TPersistent&)> bind;  // a handler of `signature` type calling the method on the instance
};

// A published field: a member of the root class that holds the component of that name once a
// layout has created it (a form's bsSkinButton1), and is cleared when that component goes.
struct FieldInfo {
  std::string name;
  const ClassInfo& (*valueClass)() = nullptr;
  std::function<void(TPersistent&, TComponent*)> set;  // the component is of valueClass (or null)
  std::function<TComponent*(const TPersistent&)> get;
};

class ClassInfo {
 public:
  ClassInfo(std::string name, const ClassInfo* parent) : name_(std::move(name)), parent_(parent) {}

  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const ClassInfo& other) const;

  // Lookups walk from this class to its bases; names match without regard to case.
  const PropertyInfo* FindProperty(std::string_view name) const;
  const EventInfo* FindEvent(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  const FieldInfo* FindField(std::string_view name) const;

  // Creates an instance owned by owner; empty for classes that cannot be created by name.
  bool Creatable() const { return static_cast<bool>(factory_); }
  TComponent* Create(TComponent* owner) const;

  const std::vector<PropertyInfo>& OwnProperties() const { return properties_; }
  const std::vector<EventInfo>& OwnEvents() const { return events_; }
  const std::vector<MethodInfo>& OwnMethods() const { return methods_; }

 private:
  template <class C>
  friend class ClassBuilder;

  std::string name_;
  const ClassInfo* parent_;
  std::vector<PropertyInfo> properties_;
  std::vector<EventInfo> events_;
  std::vector<MethodInfo> methods_;
  std::vector<FieldInfo> fields_;
  std::function<TComponent*(TComponent*)> factory_;
};

}  // namespace classlib
