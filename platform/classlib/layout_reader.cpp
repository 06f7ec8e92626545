/*
 * Applies a tree from ParseLayout to live components: LayoutReaderSession walks it, creating each
 * nested component owned by the root, naming and parenting it, then setting properties and binding
 * events in stored order. References to components are queued as Fixups and resolved after the
 * whole tree is applied, so a reference may name a component stored later. A CreationWatcher
 * records which created components are still alive, so fixups, Loaded calls and the undo path skip
 * any that a setter or Loaded destroyed. An exception before the fixups are resolved frees what
 * the read created.
 */
#include "platform/classlib/layout_reader.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "platform/classlib/class_registry.h"
#include "platform/classlib/collection.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/form.h"
#include "platform/classlib/text_utils.h"
#include "platform/system/scope_exit.h"
#include "platform/user/dpi.h"

namespace classlib {

namespace {

// A reference to resolve once the whole layout is read. `anchor` is the component whose
// property path led to the target, `items` the collection items on that path: a fixup is
// dropped when they go away before resolution.
struct Fixup {
  TPersistent* target;
  const PropertyInfo* property;
  LayoutWord name;
  TComponent* anchor;
  std::vector<TCollectionItem*> items;
};

const char* ValueTypeName(LayoutValue::Type type) {
  switch (type) {
    case LayoutValue::Type::String: return "a string";
    case LayoutValue::Type::Integer: return "a number";
    case LayoutValue::Type::Identifier: return "a name";
    case LayoutValue::Type::Set: return "a set";
    case LayoutValue::Type::Binary: return "binary data";
    case LayoutValue::Type::StringList: return "a list of strings";
    case LayoutValue::Type::Collection: return "a collection";
  }
  return "a value";
}

// Keeps track of which of the components a read created are still alive: it asks each for a
// free notification and forgets it when told of its destruction.
class CreationWatcher : public TComponent {
 public:
  CreationWatcher() : TComponent(nullptr) {}
  void Watch(TComponent* component) {
    alive_.insert(component);
    // FreeNotification makes the component report its destruction to this watcher through
    // Notification with opRemove.
    FreeNotification(component);
  }
  bool Alive(const TComponent* component) const { return alive_.contains(component); }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == opRemove) alive_.erase(component);
    TComponent::Notification(component, operation);
  }

 private:
  std::unordered_set<const TComponent*> alive_;
};

}  // namespace

// The work of one read: applies a parsed tree to components. Friend of TComponent.
class LayoutReaderSession {
 public:
  LayoutReaderSession(TComponent& root, const std::string& source) : root_(root), source_(source) {
    // Only a TCustomForm root has a density of its own; any other root reads lengths at
    // kDefaultDpi.
    if (const auto* form = dynamic_cast<const TCustomForm*>(&root)) dpi_ = form->Dpi();
  }

  void Read(const LayoutObject& tree) {
    // Undo runs on any exception up to dismiss, including setter errors that are not ELayoutError.
    sys::ScopeExit undoOnFailure([&] { Undo(); });
    CheckRootClass(tree);
    // The root is flagged and listed first, so its Loaded runs before any created component's.
    MarkLoading(root_);
    loaded_.push_back(&root_);
    SetComponentName(root_, tree.name);
    ApplyObject(root_, tree);
    // Fixups resolve only once every object and property is applied, when every named component
    // exists.
    ResolveFixups();
    undoOnFailure.dismiss();
    // A setter or fixup may have destroyed a created component; dead pointers are dropped before
    // any is touched.
    std::erase_if(loaded_, [&](const TComponent* c) { return !Alive(c); });
    // csReading leaves every component before any Loaded runs, so each Loaded sees the whole
    // layout read; csLoading is not cleared here.
    for (TComponent* component : loaded_) component->state_.Exclude(csReading);
    for (TComponent* component : loaded_) {
      // Checked again because one component's Loaded may destroy another later in the list.
      if (Alive(component)) component->Loaded();
    }
  }

 private:
  [[noreturn]] void Fail(SourcePos pos, const std::string& what) const { throw ELayoutError(source_, pos, what); }

  static void MarkLoading(TComponent& component) {
    component.state_.Include(csLoading);
    component.state_.Include(csReading);
  }

  void CheckRootClass(const LayoutObject& tree) const {
    // Walks the root's class and its ancestors, so a layout stored for a base class reads into a
    // derived root but not the reverse.
    for (const ClassInfo* c = &root_.classInfo(); c != nullptr; c = c->Parent()) {
      if (c->Name() == tree.className.text) return;
    }
    Fail(tree.className.pos, "layout of class " + tree.className.text + " cannot be read into a " + root_.ClassName());
  }

