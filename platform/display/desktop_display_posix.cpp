/*
 * Outside Windows, SDL2 is offered whenever an X11 or Wayland display is named, and making the
 * Windows display always throws.
 */
#include <cstdlib>
#include <stdexcept>

#include "platform/display/desktop_display.h"

namespace display {

std::optional<DisplayKind> systemDesktopDisplay(std::string& reason) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable set to an empty string counts as unset.
  if ((x && *x) || (wayland && *wayland)) return DisplayKind::Sdl;
  reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return std::nullopt;
}

std::unique_ptr<user::DisplayBackend> createWin32Display() {
  throw std::runtime_error("the Windows display exists on Windows alone");
}

}  // namespace display
