/*
 * Writes D-Bus message arguments through a stack of libdbus append iterators, and reads them back
 * through a single read iterator. MessageWriter keeps the message's top-level iterator at the
 * bottom of stack_. Each Open pushes the iterator of a new container, the typed appenders write
 * into whatever is on top, and Close pops that iterator and closes it into its parent, so every
 * Open needs one matching Close before the writer is dropped. MessageReader walks the top-level
 * arguments in order, uses any_ to mark whether an argument remains, and moves on only after a
 * read whose type matched.
 */
#include "platform/atspi/dbus_message_io.h"

namespace atspi {

// The first entry is the top-level append iterator, and it stays at the bottom of the stack for
// the writer's life.
MessageWriter::MessageWriter(const DbusLibrary& dbus, DBusMessage* message) : dbus_(dbus) {
  stack_.emplace_back();
  dbus_.message_iter_init_append(message, &Top());
}

MessageWriter& MessageWriter::String(const std::string& value) {
  // For string-like types libdbus takes the address of a const char*, so a local pointer's address
  // is passed; the text is copied into the message during the call.
  const char* text = value.c_str();
  dbus_.message_iter_append_basic(&Top(), DBUS_TYPE_STRING, &text);
  return *this;
}

MessageWriter& MessageWriter::ObjectPath(const std::string& value) {
  const char* text = value.c_str();
  dbus_.message_iter_append_basic(&Top(), DBUS_TYPE_OBJECT_PATH, &text);
  return *this;
}

MessageWriter& MessageWriter::Int32(std::int32_t value) {
  const dbus_int32_t v = value;
  dbus_.message_iter_append_basic(&Top(), DBUS_TYPE_INT32, &v);
  return *this;
}

MessageWriter& MessageWriter::UInt32(std::uint32_t value) {
  const dbus_uint32_t v = value;
  dbus_.message_iter_append_basic(&Top(), DBUS_TYPE_UINT32, &v);
  return *this;
}

MessageWriter& MessageWriter::Int16(std::int16_t value) {
  const dbus_int16_t v = value;
  dbus_.message_iter_append_basic(&Top(), DBUS_TYPE_INT16, &v);
  return *this;
}

MessageWriter& MessageWriter::Boolean(bool value) {
  // dbus_bool_t is an integer type, so the bool is mapped to TRUE or FALSE explicitly.
  const dbus_bool_t v = value ? TRUE : FALSE;
  dbus_.message_iter_append_basic(&Top(), DBUS_TYPE_BOOLEAN, &v);
  return *this;
}

MessageWriter& MessageWriter::Double(double value) {
  dbus_.message_iter_append_basic(&Top(), DBUS_TYPE_DOUBLE, &value);
  return *this;
}

// Writes the reference as a struct of signature (so): the bus name, then the object path.
MessageWriter& MessageWriter::Ref(const ObjectRef& ref) { return OpenStruct().String(ref.bus).ObjectPath(ref.path).Close(); }

MessageWriter& MessageWriter::Open(int type, const char* signature) {
  DBusMessageIter inner{};
  dbus_.message_iter_open_container(&Top(), type, signature, &inner);
  stack_.push_back(inner);
  return *this;
}

MessageWriter& MessageWriter::OpenStruct() { return Open(DBUS_TYPE_STRUCT, nullptr); }
MessageWriter& MessageWriter::OpenArray(const char* elementSignature) { return Open(DBUS_TYPE_ARRAY, elementSignature); }
MessageWriter& MessageWriter::OpenVariant(const char* signature) { return Open(DBUS_TYPE_VARIANT, signature); }
MessageWriter& MessageWriter::OpenDictEntry() { return Open(DBUS_TYPE_DICT_ENTRY, nullptr); }

MessageWriter& MessageWriter::Close() {
  // The inner iterator is taken off the stack before Top() is used, so that Top() then names the
  // parent it is closed into.
  DBusMessageIter inner = stack_.back();
  stack_.pop_back();
  dbus_.message_iter_close_container(&Top(), &inner);
  return *this;
}

MessageReader::MessageReader(const DbusLibrary& dbus, DBusMessage* message) : dbus_(dbus) {
  // any_ is false for a message without arguments, which makes every read fail.
  any_ = dbus_.message_iter_init(message, &iter_) != 0;
}

bool MessageReader::Basic(int type, void* value) {
  // On a type mismatch nothing is read and the iterator does not advance, so the caller can try
  // another type at the same argument.
  if (!any_ || dbus_.message_iter_get_arg_type(&iter_) != type) return false;
  dbus_.message_iter_get_basic(&iter_, value);
  // any_ turns false after the last argument has been read.
  any_ = dbus_.message_iter_next(&iter_) != 0;
  return true;
}

bool MessageReader::Int32(std::int32_t& value) {
  dbus_int32_t v = 0;
  if (!Basic(DBUS_TYPE_INT32, &v)) return false;
  value = v;
  return true;
}

bool MessageReader::UInt32(std::uint32_t& value) {
  dbus_uint32_t v = 0;
  if (!Basic(DBUS_TYPE_UINT32, &v)) return false;
  value = v;
  return true;
}

bool MessageReader::String(std::string& value) {
  const char* text = nullptr;
  if (!Basic(DBUS_TYPE_STRING, &text)) return false;
  value = text != nullptr ? text : "";
  return true;
}

bool MessageReader::VariantBoolean(bool& value) {
  // Only the outer argument is checked for being a variant before recursing; a variant holding
  // anything but a boolean fails without advancing.
  if (!any_ || dbus_.message_iter_get_arg_type(&iter_) != DBUS_TYPE_VARIANT) return false;
  DBusMessageIter inner{};
  dbus_.message_iter_recurse(&iter_, &inner);
  if (dbus_.message_iter_get_arg_type(&inner) != DBUS_TYPE_BOOLEAN) return false;
  dbus_bool_t v = FALSE;
  dbus_.message_iter_get_basic(&inner, &v);
  value = v != FALSE;
  any_ = dbus_.message_iter_next(&iter_) != 0;
  return true;
}

}  // namespace atspi
