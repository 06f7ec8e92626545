/*
 * Keeps one process-wide map from resource name to static bytes, guarded by one mutex;
 * registration fills it, usually from static initializers, and lookups return views into the
 * registered bytes without copying them.
 */
#include "platform/classlib/resources.h"

#include <map>
#include <mutex>
#include <string>

namespace classlib {

namespace {

struct Table {
  std::mutex mutex;
  std::map<std::string, std::span<const std::uint8_t>, std::less<>> resources;
};

// A function-local static is built on its first call, so registrations from other files' static
// constructors find the table ready, in any order.
Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

void RegisterResource(std::string_view name, const unsigned char* data, std::size_t size) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  std::span<const std::uint8_t> bytes(data, size);
  auto [it, inserted] = table.resources.emplace(std::string(name), bytes);
  // Registering a name again with the same start address is accepted; other bytes throw and the
  // first entry stays.
  if (!inserted && it->second.data() != bytes.data()) {
    throw EComponentError("A resource named " + std::string(name) + " is already registered");
  }
}

std::span<const std::uint8_t> FindResource(std::string_view name) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto it = table.resources.find(name);
  if (it == table.resources.end()) throw EResNotFound("Resource " + std::string(name) + " not found");
  return it->second;
}

std::string_view ResourceText(std::string_view name) {
  std::span<const std::uint8_t> bytes = FindResource(name);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool HasResource(std::string_view name) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  return table.resources.contains(name);
}

}  // namespace classlib
