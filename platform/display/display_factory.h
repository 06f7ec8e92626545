// Choosing the display at start: SDL2 when a display server is there and the program runs as
// a desktop program, headless otherwise and always under tests (ALBUMORA_DISPLAY=headless).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/headless_display.h"
#include "platform/user/display_backend.h"

namespace display {

enum class DisplayKind { Headless, Sdl };

// ALBUMORA_DISPLAY=headless or =sdl decides when set; otherwise SDL2 for a desktop program
// when DISPLAY or WAYLAND_DISPLAY is set, headless for everything else.
DisplayKind chooseDisplayKind(bool desktopProgram);

// For a desktop program: why no desktop display is there to choose (no display server is
// named and ALBUMORA_DISPLAY does not name a display; on Windows, until its display exists,
// unless ALBUMORA_DISPLAY names one), or nothing when one is.
std::optional<std::string> missingDesktopDisplay();

// Makes the chosen display; an SDL2 display that cannot start falls back to headless, and
// failure (when given) receives the reason.
std::unique_ptr<user::DisplayBackend> createDisplay(DisplayKind kind, HeadlessOptions headless = {},
                                                   std::string* failure = nullptr);

}  // namespace display
