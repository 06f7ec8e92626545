// What serves the desktop program's accessibility model to the system's assistive technology
// (screen readers, speech and switch control) while the program runs: on Linux the AT-SPI2
// bridge (platform/atspi), when an assistive technology asks for it, at the start or later (a
// watch listens for one arriving); nothing is built or registered while none asks.
#pragma once

#include <memory>

namespace user {
class Desktop;
}

namespace app {

class AssistiveTechnologyLink {
 public:
  virtual ~AssistiveTechnologyLink() = default;
};

// The link for the desktop display, or null when no assistive technology asks (or the system
// has no bridge yet).
std::unique_ptr<AssistiveTechnologyLink> ConnectAssistiveTechnology(user::Desktop& desktop);

}  // namespace app
