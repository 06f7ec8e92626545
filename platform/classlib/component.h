// TComponent: the base of everything a stored layout holds.
//
// Ownership: a component created with an owner is owned by it and destroyed by it, the owned
// components in reverse order of insertion. Names are unique (without regard to case) among the
// components of one owner; FindComponent finds them.
//
// Destruction: TComponent::Free (or a ComponentPtr) runs the whole destruction protocol while
// the object is still complete: csDestroying is set, every component that asked for
// FreeNotification is told Notification(this, opRemove), the owned components are destroyed,
// the owner and its components are told of the removal, and only then the C++ destructor runs.
// A plain `delete` still works (the destructor runs what has not run yet), but then derived
// parts are already gone when the owned components are destroyed, so prefer Free.
//
// Notification: a component that refers to another one (a SkinData reference) calls
// FreeNotification on it and clears its reference in Notification(component, opRemove).
// Components of the same owner are also told through their owner.
//
// Published fields: a class may publish members by component name (ClassBuilder::Field); an
// owner's field of that name points to the owned component while it exists under that name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/persistent.h"
#include "platform/classlib/set.h"

namespace classlib {

enum TComponentStateFlag { csLoading, csReading, csDestroying, csDesigning, csFixups };
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class LayoutReaderSession;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  static const ClassInfo& ClassType();
  const ClassInfo& classInfo() const override { return ClassType(); }

  // Destroys a component with the full protocol (see above). Null is allowed.
  static void Free(TComponent* component);

  const std::string& Name() const { return name_; }
  // Raises EComponentError for an invalid identifier or a name another component of the same
  // owner already has. The empty name is allowed.
  virtual void SetName(const std::string& name);
  std::int64_t Tag() const { return tag_; }
  void SetTag(std::int64_t tag) { tag_ = tag; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int index) const;  // EListError when out of range
  int ComponentIndex() const;               // position in the owner's list, -1 without owner
  TComponent* FindComponent(std::string_view name) const;

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Destroys every owned component, the last one first.
  void DestroyComponents();

  // Asks `component` to tell this one when it is destroyed (and the other way round).
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  TComponentState ComponentState() const { return state_; }
  bool IsLoading() const { return state_.Contains(csLoading); }
  bool IsDestroying() const { return state_.Contains(csDestroying); }
  bool IsDesigning() const { return state_.Contains(csDesigning); }

  // Called once a stored layout has been read and every reference resolved, for every
  // component of the layout in creation order. Clears csLoading; overrides call the base.
  virtual void Loaded();

  // Whether the component has a parent besides its owner (controls, menu items). A layout
  // nests such components inside their parent and calls SetParentComponent; components
  // without a parent (non-visual ones) stand directly inside the root.
  virtual bool HasParent() const { return false; }
  // The component a layout nests this one in (a control's parent, a menu item's parent item).
  // The default accepts no parent: it raises EComponentError.
  virtual void SetParentComponent(TComponent* parent);
  virtual TComponent* GetParentComponent() const { return nullptr; }

 protected:
  // Told when `component` is inserted into or removed from the owner's family, or when a
  // component this one asked FreeNotification of is destroyed. Overrides clear their
  // references to a removed component and then call the base, which passes the notice on to
  // the owned components.
  virtual void Notification(TComponent* component, TOperation operation);
  // Marks the component (and its owned components) as being destroyed.
  virtual void Destroying();
  virtual void ValidateRename(TComponent* component, std::string_view currentName, std::string_view newName);
  void SetLoadingState(bool loading);
  void SetDesigning(bool designing);

 private:
  friend class LayoutReaderSession;

  void BeginDestruction();
  // Sets (or clears) the published field of this class named like the owned component.
  void SetFieldFor(TComponent* component, bool set);
  void InsertQuietly(TComponent* component);
  void RemoveQuietly(TComponent* component);
  void NotifyFreeNotifiers();
  static void Unlink(std::vector<TComponent*>& list, TComponent* component);

  std::string name_;
  std::int64_t tag_ = 0;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  TComponentState state_;
  bool destructionBegun_ = false;
};

struct ComponentDeleter {
  void operator()(TComponent* component) const { TComponent::Free(component); }
};

// A component without owner held by its creator; freed with the full protocol.
template <class T>
using ComponentPtr = std::unique_ptr<T, ComponentDeleter>;

template <class T, class... Args>
ComponentPtr<T> MakeComponent(Args&&... args) {
  return ComponentPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace classlib
