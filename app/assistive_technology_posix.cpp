#include <cstdlib>
#include <iostream>
#include <string>

#include "app/assistive_technology.h"
#include "platform/atspi/atspi_arrival_watch.h"
#include "platform/atspi/atspi_bridge.h"
#include "platform/user/desktop.h"

namespace app {
namespace {

// ALBUMORA_ACCESSIBILITY_LOG=1: what became of the bridge is told on standard error.
void Log(const std::string& text) {
  if (const char* log = std::getenv("ALBUMORA_ACCESSIBILITY_LOG"); log != nullptr && std::string(log) == "1") {
    std::cerr << "albumora: accessibility: " << text << std::endl;
  }
}

// The bridge once an assistive technology asks; until then a watch that notices one arriving.
class AtspiLink final : public AssistiveTechnologyLink {
 public:
  explicit AtspiLink(user::Desktop& desktop) : desktop_(desktop) {}
  ~AtspiLink() override { *alive_ = false; }
  AtspiLink(const AtspiLink&) = delete;
  AtspiLink& operator=(const AtspiLink&) = delete;

  // Starts the bridge when an assistive technology asks now; otherwise watches for one. False
  // when neither can be (nothing to keep).
  bool Start() {
    std::string why;
    bridge_ = atspi::StartAtspiBridge(desktop_, false, why);
    Log(bridge_ ? "AT-SPI2 as " + bridge_->BusName() : "none (" + why + ")");
    if (bridge_) return true;
    std::string watchWhy;
    watch_ = atspi::WatchForAssistiveTechnology(desktop_, [this](bool listenerRegistered) { Arrived(listenerRegistered); }, watchWhy);
    if (!watch_) Log("not watching for assistive technology (" + watchWhy + ")");
    return watch_ != nullptr;
  }

 private:
  void Arrived(bool listenerRegistered) {
    if (bridge_) return;
    std::string why;
    bridge_ = atspi::StartAtspiBridge(desktop_, listenerRegistered, why);
    if (!bridge_) return;
    Log("AT-SPI2 as " + bridge_->BusName() + " (an assistive technology arrived)");
    // The watch has done its work; it ends once this reading of its own is over.
    desktop_.queue([this, alive = alive_] {
      if (*alive) watch_.reset();
    });
  }

  user::Desktop& desktop_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<atspi::AtspiBridge> bridge_;
  std::unique_ptr<atspi::AtspiArrivalWatch> watch_;
};

}  // namespace

std::unique_ptr<AssistiveTechnologyLink> ConnectAssistiveTechnology(user::Desktop& desktop) {
  auto link = std::make_unique<AtspiLink>(desktop);
  if (!link->Start()) return nullptr;
  return link;
}

}  // namespace app
