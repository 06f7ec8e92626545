// Choosing the display at start: for a desktop program the system's windows on Windows and
// SDL2 elsewhere when a display server is there; headless otherwise and always under tests
// (ALBUMORA_DISPLAY=headless).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/headless_display.h"
#include "platform/user/display_backend.h"

namespace display {

enum class DisplayKind { Headless, Sdl, Win32 };

// ALBUMORA_DISPLAY=headless, =sdl or =win32 decides when set; otherwise, for a desktop
// program, the Win32 display on Windows and SDL2 elsewhere when DISPLAY or WAYLAND_DISPLAY is
// set; headless for everything else.
DisplayKind chooseDisplayKind(bool desktopProgram);

// For a desktop program: why no desktop display is there to choose (no display server is
// named and ALBUMORA_DISPLAY does not name a display), or nothing when one is (always on
// Windows).
std::optional<std::string> missingDesktopDisplay();

// Makes the chosen display; an SDL2 or Win32 display that cannot start falls back to
// headless, and failure (when given) receives the reason.
std::unique_ptr<user::DisplayBackend> createDisplay(DisplayKind kind, HeadlessOptions headless = {},
                                                   std::string* failure = nullptr);

}  // namespace display
