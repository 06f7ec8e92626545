// ClassBuilder<C>: how a class describes its published properties, events and methods.
//
//   const ClassInfo& TFont::ClassType() {
//     static const ClassInfo info = ClassBuilder<TFont>("TFont", TPersistent::ClassType())
//         .String("Name", &TFont::Name, &TFont::SetName)
//         .Integer("Height", &TFont::Height, &TFont::SetHeight)
//         .SetOf("Style", FontStyleInfo(), &TFont::Style, &TFont::SetStyle)
//         .Build();
//     return info;
//   }
//
// Getters and setters are member functions (or anything std::invoke can call with the object).
// Events are std::function data members; methods are member functions a form publishes for
// event binding. Creatable() lets the class registry create the class by name.
#pragma once

#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/classlib/class_info.h"
#include "platform/classlib/collection.h"
#include "platform/classlib/component.h"
#include "platform/classlib/exceptions.h"

namespace classlib {

namespace detail {

template <class T>
concept HasBits = requires(const T& t) {
  { t.Bits() } -> std::convertible_to<std::uint64_t>;
};

template <class T>
const T& ValueAs(const PropertyValue& value, const std::string& property) {
  if (const T* held = std::get_if<T>(&value)) return *held;
  throw EPropertyError("Invalid value type for property " + property);
}

template <class P>
auto* Deref(P&& p) {
  if constexpr (std::is_pointer_v<std::remove_cvref_t<P>>) {
    return p;
  } else {
    return &p;
  }
}

template <class Signature>
struct MethodTraits;
template <class C, class... Args>
struct MethodTraits<void (C::*)(Args...)> {
  using Handler = std::function<void(Args...)>;
  template <class Object>
  static Handler Bind(Object* object, void (C::*method)(Args...)) {
    return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
  }
};

}  // namespace detail

template <class C>
class ClassBuilder {
 public:
  ClassBuilder(std::string name, const ClassInfo& parent) : info_(std::move(name), &parent) {}

  template <class Get, class Set>
  ClassBuilder& String(std::string name, Get get, Set set) {
    PropertyInfo p = Base(std::move(name), PropertyKind::String);
    p.get = [get](const TPersistent& o) { return PropertyValue(std::string(std::invoke(get, Self(o)))); };
    p.set = [set, n = p.name](TPersistent& o, const PropertyValue& v) {
      std::invoke(set, Self(o), detail::ValueAs<std::string>(v, n));
    };
    return Add(std::move(p));
  }

  // An Integer property that is a length in logical pixels (scaled with the form's density).
  template <class Get, class Set>
  ClassBuilder& Length(std::string name, Get get, Set set) {
    Integer(std::move(name), get, set);
    info_.properties_.back().length = true;
    return *this;
  }

  // `constants` optionally names values (colour names for a colour property).
  template <class Get, class Set>
  ClassBuilder& Integer(std::string name, Get get, Set set, const EnumInfo* constants = nullptr) {
    using T = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>;
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    PropertyInfo p = Base(std::move(name), PropertyKind::Integer);
    p.enumeration = constants;
    p.minimum = std::int64_t(std::numeric_limits<T>::min());
    p.maximum = std::numeric_limits<T>::max() > std::uint64_t(std::numeric_limits<std::int64_t>::max())
                    ? std::numeric_limits<std::int64_t>::max()
                    : std::int64_t(std::numeric_limits<T>::max());
    p.get = [get](const TPersistent& o) { return PropertyValue(std::int64_t(std::invoke(get, Self(o)))); };
    p.set = [set, n = p.name, lo = p.minimum, hi = p.maximum](TPersistent& o, const PropertyValue& v) {
      std::int64_t value = detail::ValueAs<std::int64_t>(v, n);
      if (value < lo || value > hi) throw EPropertyError("Value out of range for property " + n);
      std::invoke(set, Self(o), static_cast<T>(value));
    };
    return Add(std::move(p));
  }

