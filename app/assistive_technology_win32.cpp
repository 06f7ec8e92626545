#include "app/assistive_technology.h"

namespace app {

// The Windows display serves the model itself, through the system's accessibility interfaces
// of each window; the desktop program has nothing to start.
std::unique_ptr<AssistiveTechnologyLink> ConnectAssistiveTechnology(user::Desktop&) { return nullptr; }

}  // namespace app
