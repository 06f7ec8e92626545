// Reading the arguments of a D-Bus message and writing those of an answer, over libdbus's
// iterators, in the few shapes the accessibility interfaces use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/atspi/dbus_library.h"

namespace atspi {

// An accessible as D-Bus names one: the bus name of its program and its object path.
struct ObjectRef {
  std::string bus;
  std::string path;
};

class MessageWriter {
 public:
  MessageWriter(const DbusLibrary& dbus, DBusMessage* message);

  MessageWriter& String(const std::string& value);
  MessageWriter& ObjectPath(const std::string& value);
  MessageWriter& Int32(std::int32_t value);
  MessageWriter& UInt32(std::uint32_t value);
  MessageWriter& Int16(std::int16_t value);
  MessageWriter& Boolean(bool value);
  MessageWriter& Double(double value);
  MessageWriter& Ref(const ObjectRef& ref);  // (so)

  // Containers: Open... then the contents, then Close.
  MessageWriter& OpenStruct();
  MessageWriter& OpenArray(const char* elementSignature);
  MessageWriter& OpenVariant(const char* signature);
  MessageWriter& OpenDictEntry();
  MessageWriter& Close();

 private:
  DBusMessageIter& Top() { return stack_.back(); }
  MessageWriter& Open(int type, const char* signature);
  const DbusLibrary& dbus_;
  std::vector<DBusMessageIter> stack_;
};

// Reads the arguments in order; each read answers false when the next argument is of another
// type (or there is none), and the reader stays where it was.
class MessageReader {
 public:
  MessageReader(const DbusLibrary& dbus, DBusMessage* message);
  bool Int32(std::int32_t& value);
  bool UInt32(std::uint32_t& value);
  bool String(std::string& value);
  // A variant holding a boolean.
  bool VariantBoolean(bool& value);

 private:
  bool Basic(int type, void* value);
  const DbusLibrary& dbus_;
  DBusMessageIter iter_{};
  bool any_ = false;
};

}  // namespace atspi
