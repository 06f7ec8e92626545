#include <cstdlib>
#include <iostream>
#include <string>

#include "app/assistive_technology.h"
#include "platform/atspi/atspi_bridge.h"

namespace app {
namespace {

class AtspiLink final : public AssistiveTechnologyLink {
 public:
  explicit AtspiLink(std::unique_ptr<atspi::AtspiBridge> bridge) : bridge_(std::move(bridge)) {}

 private:
  std::unique_ptr<atspi::AtspiBridge> bridge_;
};

}  // namespace

std::unique_ptr<AssistiveTechnologyLink> ConnectAssistiveTechnology(user::Desktop& desktop) {
  std::string why;
  std::unique_ptr<atspi::AtspiBridge> bridge = atspi::StartAtspiBridge(desktop, why);
  // ALBUMORA_ACCESSIBILITY_LOG=1 tells why no bridge started, or the bridge's name.
  if (const char* log = std::getenv("ALBUMORA_ACCESSIBILITY_LOG"); log != nullptr && std::string(log) == "1") {
    std::cerr << "albumora: accessibility: " << (bridge ? "AT-SPI2 as " + bridge->BusName() : "none (" + why + ")") << std::endl;
  }
  if (!bridge) return nullptr;
  return std::make_unique<AtspiLink>(std::move(bridge));
}

}  // namespace app
