#include "platform/atspi/atspi_arrival_watch.h"

#include <cstdlib>
#include <cstring>

#include "platform/atspi/connection_watcher.h"
#include "platform/atspi/dbus_message_io.h"
#include "platform/atspi/dbus_session.h"

namespace atspi {
namespace {

// The signals listened for, as match rules.
constexpr const char* kBusStarted =
    "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.a11y.Bus'";
constexpr const char* kStatusChanged =
    "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',path='/org/a11y/bus',"
    "arg0='org.a11y.Status'";
constexpr const char* kRegistryStarted =
    "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.a11y.atspi.Registry'";
constexpr const char* kListenerRegistered =
    "type='signal',interface='org.a11y.atspi.Registry',member='EventListenerRegistered'";

// Asks the bus to pass this connection the signals of rule.
bool AddMatch(const DbusLibrary& dbus, DBusConnection* connection, const char* rule, std::string& why) {
  const Message call(dbus, dbus.message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                         "org.freedesktop.DBus", "AddMatch"));
  MessageWriter(dbus, call.get()).String(rule);
  const Message reply(dbus, Call(dbus, connection, call.get(), why));
  return reply.get() != nullptr;
}

// A NameOwnerChanged whose name now has an owner (it started, or another process took it).
bool NameGainedOwner(const DbusLibrary& dbus, DBusMessage* signal) {
  MessageReader reader(dbus, signal);
  std::string name, before, after;
  return reader.String(name) && reader.String(before) && reader.String(after) && !after.empty();
}

bool IsSignal(const DbusLibrary& dbus, DBusMessage* message, const char* member) {
  const char* actual = dbus.message_get_member(message);
  return dbus.message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL && actual != nullptr && std::strcmp(actual, member) == 0;
}

// One bus listened to: its private connection and the watcher of its socket.
struct ListenedBus {
  std::unique_ptr<Connection> connection;
  std::unique_ptr<ConnectionWatcher> watcher;

  void Stop() {
    watcher.reset();
    connection.reset();
  }
};

class Watch final : public AtspiArrivalWatch {
 public:
  Watch(const DbusLibrary& dbus, user::Desktop& desktop, ArrivalHandler arrived)
      : dbus_(dbus), desktop_(desktop), arrived_(std::move(arrived)) {}

  ~Watch() override {
    accessibilityBus_.Stop();
    session_.Stop();
  }

  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  bool Start(std::string& why) {
    DBusConnection* raw = OpenSessionBus(dbus_, why);
    if (raw == nullptr) return false;
    session_.connection = std::make_unique<Connection>(dbus_, raw);
    for (const char* rule : {kBusStarted, kStatusChanged}) {
      if (!AddMatch(dbus_, raw, rule, why)) return false;
    }
    if (!Listen(session_, [this] { ReadSession(); }, why)) return false;
    ListenToAccessibilityBus();
    return true;
  }

 private:
  bool Listen(ListenedBus& bus, std::function<void()> read, std::string& why) {
    int fd = -1;
    if (!dbus_.connection_get_unix_fd(bus.connection->get(), &fd)) {
      why = "the connection has no socket to wait on";
      return false;
    }
    bus.watcher = ConnectionWatcher::Start(desktop_, fd, std::move(read), why);
    return bus.watcher != nullptr;
  }

  // Connects to the accessibility bus when it runs (from its start on, or already), to hear the
  // registry start and screen readers register. Without it, nothing: the session bus tells
  // when it starts.
  void ListenToAccessibilityBus() {
    accessibilityBus_.Stop();
    std::string why;
    const std::string address = AccessibilityBusAddress(dbus_, true, why);
    if (address.empty()) return;
    DBusError error;
    dbus_.error_init(&error);
    DBusConnection* raw = dbus_.connection_open_private(address.c_str(), &error);
    if (raw == nullptr) {
      dbus_.error_free(&error);
      return;
    }
    accessibilityBus_.connection = std::make_unique<Connection>(dbus_, raw);
    dbus_.connection_set_exit_on_disconnect(raw, FALSE);
    if (!dbus_.bus_register(raw, &error)) {
      dbus_.error_free(&error);
      accessibilityBus_.Stop();
      return;
    }
    for (const char* rule : {kRegistryStarted, kListenerRegistered}) {
      if (!AddMatch(dbus_, raw, rule, why)) {
        accessibilityBus_.Stop();
        return;
      }
    }
    if (!Listen(accessibilityBus_, [this] { ReadAccessibilityBus(); }, why)) accessibilityBus_.Stop();
  }

  // Takes every message that came in on bus; each signal is shown to take.
  void Drain(const ListenedBus& bus, const std::function<void(DBusMessage*)>& take) {
    DBusConnection* connection = bus.connection->get();
    for (;;) {
      dbus_.connection_read_write(connection, 0);
      DBusMessage* raw = dbus_.connection_pop_message(connection);
      if (raw == nullptr) break;
      const Message message(dbus_, raw);
      take(raw);
    }
  }

  void ReadSession() {
    bool busStarted = false, statusChanged = false;
    Drain(session_, [&](DBusMessage* message) {
      if (IsSignal(dbus_, message, "NameOwnerChanged")) busStarted = busStarted || NameGainedOwner(dbus_, message);
      if (IsSignal(dbus_, message, "PropertiesChanged")) statusChanged = true;
    });
    // The accessibility bus is listened to from a reading of the session bus only, never from
    // one of its own (which runs inside the watcher that would be replaced).
    if (busStarted) ListenToAccessibilityBus();
    if (busStarted || statusChanged) arrived_(false);
  }

  void ReadAccessibilityBus() {
    bool registryStarted = false, listenerRegistered = false;
    Drain(accessibilityBus_, [&](DBusMessage* message) {
      if (IsSignal(dbus_, message, "NameOwnerChanged")) registryStarted = registryStarted || NameGainedOwner(dbus_, message);
      if (IsSignal(dbus_, message, "EventListenerRegistered")) listenerRegistered = true;
    });
    if (registryStarted || listenerRegistered) arrived_(listenerRegistered);
  }

  const DbusLibrary& dbus_;
  user::Desktop& desktop_;
  ArrivalHandler arrived_;
  ListenedBus session_;
  ListenedBus accessibilityBus_;
};

}  // namespace

std::unique_ptr<AtspiArrivalWatch> WatchForAssistiveTechnology(user::Desktop& desktop, ArrivalHandler arrived, std::string& why) {
  if (const char* off = std::getenv("NO_AT_BRIDGE"); off != nullptr && std::string(off) == "1") {
    why = "NO_AT_BRIDGE=1";
    return nullptr;
  }
  if (!SessionBusReachable()) {
    why = "no session bus";
    return nullptr;
  }
  const DbusLibrary* dbus = LoadDbusLibrary(why);
  if (dbus == nullptr) return nullptr;
  auto watch = std::make_unique<Watch>(*dbus, desktop, std::move(arrived));
  if (!watch->Start(why)) return nullptr;
  return watch;
}

}  // namespace atspi