  template <class Get, class Set>
  ClassBuilder& Boolean(std::string name, Get get, Set set) {
    PropertyInfo p = Base(std::move(name), PropertyKind::Boolean);
    p.get = [get](const TPersistent& o) { return PropertyValue(bool(std::invoke(get, Self(o)))); };
    p.set = [set, n = p.name](TPersistent& o, const PropertyValue& v) {
      std::invoke(set, Self(o), detail::ValueAs<bool>(v, n));
    };
    return Add(std::move(p));
  }

  template <class Get, class Set>
  ClassBuilder& Enumeration(std::string name, const EnumInfo& words, Get get, Set set) {
    using T = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>;
    PropertyInfo p = Base(std::move(name), PropertyKind::Enumeration);
    p.enumeration = &words;
    p.get = [get](const TPersistent& o) { return PropertyValue(std::int64_t(std::invoke(get, Self(o)))); };
    p.set = [set, n = p.name, &words](TPersistent& o, const PropertyValue& v) {
      std::int64_t value = detail::ValueAs<std::int64_t>(v, n);
      if (words.WordOf(value) == nullptr) throw EPropertyError("Value out of range for property " + n);
      std::invoke(set, Self(o), static_cast<T>(value));
    };
    return Add(std::move(p));
  }

  // A set property; the getter returns a TSet (or an integral bit mask).
  template <class Get, class Set>
  ClassBuilder& SetOf(std::string name, const EnumInfo& words, Get get, Set set) {
    using T = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>;
    PropertyInfo p = Base(std::move(name), PropertyKind::Set);
    p.enumeration = &words;
    p.get = [get](const TPersistent& o) {
      if constexpr (detail::HasBits<T>) {
        return PropertyValue(std::int64_t(std::invoke(get, Self(o)).Bits()));
      } else {
        return PropertyValue(std::int64_t(std::invoke(get, Self(o))));
      }
    };
    p.set = [set, n = p.name](TPersistent& o, const PropertyValue& v) {
      auto bits = std::uint64_t(detail::ValueAs<std::int64_t>(v, n));
      if constexpr (detail::HasBits<T>) {
        std::invoke(set, Self(o), T::FromBits(bits));
      } else {
        std::invoke(set, Self(o), static_cast<T>(bits));
      }
    };
    return Add(std::move(p));
  }

  // Bytes in, bytes out; the setter takes std::span<const std::uint8_t> or const Bytes&.
  template <class Get, class Set>
  ClassBuilder& Binary(std::string name, Get get, Set set) {
    PropertyInfo p = Base(std::move(name), PropertyKind::Binary);
    p.get = [get](const TPersistent& o) { return PropertyValue(Bytes(std::invoke(get, Self(o)))); };
    p.set = [set, n = p.name](TPersistent& o, const PropertyValue& v) {
      const Bytes& bytes = detail::ValueAs<Bytes>(v, n);
      if constexpr (std::is_invocable_v<Set, C&, std::span<const std::uint8_t>>) {
        std::invoke(set, Self(o), std::span<const std::uint8_t>(bytes));
      } else {
        std::invoke(set, Self(o), bytes);
      }
    };
    return Add(std::move(p));
  }

  // A list of lines; the getter returns std::vector<std::string>, the setter takes one.
  template <class Get, class Set>
  ClassBuilder& Strings(std::string name, Get get, Set set) {
    PropertyInfo p = Base(std::move(name), PropertyKind::Strings);
    p.get = [get](const TPersistent& o) {
      return PropertyValue(std::vector<std::string>(std::invoke(get, Self(o))));
    };
    p.set = [set, n = p.name](TPersistent& o, const PropertyValue& v) {
      std::invoke(set, Self(o), detail::ValueAs<std::vector<std::string>>(v, n));
    };
    return Add(std::move(p));
  }