  void SetComponentName(TComponent& component, const LayoutWord& name) {
    try {
      component.SetName(name.text);
    } catch (const EComponentError& e) {
      Fail(name.pos, e.what());
    }
  }

  void ApplyObject(TComponent& component, const LayoutObject& tree) {
    // SetValue records anchor_ when it queues a reference; properties come before children, so
    // anchor_ is this component for all its own properties.
    anchor_ = &component;
    for (const LayoutProperty& property : tree.properties) ApplyProperty(component, property);
    for (const LayoutObject& child : tree.children) CreateChild(component, child);
  }

  void CreateChild(TComponent& parent, const LayoutObject& tree) {
    const ClassInfo* info = FindClass(tree.className.text);
    if (info == nullptr) Fail(tree.className.pos, "unknown class " + tree.className.text);
    if (!info->Creatable()) Fail(tree.className.pos, "class " + tree.className.text + " cannot be created by name");
    // Owned by the root whatever encloses it, which lets ResolveFixups find it with
    // root_.FindComponent.
    TComponent* component = info->Create(&root_);
    // Recorded before any check below can fail, so Undo frees it even if its class or name is then
    // refused.
    created_.push_back(component);
    watcher_.Watch(component);
    loaded_.push_back(component);
    MarkLoading(*component);
    // When the root class publishes a field with this name, the created class must inherit from
    // the field's class.
    if (const FieldInfo* field = root_.classInfo().FindField(tree.name.text)) {
      if (!component->InheritsFrom(field->valueClass())) {
        Fail(tree.className.pos, root_.ClassName() + " holds " + field->name + " as a " + field->valueClass().Name() +
                                     ", not a " + component->ClassName());
      }
    }
    SetComponentName(*component, tree.name);
    try {
      // A component that can have a parent goes inside the enclosing object; one that cannot is
      // allowed only directly under the root.
      if (component->HasParent()) {
        component->SetParentComponent(&parent);
      } else if (&parent != &root_) {
        throw EComponentError(component->ClassName() + " cannot be placed inside " + parent.ClassName() +
                              ": it belongs directly to " + root_.ClassName());
      }
    } catch (const EComponentError& e) {
      Fail(tree.name.pos, e.what());
    }
    ApplyObject(*component, tree);
  }

  void ApplyProperty(TPersistent& object, const LayoutProperty& property) {
    TPersistent* target = &object;
    // Walk Font.Name: every part but the last names a nested object.
    for (std::size_t i = 0; i + 1 < property.path.size(); ++i) {
      const LayoutWord& part = property.path[i];
      const PropertyInfo* info = target->classInfo().FindProperty(part.text);
      if (info == nullptr) Fail(part.pos, "unknown property " + part.text + " of " + target->ClassName());
      if (info->kind != PropertyKind::Object) Fail(part.pos, "property " + info->name + " has no properties of its own");
      // The nested object is changed in place; a property holding no object cannot take
      // sub-properties.
      target = info->object(*target);
      if (target == nullptr) Fail(part.pos, "property " + info->name + " holds no object");
    }
    const LayoutWord& last = property.path.back();
    // Properties are looked up before events, so a name that is both is treated as a property.
    if (const PropertyInfo* info = target->classInfo().FindProperty(last.text)) {
      // A value the property's own checks refuse (an invalid Name, say) is the layout's fault.
      try {
        SetValue(*target, *info, property.value);
      } catch (const EComponentError& e) {
        Fail(property.value.pos, e.what());
      } catch (const EPropertyError& e) {
        Fail(property.value.pos, e.what());
      }
      return;
    }
    if (const EventInfo* event = target->classInfo().FindEvent(last.text)) {
      BindEvent(*target, *event, property.value);
      return;
    }
    Fail(last.pos, "unknown property " + last.text + " of " + target->ClassName());
  }

  void BindEvent(TPersistent& target, const EventInfo& event, const LayoutValue& value) {
    if (value.type != LayoutValue::Type::Identifier) {
      Fail(value.pos, "event " + event.name + " needs a method name, not " + ValueTypeName(value.type));
    }
    if (SameText(value.text, "nil")) {
      event.clear(target);
      return;
    }
    // Methods come from the root's class and are bound to the root, so a nested component's event
    // calls a method of the root.
    const MethodInfo* method = root_.classInfo().FindMethod(value.text);
    if (method == nullptr) Fail(value.pos, "unknown method " + value.text + " of " + root_.ClassName());
    if (method->signature != event.signature) {
      Fail(value.pos, "method " + method->name + " does not have the parameters of event " + event.name);
    }
    event.set(target, method->bind(root_));
  }

