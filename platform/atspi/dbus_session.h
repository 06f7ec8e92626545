// What the AT-SPI2 bridge and its watch for assistive technology share of D-Bus: owned
// connections and messages, a blocking call, and the way to the accessibility bus.
#pragma once

#include <string>

#include "platform/atspi/dbus_library.h"

namespace atspi {

// A private connection, closed and released with its owner.
class Connection {
 public:
  Connection(const DbusLibrary& dbus, DBusConnection* connection) : dbus_(dbus), connection_(connection) {}
  ~Connection() {
    if (connection_ == nullptr) return;
    dbus_.connection_close(connection_);
    dbus_.connection_unref(connection_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  DBusConnection* get() const { return connection_; }

 private:
  const DbusLibrary& dbus_;
  DBusConnection* connection_;
};

class Message {
 public:
  Message(const DbusLibrary& dbus, DBusMessage* message) : dbus_(dbus), message_(message) {}
  ~Message() {
    if (message_ != nullptr) dbus_.message_unref(message_);
  }
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
  DBusMessage* get() const { return message_; }

 private:
  const DbusLibrary& dbus_;
  DBusMessage* message_;
};

// Sends call and waits for its answer (three seconds at most); null (with why) for an error or
// no answer.
DBusMessage* Call(const DbusLibrary& dbus, DBusConnection* connection, DBusMessage* call, std::string& why);

// Whether a session bus is there to ask, without starting one.
bool SessionBusReachable();

// A private connection to the session bus that does not end the program when it closes; null
// with why when there is none.
DBusConnection* OpenSessionBus(const DbusLibrary& dbus, std::string& why);

// The accessibility bus's address: AT_SPI_BUS_ADDRESS, else the session's accessibility bus
// when it runs and either askedFor (an assistive technology is known to be there) or
// org.a11y.Status says one is enabled (IsEnabled or ScreenReaderEnabled); empty with why
// otherwise. The accessibility bus's launcher is not started here when it is not running: an
// assistive technology would have started it.
std::string AccessibilityBusAddress(const DbusLibrary& dbus, bool askedFor, std::string& why);

}  // namespace atspi
