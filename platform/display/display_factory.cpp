#include "platform/display/display_factory.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/display/sdl_module.h"

namespace display {

DisplayKind chooseDisplayKind(bool desktopProgram) {
  if (const char* forced = std::getenv("ALBUMORA_DISPLAY")) {
    const std::string_view value(forced);
    if (value == "headless") return DisplayKind::Headless;
    if (value == "sdl") return DisplayKind::Sdl;
  }
  if (!desktopProgram) return DisplayKind::Headless;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool server = (x && *x) || (wayland && *wayland);
  return server ? DisplayKind::Sdl : DisplayKind::Headless;
}

std::unique_ptr<user::DisplayBackend> createDisplay(DisplayKind kind, HeadlessOptions headless) {
  if (kind == DisplayKind::Sdl) {
    try {
      return sdlModule().createDisplay();
    } catch (const std::runtime_error&) {
      // No usable display server after all, or no SDL2 module: run headless.
    }
  }
  return std::make_unique<HeadlessDisplay>(headless);
}

}  // namespace display