  void ExpectType(const PropertyInfo& info, const LayoutValue& value, LayoutValue::Type type) const {
    if (value.type != type) {
      Fail(value.pos, "property " + info.name + " needs " + PropertyKindName(info.kind) + ", not " +
                          ValueTypeName(value.type));
    }
  }

  std::int64_t WordValue(const PropertyInfo& info, const LayoutWord& word) const {
    // Words are accepted only from the property's enumeration; without one, every word fails.
    std::optional<std::int64_t> v = info.enumeration ? info.enumeration->ValueOf(word.text) : std::nullopt;
    if (!v) {
      std::string type = info.enumeration ? info.enumeration->typeName : std::string("the property");
      Fail(word.pos, "unknown word " + word.text + " for property " + info.name + " (" + type + ")");
    }
    return *v;
  }

  void SetValue(TPersistent& target, const PropertyInfo& info, const LayoutValue& value) {
    using Type = LayoutValue::Type;
    switch (info.kind) {
      case PropertyKind::String:
        ExpectType(info, value, Type::String);
        info.set(target, value.text);
        return;
      case PropertyKind::Integer: {
        std::int64_t number = 0;
        // An integer property with an enumeration takes a named constant (Color = clBtnFace) as
        // well as a number.
        if (value.type == Type::Identifier && info.enumeration != nullptr) {
          number = WordValue(info, {value.text, value.pos});
        } else {
          ExpectType(info, value, Type::Integer);
          number = value.integer;
        }
        // Only literal numbers are rescaled; a named constant keeps its value, and a magnitude
        // above kMaxScaledLength (16777216) is stored as written.
        if (info.length && value.type == Type::Integer && std::abs(number) <= kMaxScaledLength) {
          number = user::RescaleLength(int(number), user::kDefaultDpi, dpi_);
        }
        // The range check follows scaling, so minimum and maximum apply to the value actually
        // stored.
        if (number < info.minimum || number > info.maximum) {
          Fail(value.pos, "value " + std::to_string(number) + " is out of range for property " + info.name);
        }
        info.set(target, number);
        return;
      }
      case PropertyKind::Boolean:
        ExpectType(info, value, Type::Identifier);
        if (SameText(value.text, "True")) {
          info.set(target, true);
        } else if (SameText(value.text, "False")) {
          info.set(target, false);
        } else {
          Fail(value.pos, "property " + info.name + " needs True or False, not " + value.text);
        }
        return;
      case PropertyKind::Enumeration:
        ExpectType(info, value, Type::Identifier);
        info.set(target, WordValue(info, {value.text, value.pos}));
        return;
      case PropertyKind::Set: {
        ExpectType(info, value, Type::Set);
        std::uint64_t bits = 0;
        // Each word sets the bit of its ordinal: with ordinals 0 and 2, [biSystemMenu, biMinimize]
        // stores 5. A repeated word sets the same bit again.
        for (const LayoutWord& word : value.words) {
          std::int64_t member = WordValue(info, word);
          // Ordinals outside 0..63 cannot be shifted within a 64-bit word, so they are refused.
          if (member < 0 || member > 63) Fail(word.pos, "set member " + word.text + " cannot be stored in a set");
          bits |= std::uint64_t(1) << member;
        }
        info.set(target, std::int64_t(bits));
        return;
      }
      case PropertyKind::Binary:
        ExpectType(info, value, Type::Binary);
        info.set(target, value.bytes);
        return;
      case PropertyKind::Strings:
        ExpectType(info, value, Type::StringList);
        info.set(target, value.strings);
        return;
      case PropertyKind::Reference:
        ExpectType(info, value, Type::Identifier);
        // nil is set at once; a name is queued with the current anchor and a copy of the item
        // chain, to be resolved later.
        if (SameText(value.text, "nil")) {
          info.set(target, static_cast<TComponent*>(nullptr));
        } else {
          fixups_.push_back({&target, &info, {value.text, value.pos}, anchor_, itemChain_});
        }
        return;
      case PropertyKind::Object:
        Fail(value.pos, "property " + info.name + " is an object: set its properties (" + info.name + ".Name = ...)");
      case PropertyKind::Collection: {
        ExpectType(info, value, Type::Collection);
        auto* collection = dynamic_cast<TCollection*>(info.object(target));
        if (collection == nullptr) Fail(value.pos, "property " + info.name + " holds no collection");
        // Before Clear frees the old items, references queued for them are dropped so
        // ResolveFixups never writes to a freed item.
        DropFixupsInto(*collection);
        collection->BeginUpdate();
        // EndUpdate runs however this case ends, including when an item's property throws.
        const sys::ScopeExit endUpdate([&] { collection->EndUpdate(); });
        collection->Clear();
        for (const LayoutItem& item : value.items) {
          TCollectionItem* added = collection->Add();
          // itemChain_ lists the items being filled, outermost first, so a reference inside nested
          // collections records every item it depends on.
          itemChain_.push_back(added);
          for (const LayoutProperty& property : item.properties) ApplyProperty(*added, property);
          itemChain_.pop_back();
        }
        return;
      }
    }
  }

