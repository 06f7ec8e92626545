// The system's side of choosing the display (display_factory.cpp): which desktop display the
// system offers a desktop program, and making the one of Windows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/display_factory.h"
#include "platform/user/display_backend.h"

namespace display {

// The desktop display there is when the environment names none: SDL2 where a display server
// is named, the system's own windows on Windows; nothing (and why, in reason) when there is none.
std::optional<DisplayKind> systemDesktopDisplay(std::string& reason);

// The Win32 display; std::runtime_error where there is none (any system but Windows) or when
// it cannot start.
std::unique_ptr<user::DisplayBackend> createWin32Display();

}  // namespace display
