/*
 * Finds the accessibility bus's address by asking the session bus over a private connection, which
 * is closed again before returning. Call sends one message and blocks for its reply, turning a
 * D-Bus error into text in why, and OpenSessionBus opens the connection. AccessibilityBusAddress
 * chains the steps: an environment override, a check that a session bus exists, whether
 * org.a11y.Bus has an owner, whether accessibility is wanted, and finally GetAddress. Each step
 * that fails returns an empty string with why set.
 */
#include "platform/atspi/dbus_session.h"

#include <cstdlib>
#include <filesystem>

#include "platform/atspi/dbus_message_io.h"

namespace atspi {

namespace {
constexpr int kCallTimeoutMs = 3000;
}  // namespace

DBusMessage* Call(const DbusLibrary& dbus, DBusConnection* connection, DBusMessage* call, std::string& why) {
  DBusError error;
  dbus.error_init(&error);
  DBusMessage* reply = dbus.connection_send_with_reply_and_block(connection, call, kCallTimeoutMs, &error);
  if (dbus.error_is_set(&error)) {
    // The error's name and message are joined with ": "; either part is empty when libdbus left it
    // null.
    why = std::string(error.name != nullptr ? error.name : "") + ": " + (error.message != nullptr ? error.message : "");
    dbus.error_free(&error);
  }
  return reply;
}

bool SessionBusReachable() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  // Without an address libdbus finds a user session's bus here; it would otherwise start one.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  // The error_code form of exists is used, so a failing check counts as no bus instead of
  // throwing.
  return runtime != nullptr && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

DBusConnection* OpenSessionBus(const DbusLibrary& dbus, std::string& why) {
  DBusError error;
  dbus.error_init(&error);
  DBusConnection* raw = dbus.bus_get_private(DBUS_BUS_SESSION, &error);
  if (raw == nullptr) {
    why = std::string("the session bus: ") + (error.message != nullptr ? error.message : "");
    dbus.error_free(&error);
    return nullptr;
  }
  // libdbus bus connections end the program on disconnect by default; this turns that off for this
  // connection.
  dbus.connection_set_exit_on_disconnect(raw, FALSE);
  return raw;
}

std::string AccessibilityBusAddress(const DbusLibrary& dbus, bool askedFor, std::string& why) {
  // A non-empty override is returned unchecked, before any bus is touched; an empty one is
  // ignored.
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address != nullptr && *address != '\0') return address;
  if (!SessionBusReachable()) {
    why = "no session bus";
    return {};
  }
  DBusConnection* raw = OpenSessionBus(dbus, why);
  if (raw == nullptr) return {};
  const Connection session(dbus, raw);

  const Message owned(dbus, dbus.message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner"));
  // Only one plain argument is written and no container is opened, so the temporary writer needs
  // no Close.
  MessageWriter(dbus, owned.get()).String("org.a11y.Bus");
  const Message hasOwner(dbus, Call(dbus, session.get(), owned.get(), why));
  if (hasOwner.get() == nullptr) return {};
  DBusMessageIter iter{};
  dbus_bool_t running = FALSE;
  // A reply whose first argument is not a boolean leaves running FALSE, so it counts as not
  // running.
  if (dbus.message_iter_init(hasOwner.get(), &iter) && dbus.message_iter_get_arg_type(&iter) == DBUS_TYPE_BOOLEAN) {
    dbus.message_iter_get_basic(&iter, &running);
  }
  if (!running) {
    why = "the accessibility bus is not running";
    return {};
  }

  bool wanted = askedFor;
  // Skipped entirely when askedFor is true. Otherwise the properties are read in turn until one is
  // true: with IsEnabled false and ScreenReaderEnabled true, both are asked and wanted ends true.
  // A failed Get leaves value false and moves on to the next property.
  for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
    if (wanted) break;
    const Message get(dbus, dbus.message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get"));
    MessageWriter(dbus, get.get()).String("org.a11y.Status").String(property);
    const Message answer(dbus, Call(dbus, session.get(), get.get(), why));
    bool value = false;
    if (answer.get() != nullptr && MessageReader(dbus, answer.get()).VariantBoolean(value)) wanted = wanted || value;
  }
  if (!wanted) {
    why = "no assistive technology asks (org.a11y.Status)";
    return {};
  }

  const Message get(dbus, dbus.message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
  const Message answer(dbus, Call(dbus, session.get(), get.get(), why));
  std::string address;
  if (answer.get() == nullptr || !MessageReader(dbus, answer.get()).String(address)) {
    // why may already hold the failed call's error; the generic text is used only when nothing set
    // why, as when a reply came but held no string.
    if (why.empty()) why = "the accessibility bus gave no address";
    return {};
  }
  return address;
}

}  // namespace atspi
