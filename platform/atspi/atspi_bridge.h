// The Linux desktop's way to assistive technology: the program's accessibility model served
// as AT-SPI2 on the accessibility bus, so that Orca and accerciser find it in the registry.
//
// Started by the desktop program beside the SDL2 display, and only when an assistive
// technology is there: the session's accessibility bus is running and says so
// (org.a11y.Status: IsEnabled or ScreenReaderEnabled), or AT_SPI_BUS_ADDRESS names a bus; never
// with NO_AT_BRIDGE=1. Otherwise nothing is loaded (libdbus included) and nothing is sent.
//
// The bridge speaks D-Bus through libdbus itself, on the user-interface thread: a watcher
// thread only waits for the connection to have something to read and then queues the reading
// onto the message loop (Desktop::queue), so the program's own loop drives it with no
// polling and no second main loop. Events from the model are sent once the handler that raised
// them is done.
#pragma once

#include <memory>
#include <string>

namespace user {
class Desktop;
}

namespace atspi {

class AtspiBridge {
 public:
  virtual ~AtspiBridge() = default;
  // The program's unique name on the accessibility bus.
  virtual const std::string& BusName() const = 0;
};

// The bridge, registered with the accessibility registry; null when no assistive technology
// asks or the bus cannot be reached, with why. askedFor: an assistive technology is known to be
// there (it registered for events with the registry), whatever org.a11y.Status says.
std::unique_ptr<AtspiBridge> StartAtspiBridge(user::Desktop& desktop, bool askedFor, std::string& why);

}  // namespace atspi