  // The collection is about to lose its items: references waiting to be set on them go.
  void DropFixupsInto(const TCollection& collection) {
    std::erase_if(fixups_, [&](const Fixup& fixup) {
      return std::any_of(fixup.items.begin(), fixup.items.end(),
                         [&](const TCollectionItem* item) { return item->Collection() == &collection; });
    });
  }

  // The root, or a component this read created that nothing has destroyed since.
  bool Alive(const TComponent* component) const { return component == &root_ || watcher_.Alive(component); }

  // Runs in stored order; the first failing reference throws, and Read's Undo frees the created
  // components.
  void ResolveFixups() {
    for (const Fixup& fixup : fixups_) {
      if (!Alive(fixup.anchor)) continue;  // destroyed while the layout was read
      // The root's own name, compared case-insensitively, names the root; other names are looked
      // up among the components the root owns.
      TComponent* component = SameText(fixup.name.text, root_.Name()) ? &root_ : root_.FindComponent(fixup.name.text);
      if (component == nullptr) {
        Fail(fixup.name.pos, "unknown component " + fixup.name.text + " for property " + fixup.property->name);
      }
      if (fixup.property->valueClass != nullptr && !component->InheritsFrom(fixup.property->valueClass())) {
        Fail(fixup.name.pos, "property " + fixup.property->name + " needs a " + fixup.property->valueClass().Name() +
                                 ", and " + fixup.name.text + " is a " + component->ClassName());
      }
      try {
        fixup.property->set(*fixup.target, component);
      } catch (const EComponentError& e) {
        Fail(fixup.name.pos, e.what());
      } catch (const EPropertyError& e) {
        Fail(fixup.name.pos, e.what());
      }
    }
  }

  // Destroys what this read created (the last first) and leaves the root as it was.
  void Undo() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      // Reverse order frees later components before earlier ones; any already destroyed are
      // skipped through the watcher.
      if (Alive(*it)) TComponent::Free(*it);
    }
    root_.state_.Exclude(csLoading);
    root_.state_.Exclude(csReading);
  }

  // Lengths beyond this are left as written (no window is that large; scaling could overflow).
  static constexpr std::int64_t kMaxScaledLength = 1 << 24;

  TComponent& root_;
  // A reference to the caller's string, which must outlive the session.
  const std::string& source_;
  int dpi_ = user::kDefaultDpi;  // the density a form root is laid out for
  std::vector<TComponent*> created_;
  // loaded_ includes the root, created_ does not, so Undo never frees the root.
  std::vector<TComponent*> loaded_;
  std::vector<Fixup> fixups_;
  TComponent* anchor_ = nullptr;
  CreationWatcher watcher_;
  std::vector<TCollectionItem*> itemChain_;
};

void LayoutReader::ReadInto(TComponent& root, std::string_view text, const std::string& source,
                            const LayoutLimits& limits) {
  // The whole text is parsed before any component is touched, so a syntax error leaves the root
  // unchanged.
  LayoutObject tree = ParseLayout(text, source, limits);
  LayoutReaderSession(root, source).Read(tree);
}

ComponentPtr<TComponent> LayoutReader::ReadNew(std::string_view text, const std::string& source,
                                               const LayoutLimits& limits) {
  LayoutObject tree = ParseLayout(text, source, limits);
  const ClassInfo* info = FindClass(tree.className.text);
  if (info == nullptr) throw ELayoutError(source, tree.className.pos, "unknown class " + tree.className.text);
  if (!info->Creatable()) {
    throw ELayoutError(source, tree.className.pos, "class " + tree.className.text + " cannot be created by name");
  }
  // Created without an owner; the returned ComponentPtr holds it.
  ComponentPtr<TComponent> root(info->Create(nullptr));
  LayoutReaderSession(*root, source).Read(tree);
  return root;
}

}  // namespace classlib
