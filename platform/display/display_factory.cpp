#include "platform/display/display_factory.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/display/sdl_module.h"

namespace display {

namespace {

// The display ALBUMORA_DISPLAY names, if it names one.
std::optional<DisplayKind> forcedDisplayKind() {
  const char* forced = std::getenv("ALBUMORA_DISPLAY");
  if (forced == nullptr) return std::nullopt;
  const std::string_view value(forced);
  if (value == "headless") return DisplayKind::Headless;
  if (value == "sdl") return DisplayKind::Sdl;
  return std::nullopt;
}

bool displayServerNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

DisplayKind chooseDisplayKind(bool desktopProgram) {
  if (const std::optional<DisplayKind> forced = forcedDisplayKind()) return *forced;
  if (!desktopProgram) return DisplayKind::Headless;
  return displayServerNamed() ? DisplayKind::Sdl : DisplayKind::Headless;
}

std::optional<std::string> missingDesktopDisplay() {
  if (forcedDisplayKind()) return std::nullopt;
#ifdef _WIN32
  // The desktop display of Windows is still to come; the command line works there.
  return "the Windows build has no desktop window yet";
#else
  if (displayServerNamed()) return std::nullopt;
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
}

std::unique_ptr<user::DisplayBackend> createDisplay(DisplayKind kind, HeadlessOptions headless, std::string* failure) {
  if (kind == DisplayKind::Sdl) {
    try {
      return sdlModule().createDisplay();
    } catch (const std::runtime_error& error) {
      // No usable display server after all, or no SDL2 module: run headless.
      if (failure != nullptr) *failure = error.what();
    }
  }
  return std::make_unique<HeadlessDisplay>(headless);
}

}  // namespace display
