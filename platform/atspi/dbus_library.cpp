/*
 * Loads libdbus once per process and fills a table of function pointers, looked up by symbol name.
 * Every later call gets the same table or the same failure text, because the load sits behind a
 * once_flag and the results are static. A table is returned only when every symbol was found;
 * otherwise the caller gets null and a reason naming the library or the missing function.
 */
#include "platform/atspi/dbus_library.h"

#include <mutex>

#include "platform/system/shared_library.h"

namespace atspi {
namespace {

constexpr const char* kLibraryFile = "libdbus-1.so.3";

// Asks for every listed symbol, then reports through missing and the return value whether any
// lookup failed; missing holds the text SymbolTable gives for the lookups that failed.
bool Resolve(void* library, DbusLibrary& table, std::string& missing) {
  sys::SymbolTable symbols(library);
  const auto take = [&symbols](auto& entry, const char* name) { symbols.take(entry, name); };
  take(table.error_init, "dbus_error_init");
  take(table.error_free, "dbus_error_free");
  take(table.error_is_set, "dbus_error_is_set");
  take(table.bus_get_private, "dbus_bus_get_private");
  take(table.bus_register, "dbus_bus_register");
  take(table.bus_get_unique_name, "dbus_bus_get_unique_name");
  take(table.connection_open_private, "dbus_connection_open_private");
  take(table.connection_close, "dbus_connection_close");
  take(table.connection_unref, "dbus_connection_unref");
  take(table.connection_set_exit_on_disconnect, "dbus_connection_set_exit_on_disconnect");
  take(table.connection_send, "dbus_connection_send");
  take(table.connection_send_with_reply_and_block, "dbus_connection_send_with_reply_and_block");
  take(table.connection_flush, "dbus_connection_flush");
  take(table.connection_read_write, "dbus_connection_read_write");
  take(table.connection_pop_message, "dbus_connection_pop_message");
  take(table.connection_get_unix_fd, "dbus_connection_get_unix_fd");
  take(table.connection_get_is_connected, "dbus_connection_get_is_connected");
  take(table.message_new_method_call, "dbus_message_new_method_call");
  take(table.message_new_method_return, "dbus_message_new_method_return");
  take(table.message_new_error, "dbus_message_new_error");
  take(table.message_new_signal, "dbus_message_new_signal");
  take(table.message_unref, "dbus_message_unref");
  take(table.message_get_type, "dbus_message_get_type");
  take(table.message_get_path, "dbus_message_get_path");
  take(table.message_get_interface, "dbus_message_get_interface");
  take(table.message_get_member, "dbus_message_get_member");
  take(table.message_get_signature, "dbus_message_get_signature");
  take(table.message_get_no_reply, "dbus_message_get_no_reply");
  take(table.message_iter_init, "dbus_message_iter_init");
  take(table.message_iter_init_append, "dbus_message_iter_init_append");
  take(table.message_iter_get_arg_type, "dbus_message_iter_get_arg_type");
  take(table.message_iter_get_basic, "dbus_message_iter_get_basic");
  take(table.message_iter_next, "dbus_message_iter_next");
  take(table.message_iter_recurse, "dbus_message_iter_recurse");
  take(table.message_iter_append_basic, "dbus_message_iter_append_basic");
  take(table.message_iter_open_container, "dbus_message_iter_open_container");
  take(table.message_iter_close_container, "dbus_message_iter_close_container");
  missing = symbols.missing();
  return symbols.complete();
}

}  // namespace

const DbusLibrary* LoadDbusLibrary(std::string& failure) {
  static DbusLibrary table{};
  static std::string why;
  static std::once_flag once;
  // call_once makes concurrent first callers wait for a single load, and a failed load is never
  // tried again.
  std::call_once(once, [] {
    // On failure openSharedLibrary leaves its reason in why, and the next line puts the library's
    // name in front of it.
    void* library = sys::openSharedLibrary(kLibraryFile, why);
    if (library == nullptr) {
      why = "the D-Bus library " + std::string(kLibraryFile) + " could not be loaded: " + why;
      return;
    }
    std::string missing;
    // A partly filled table is never handed out, since a non-empty why makes every caller get
    // null.
    if (!Resolve(library, table, missing)) why = "the D-Bus library lacks the function " + missing;
  });
  failure = why;
  // Success is judged by why alone: it stays empty only when the library opened and every symbol
  // resolved.
  return why.empty() ? &table : nullptr;
}

}  // namespace atspi