  // A reference to a component of class R (or derived); the getter returns R*, the setter takes R*.
  template <class R, class Get, class Set>
  ClassBuilder& Reference(std::string name, Get get, Set set) {
    PropertyInfo p = Base(std::move(name), PropertyKind::Reference);
    p.valueClass = &R::ClassType;
    p.get = [get](const TPersistent& o) {
      return PropertyValue(static_cast<TComponent*>(std::invoke(get, Self(o))));
    };
    p.set = [set, n = p.name](TPersistent& o, const PropertyValue& v) {
      TComponent* component = detail::ValueAs<TComponent*>(v, n);
      R* typed = component == nullptr ? nullptr : dynamic_cast<R*>(component);
      if (component != nullptr && typed == nullptr) {
        throw EPropertyError("Property " + n + " needs a " + R::ClassType().Name() + ", not a " +
                             component->ClassName());
      }
      std::invoke(set, Self(o), typed);
    };
    return Add(std::move(p));
  }

  // A nested persistent object (Font); the getter returns it by reference or pointer.
  template <class Get>
  ClassBuilder& Object(std::string name, Get get) {
    using R = std::remove_pointer_t<std::remove_cvref_t<std::invoke_result_t<Get, C&>>>;
    PropertyInfo p = Base(std::move(name), PropertyKind::Object);
    p.valueClass = &R::ClassType;
    p.object = [get](TPersistent& o) -> TPersistent* { return detail::Deref(std::invoke(get, Self(o))); };
    return Add(std::move(p));
  }

  template <class Get>
  ClassBuilder& Collection(std::string name, Get get) {
    PropertyInfo p = Base(std::move(name), PropertyKind::Collection);
    p.object = [get](TPersistent& o) -> TPersistent* {
      TCollection* collection = detail::Deref(std::invoke(get, Self(o)));
      return collection;
    };
    return Add(std::move(p));
  }

  // An event held in a std::function data member.
  template <class Handler>
  ClassBuilder& Event(std::string name, Handler C::*member) {
    EventInfo e;
    e.name = std::move(name);
    e.signature = typeid(Handler);
    e.set = [member](TPersistent& o, const std::any& handler) { Self(o).*member = std::any_cast<Handler>(handler); };
    e.clear = [member](TPersistent& o) { Self(o).*member = Handler(); };
    e.assigned = [member](const TPersistent& o) { return static_cast<bool>(Self(o).*member); };
    info_.events_.push_back(std::move(e));
    return *this;
  }

  // A method events can be bound to by name; its parameters must match the event's.
  template <class MemberFunction>
  ClassBuilder& Method(std::string name, MemberFunction method) {
    using Traits = detail::MethodTraits<MemberFunction>;
    MethodInfo m;
    m.name = std::move(name);
    m.signature = typeid(typename Traits::Handler);
    m.bind = [method](TPersistent& o) -> std::any { return Traits::Bind(&Self(o), method); };
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  // A member that receives the component of that name when a layout read into this class
  // creates it (and is cleared when the component goes).
  template <class R>
  ClassBuilder& Field(std::string name, R* C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.valueClass = &R::ClassType;
    f.set = [member](TPersistent& o, TComponent* component) {
      Self(o).*member = component == nullptr ? nullptr : dynamic_cast<R*>(component);
    };
    f.get = [member](const TPersistent& o) -> TComponent* { return Self(o).*member; };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // The class registry may create this class by name: C must be constructible from an owner.
  ClassBuilder& Creatable() {
    info_.factory_ = [](TComponent* owner) -> TComponent* { return new C(owner); };
    return *this;
  }

  ClassInfo Build() { return std::move(info_); }

 private:
  static C& Self(TPersistent& o) { return static_cast<C&>(o); }
  static const C& Self(const TPersistent& o) { return static_cast<const C&>(o); }

  static PropertyInfo Base(std::string name, PropertyKind kind) {
    PropertyInfo p;
    p.name = std::move(name);
    p.kind = kind;
    return p;
  }
  ClassBuilder& Add(PropertyInfo p) {
    info_.properties_.push_back(std::move(p));
    return *this;
  }

  ClassInfo info_;
};

}  // namespace classlib
