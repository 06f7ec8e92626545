/*
 * Implements component ownership, naming and destruction. An owner keeps a list of the components
 * it owns and mirrors each one into a published field of the same name. Free-notification links
 * are kept in both components' lists. Destruction runs once, guarded by a flag: mark as
 * destroying, tell the linked components, destroy the owned ones last first, leave the owner, and
 * then the C++ destructor clears what remains.
 */
#include "platform/classlib/component.h"

#include <algorithm>

#include "platform/classlib/class_builder.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/text_utils.h"

namespace classlib {

const ClassInfo& TComponent::ClassType() {
  static const ClassInfo info = ClassBuilder<TComponent>("TComponent", TPersistent::ClassType())
                                    .String("Name", &TComponent::Name, &TComponent::SetName)
                                    .Integer("Tag", &TComponent::Tag, &TComponent::SetTag)
                                    .Build();
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  BeginDestruction();
  // Anything that registered with this component after destruction began is unlinked now.
  for (TComponent* other : freeNotifies_) Unlink(other->freeNotifies_, this);
  freeNotifies_.clear();
}

void TComponent::Free(TComponent* component) {
  if (component == nullptr) return;
  component->BeginDestruction();
  // BeginDestruction runs while the object is still complete, so virtual overrides still reach the
  // derived class; the flag then makes the destructor's own call return at once.
  delete component;
}

void TComponent::BeginDestruction() {
  if (destructionBegun_) return;
  destructionBegun_ = true;
  Destroying();
  NotifyFreeNotifiers();
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::NotifyFreeNotifiers() {
  while (!freeNotifies_.empty()) {
    // Each link is removed from both lists before Notification, so a handler that calls
    // RemoveFreeNotification cannot upset the loop, which re-reads the list on each turn.
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    Unlink(other->freeNotifies_, this);
    other->Notification(this, opRemove);
  }
}

void TComponent::Unlink(std::vector<TComponent*>& list, TComponent* component) {
  list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

void TComponent::Destroying() {
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* component : components_) component->Destroying();
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name)) {
    throw EComponentError("\"" + name + "\" is not a valid component name");
  }
  if (owner_ != nullptr) {
    owner_->ValidateRename(this, name_, name);
    // The owner's field is cleared under the old name and set under the new one: renaming Button1
    // to OkButton nulls a Button1 field and fills an OkButton field if the class publishes one.
    owner_->SetFieldFor(this, false);
    name_ = name;
    owner_->SetFieldFor(this, true);
  } else {
    ValidateRename(nullptr, name_, name);
    name_ = name;
  }
}

void TComponent::SetFieldFor(TComponent* component, bool set) {
  const FieldInfo* field = classInfo().FindField(component->name_);
  if (field == nullptr) return;
  if (set) {
    // A field is set only when the component is of the field's class, and cleared only while it
    // still points to this component.
    if (component->InheritsFrom(field->valueClass())) field->set(*this, component);
  } else if (field->get(*this) == component) {
    field->set(*this, nullptr);
  }
}

void TComponent::ValidateRename(TComponent* component, std::string_view currentName, std::string_view newName) {
  // A change of case alone is allowed: Button1 to BUTTON1 returns here because SameText ignores
  // case.
  if (newName.empty() || SameText(currentName, newName)) return;
  TComponent* existing = FindComponent(newName);
  if (existing != nullptr && existing != component) {
    throw EComponentError("A component named " + std::string(newName) + " already exists");
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw EListError("Component index out of bounds (" + std::to_string(index) + ")");
  }
  return components_[std::size_t(index)];
}

int TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    if (SameText(component->name_, name)) return component;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (component == nullptr) return;
  if (component->owner_ != nullptr) component->owner_->RemoveQuietly(component);
  // The current name is passed as empty so the case-only shortcut cannot skip the uniqueness check
  // for the incoming name.
  ValidateRename(component, "", component->name_);
  InsertQuietly(component);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component == nullptr || component->owner_ != this) return;
  // Notification runs while the component is still owned and its field is still set.
  Notification(component, opRemove);
  RemoveQuietly(component);
}

void TComponent::InsertQuietly(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
  SetFieldFor(component, true);
}

void TComponent::RemoveQuietly(TComponent* component) {
  SetFieldFor(component, false);
  Unlink(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* component = components_.back();
    // Detached before Free, so its BeginDestruction finds no owner and does not call
    // RemoveComponent; no opRemove goes out through this owner for it.
    RemoveQuietly(component);
    Free(component);
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  // Both sides are added, each only once, so repeated calls create no duplicates.
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
    freeNotifies_.push_back(component);
  }
  if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
      component->freeNotifies_.end()) {
    component->freeNotifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  Unlink(freeNotifies_, component);
  Unlink(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component != nullptr) RemoveFreeNotification(component);
  // Pass the notice on; a handler may destroy components, so re-check the index each step.
  int i = ComponentCount() - 1;
  while (i >= 0) {
    components_[std::size_t(i)]->Notification(component, operation);
    --i;
    // Example: with three components, i starts at 2; if a handler destroys two, one is left, so
    // after --i the value 1 is clamped to 0.
    if (i >= ComponentCount()) i = ComponentCount() - 1;
  }
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::SetParentComponent(TComponent* parent) {
  if (parent == nullptr) return;
  // A null parent is accepted and ignored; any other parent raises.
  throw EComponentError(ClassName() + " cannot be placed inside " + parent->ClassName());
}

void TComponent::SetLoadingState(bool loading) {
  if (loading) {
    state_.Include(csLoading);
  } else {
    state_.Exclude(csLoading);
  }
}

void TComponent::SetDesigning(bool designing) {
  if (designing) {
    state_.Include(csDesigning);
  } else {
    state_.Exclude(csDesigning);
  }
}

}  // namespace classlib
