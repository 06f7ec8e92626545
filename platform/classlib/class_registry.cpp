/*
 * Keeps one process-wide map from exact class name to ClassInfo, guarded by a mutex. Registration
 * and lookup first run the class library's own registration once, and that registration feeds its
 * classes back through RegisterClasslibClassesInto.
 */
#include "platform/classlib/class_registry.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/classlib/exceptions.h"

namespace classlib {

void RegisterClasslibClasses();  // classlib_classes.cpp

namespace {

struct Registry {
  std::mutex mutex;
  // std::less<> lets find take the string_view from FindClass without building a std::string.
  std::map<std::string, const ClassInfo*, std::less<>> classes;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void EnsureOwnClasses() {
  static std::once_flag once;
  std::call_once(once, RegisterClasslibClasses);
}

void AddClass(Registry& registry, const ClassInfo& info) {
  auto [it, inserted] = registry.classes.emplace(info.Name(), &info);
  // Re-adding the very same ClassInfo object is accepted silently; only a different object under a
  // taken name raises.
  if (!inserted && it->second != &info) {
    throw EComponentError("A class named " + info.Name() + " is already registered");
  }
}

}  // namespace

void RegisterClass(const ClassInfo& info) {
  EnsureOwnClasses();
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  AddClass(registry, info);
}

void RegisterClasses(std::initializer_list<const ClassInfo*> infos) {
  for (const ClassInfo* info : infos) RegisterClass(*info);
}

void UnregisterClass(const ClassInfo& info) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.classes.find(info.Name());
  if (it != registry.classes.end() && it->second == &info) registry.classes.erase(it);
}

const ClassInfo* FindClass(std::string_view name) {
  EnsureOwnClasses();
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.classes.find(name);
  return it == registry.classes.end() ? nullptr : it->second;
}

// Skips EnsureOwnClasses because this is reached from inside EnsureOwnClasses' call_once, where
// calling it again would re-enter the same once_flag.
void RegisterClasslibClassesInto(const ClassInfo& info) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  AddClass(registry, info);
}

}  // namespace classlib
