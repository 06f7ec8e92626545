// Notices an assistive technology that starts after the program. While none asks, the program
// registers nothing and builds nothing; it only listens, on the session bus, for the
// accessibility bus to start (NameOwnerChanged of org.a11y.Bus) and for org.a11y.Status to
// change (PropertiesChanged, from launchers that send it), and, on the accessibility bus while
// it runs, for the registry to start and for a screen reader to register for events with it
// (EventListenerRegistered: what Orca does as it starts, and the one sign every version of the
// registry gives). Each of these is told to `arrived`, on the user-interface thread; the
// bridge is then tried again.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace user {
class Desktop;
}

namespace atspi {

class AtspiArrivalWatch {
 public:
  virtual ~AtspiArrivalWatch() = default;
};

// listenerRegistered: a client registered for events with the registry (an assistive
// technology is there, whatever org.a11y.Status says).
using ArrivalHandler = std::function<void(bool listenerRegistered)>;

// The watch; null with why when there is nothing to watch (no session bus, NO_AT_BRIDGE=1, no
// libdbus). `arrived` must not destroy the watch itself (queue that).
std::unique_ptr<AtspiArrivalWatch> WatchForAssistiveTechnology(user::Desktop& desktop, ArrivalHandler arrived, std::string& why);

}  // namespace atspi
