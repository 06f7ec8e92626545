// Choosing the display at start: SDL2 when a display server is there and the program runs as
// a desktop program, headless otherwise and always under tests (ALBUMORA_DISPLAY=headless).
#pragma once

#include <memory>

#include "platform/display/headless_display.h"
#include "platform/user/display_backend.h"

namespace display {

enum class DisplayKind { Headless, Sdl };

// ALBUMORA_DISPLAY=headless or =sdl decides when set; otherwise SDL2 for a desktop program
// when DISPLAY or WAYLAND_DISPLAY is set, headless for everything else.
DisplayKind chooseDisplayKind(bool desktopProgram);

// Makes the chosen display; an SDL2 display that cannot start falls back to headless.
std::unique_ptr<user::DisplayBackend> createDisplay(DisplayKind kind, HeadlessOptions headless = {});

}  // namespace display
